// The rows the date rows are rebuilt over: inserts kept as one range that follows
// later inserts, and a full rebuild whenever the list changed in another way.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "chat/transcript/talk_changed_dates.h"

namespace {

// A changes object whose last rebuild saw rowCount rows.
TalkChangedDates RebuiltAt(int rowCount) {
  TalkChangedDates changes;
  changes.NoteRebuilt(rowCount);
  return changes;
}

TEST(TalkChangedDates, ANewListAndAnyRemovalRebuildEveryRow) {
  EXPECT_EQ(TalkChangedDates().ToRebuild(4), (TalkDateSpan{0, 3}));
  TalkChangedDates changes = RebuiltAt(4);
  EXPECT_EQ(changes.ToRebuild(4), TalkDateSpan{});
  changes.NoteAllChanged();
  EXPECT_EQ(changes.ToRebuild(3), (TalkDateSpan{0, 2}));
  changes.NoteRebuilt(3);
  EXPECT_EQ(changes.ToRebuild(3), TalkDateSpan{});
}

TEST(TalkChangedDates, InsertsMakeOneRangeThatFollowsLaterInserts) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> inserts;  // (at, count) on a list of 10 rows
    TalkDateSpan expected;
  };
  const std::vector<Case> cases{
      {"one line at the end", {{10, 1}}, {10, 10}},
      {"a page at the top", {{0, 30}}, {0, 29}},
      {"two apart", {{3, 1}, {8, 1}}, {3, 8}},
      // The first insert's row moved down under the page that went in above it.
      {"a line, then a page above it", {{5, 1}, {0, 3}}, {0, 8}},
      {"a line, then another in its place", {{4, 1}, {4, 1}}, {4, 5}},
      {"a line, then one below it", {{4, 1}, {9, 2}}, {4, 10}},
  };
  for (const Case& c : cases) {
    TalkChangedDates changes = RebuiltAt(10);
    int rows = 10;
    for (const auto& [at, count] : c.inserts) {
      changes.NoteInserted(at, count);
      rows += count;
    }
    EXPECT_EQ(changes.ToRebuild(rows), c.expected) << c.what;
  }
}

// A row count other than the inserts explain (rows that went in or out another
// way) rebuilds every row.
TEST(TalkChangedDates, AnUnexpectedRowCountRebuildsEveryRow) {
  TalkChangedDates changes = RebuiltAt(10);
  changes.NoteInserted(10, 1);
  EXPECT_EQ(changes.ToRebuild(11), (TalkDateSpan{10, 10}));
  EXPECT_EQ(changes.ToRebuild(12), (TalkDateSpan{0, 11}));
  EXPECT_EQ(changes.ToRebuild(10), (TalkDateSpan{0, 9}));
}

}  // namespace
