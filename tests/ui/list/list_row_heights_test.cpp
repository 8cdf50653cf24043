// The kept row heights and their running sums: only rows not known are measured,
// and inserting, removing and forgetting rows bring the sums up to date.
#include <gtest/gtest.h>

#include <functional>
#include <numeric>
#include <vector>

#include "ui/list/list_row_heights.h"

namespace {

struct Measurer {
  std::vector<int> heights;
  std::vector<int> asked;
  int operator()(int row) {
    asked.push_back(row);
    return heights[static_cast<std::size_t>(row)];
  }
};

TEST(ListRowHeightsTest, OnlyRowsNotKnownAreMeasuredAndTheSumsFollow) {
  ListRowHeights kept;
  Measurer m{{10, 0, 30, 20}, {}};
  kept.Reset(4);
  kept.Settle(std::ref(m));
  EXPECT_EQ(m.asked, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(kept.Top(2), 10);
  EXPECT_EQ(kept.Total(), 60);
  m.asked.clear();
  kept.Settle(std::ref(m));
  EXPECT_TRUE(m.asked.empty());

  // A row in front: only it is measured, every top after it moves.
  m.heights.insert(m.heights.begin(), 5);
  kept.Insert(0, 1);
  kept.Settle(std::ref(m));
  EXPECT_EQ(m.asked, (std::vector<int>{0}));
  EXPECT_EQ(kept.Top(4), 45);
  EXPECT_EQ(kept.Total(), 65);

  m.asked.clear();
  m.heights[3] = 50;
  kept.Forget(3);
  kept.Remove(1, 1);
  m.heights.erase(m.heights.begin() + 1);
  kept.Settle(std::ref(m));
  EXPECT_EQ(m.asked, (std::vector<int>{2}));  // the forgotten row, one place up
  EXPECT_EQ(kept.Total(), 5 + 0 + 50 + 20);

  // A height set again moves the sums without a measure.
  kept.Set(0, 15);
  kept.Settle(std::ref(m));
  EXPECT_EQ(kept.Total(), 85);
}

TEST(ListRowHeightsTest, TheFirstRowReachingAPixelAndTheLastRowWithAHeight) {
  ListRowHeights kept;
  Measurer m{{10, 0, 30, 20}, {}};
  kept.Reset(4);
  kept.Settle(std::ref(m));
  struct Case {
    int y;
    int row;
  };
  // Row bottoms 10, 10, 40, 60: a bottom on the pixel reaches it.
  for (const Case c : {Case{-5, 0}, Case{0, 0}, Case{10, 0}, Case{11, 2}, Case{40, 2}, Case{41, 3}, Case{60, 3},
                       Case{61, 4}})
    EXPECT_EQ(kept.FirstRowReaching(c.y), c.row) << c.y;
  EXPECT_EQ(kept.LastNonEmptyBefore(2), 0);
  EXPECT_EQ(kept.LastNonEmptyBefore(0), -1);
  kept.Reset(0);
  kept.Settle(std::ref(m));
  EXPECT_EQ(kept.Total(), 0);
  EXPECT_EQ(kept.FirstRowReaching(0), 0);
}

// Every top, the total and the row at each bottom against sums made afresh from the
// heights the measurer holds.
void ExpectFreshSums(const ListRowHeights& kept, const std::vector<int>& heights, const char* step) {
  ASSERT_EQ(kept.Size(), static_cast<int>(heights.size())) << step;
  int top = 0;
  for (std::size_t i = 0; i < heights.size(); ++i) {
    ASSERT_EQ(kept.Top(static_cast<int>(i)), top) << step << " row " << i;
    top += heights[i];
    if (heights[i] > 0) {
      ASSERT_EQ(kept.FirstRowReaching(top), static_cast<int>(i)) << step << " row " << i;
    }
  }
  ASSERT_EQ(kept.Total(), top) << step;
}

TEST(ListRowHeightsTest, PagesAtTheTopAndChangesAnywhereKeepTheSumsOfAFreshWalk) {
  ListRowHeights kept;
  Measurer m{{}, {}};
  for (int i = 0; i < 40; ++i) m.heights.push_back(20 + i % 7);
  kept.Reset(40);
  kept.Settle(std::ref(m));
  int next = 1;
  auto page = [&](int count) {
    std::vector<int> rows;
    for (int i = 0; i < count; ++i) rows.push_back(10 + (next++ * 13) % 50);
    return rows;
  };
  struct Step {
    const char* name;
    std::function<void()> change;
  };
  const std::vector<Step> steps = {
      {"a page at the top",
       [&] {
         const std::vector<int> rows = page(30);
         m.heights.insert(m.heights.begin(), rows.begin(), rows.end());
         kept.Insert(0, 30);
       }},
      {"the first rows removed",
       [&] {
         m.heights.erase(m.heights.begin(), m.heights.begin() + 3);
         kept.Remove(0, 3);
       }},
      {"a row in the middle removed",
       [&] {
         m.heights.erase(m.heights.begin() + 25);
         kept.Remove(25, 1);
       }},
      {"a row near the end resized", [&] { kept.Set(60, m.heights[60] = 99); }},
      {"a row near the top forgotten and grown",
       [&] {
         m.heights[2] += 17;
         kept.Forget(2);
       }},
      {"a page at the top, a row at the end",
       [&] {
         const std::vector<int> rows = page(30);
         m.heights.insert(m.heights.begin(), rows.begin(), rows.end());
         kept.Insert(0, 30);
         m.heights.push_back(0);
         kept.Insert(kept.Size(), 1);
       }},
      {"date rows replaced just below the page",
       [&] {
         m.heights.erase(m.heights.begin() + 28, m.heights.begin() + 32);
         kept.Remove(28, 4);
         const std::vector<int> rows = page(5);
         m.heights.insert(m.heights.begin() + 28, rows.begin(), rows.end());
         kept.Insert(28, 5);
       }},
      {"the last row removed",
       [&] {
         m.heights.pop_back();
         kept.Remove(kept.Size() - 1, 1);
       }},
  };
  for (const Step& step : steps) {
    step.change();
    kept.Settle(std::ref(m));
    ExpectFreshSums(kept, m.heights, step.name);
  }
  // Only the rows of a page going in at the top are measured.
  m.asked.clear();
  const std::vector<int> rows = page(30);
  m.heights.insert(m.heights.begin(), rows.begin(), rows.end());
  kept.Insert(0, 30);
  kept.Settle(std::ref(m));
  std::vector<int> pageRows(30);
  std::iota(pageRows.begin(), pageRows.end(), 0);
  EXPECT_EQ(m.asked, pageRows);
  ExpectFreshSums(kept, m.heights, "the last page");
}

}  // namespace
