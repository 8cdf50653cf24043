// The kept row heights and their running sums: only rows not known are measured,
// and inserting, removing and forgetting rows bring the sums up to date.
#include <gtest/gtest.h>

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

}  // namespace
