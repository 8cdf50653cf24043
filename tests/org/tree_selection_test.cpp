// The tree's selection records: the selected user ids stay in step with the records
// as rows join and leave, a user selected in two groups leaves both at once, the
// companion list's picks go without the tree's own, and the mixing rule decides which
// rows may join.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "org/tree_selection.h"

namespace {

// Builds a record with only the four fields these tests look at. Add receives the pointer as a
// temporary, so the selection owns the record afterwards. A non-zero fromList marks a pick of the
// companion list, and the default 0 a row of the tree itself.
std::unique_ptr<TREE_ITEM> Record(const CString& id, const CString& parentId, int isUser, int fromList = 0) {
  auto item = std::make_unique<TREE_ITEM>();
  item->id = id;
  item->parentId = parentId;
  item->isUser = isUser;
  item->addedHere = fromList;
  return item;
}

// Joins id and parent in record order, since the same user may stand under two groups and the id
// alone could not show which record is left.
std::vector<CString> Ids(const TreeSelection& selection) {
  std::vector<CString> ids;
  for (const auto& item : selection.records()) ids.push_back(item->id + QLatin1Char('@') + item->parentId);
  return ids;
}

}  // namespace

TEST(TreeSelectionTest, UserIdsFollowTheRecordsTakenByPosition) {
  TreeSelection selection;
  selection.Add(Record("g1", "0", 0));
  selection.Add(Record("u1", "g1", 1));
  selection.Add(Record("u2", "g1", 1));
  EXPECT_EQ(selection.userIds(), (CStringArray{"u1", "u2"}));

  // A group's record leaves the ids alone; a user's takes its id with it.
  EXPECT_EQ(selection.TakeAt(0)->id, CString("g1"));
  EXPECT_EQ(selection.userIds(), (CStringArray{"u1", "u2"}));
  // With g1 gone the records are u1 and u2, so position 1 now means u2.
  EXPECT_EQ(selection.TakeAt(1)->id, CString("u2"));
  EXPECT_EQ(selection.userIds(), (CStringArray{"u1"}));
  // A single record is left, so position 5 lies past the end and yields null; nothing is removed.
  EXPECT_EQ(selection.TakeAt(5), nullptr);
  EXPECT_EQ(Ids(selection), (std::vector<CString>{"u1@g1"}));

  // Clear empties the records and the ids but keeps the focus row, which is not part of what is
  // selected.
  selection.focusRow = 3;
  selection.Clear();
  EXPECT_TRUE(selection.empty());
  EXPECT_TRUE(selection.userIds().isEmpty());
  EXPECT_EQ(selection.focusRow, 3);
}

// The id list holds an entry per user record, here u1, u1, u2. DropUser removes both records of u1
// but a single id entry, so u1 still shows among the ids although no record of it remains.
TEST(TreeSelectionTest, AUserLeavesEveryGroupButOnlyOneIdEntryGoes) {
  TreeSelection selection;
  selection.Add(Record("u1", "g1", 1));
  selection.Add(Record("u1", "g2", 1));
  selection.Add(Record("u2", "g1", 1));
  selection.DropUser("u1");
  EXPECT_EQ(Ids(selection), (std::vector<CString>{"u2@g1"}));
  EXPECT_EQ(selection.userIds(), (CStringArray{"u1", "u2"}));
  selection.AddUserId("u4");  // another tree selected the user: no record
  EXPECT_EQ(selection.size(), 1U);
  EXPECT_EQ(selection.userIds(), (CStringArray{"u1", "u2", "u4"}));

  selection.Add(Record("u3", "g1", 1));
  selection.Add(Record("u3", "g2", 1));
  selection.DropUserInGroup("u3", "g2");
  EXPECT_EQ(Ids(selection), (std::vector<CString>{"u2@g1", "u3@g1"}));
  EXPECT_TRUE(selection.userIds().contains("u3"));  // a member removed keeps its id
}

TEST(TreeSelectionTest, TheCompanionListsPicksGoWithoutTheTreesOwn) {
  TreeSelection selection;
  selection.Add(Record("u1", "g1", 1));
  selection.Add(Record("u1", "g1", 1, 1));
  selection.Add(Record("u2", "g1", 1, 1));
  // The two u1 records differ only in addedHere, so id and group are not enough to pick the one to
  // drop.
  selection.DropListPick("u1", "g1");
  EXPECT_EQ(Ids(selection), (std::vector<CString>{"u1@g1", "u2@g1"}));
  EXPECT_EQ(selection.userIds(), (CStringArray{"u1", "u2"}));
  // Ids prints both u1 records as u1@g1; only the flag proves that the tree's own one stayed.
  EXPECT_TRUE(selection.records().front()->addedHere == 0);

  selection.DropListPicks();
  EXPECT_EQ(Ids(selection), (std::vector<CString>{"u1@g1"}));
  // The third argument is the kind: the same id and parent asked for as a group finds nothing.
  EXPECT_TRUE(selection.Contains("u1", "g1", 1));
  EXPECT_FALSE(selection.Contains("u1", "g1", 0));
  EXPECT_FALSE(selection.Contains("u2"));
}

TEST(TreeSelectionTest, TheFirstRecordDecidesWhichRowsMayJoin) {
  struct Case {
    int firstIsUser;  // -1: nothing selected
    bool groupsTogether, groupRow, roomRow, admitted;
  };
  const Case cases[] = {
      {-1, false, true, false, true},  {-1, false, false, true, true},  {1, false, false, false, true},
      {1, true, true, false, false},   {1, true, false, true, false},   {0, false, true, false, false},
      {0, true, true, false, true},    {0, true, false, false, false},  {0, true, false, true, false},
  };
  for (const Case& c : cases) {
    TreeSelection selection;
    selection.groupMultiSelect = c.groupsTogether;
    // A value of -1 adds no record, so the row is judged against an empty selection, which admits
    // a group or a room even without groupsTogether.
    if (c.firstIsUser >= 0) selection.Add(Record("x", "0", c.firstIsUser));
    EXPECT_EQ(selection.Admits(c.groupRow, c.roomRow), c.admitted)
        << c.firstIsUser << c.groupsTogether << c.groupRow << c.roomRow;
  }
}

TEST(TreeSelectionTest, OnlyTwoRecordsOrMoreWithAGroupMixGroupsIn) {
  TreeSelection selection;
  selection.Add(Record("g1", "0", 0));
  EXPECT_FALSE(selection.MixesGroups());
  selection.Add(Record("u1", "g1", 1));
  EXPECT_TRUE(selection.MixesGroups());
  // Taking g1 away leaves u1, and with u2 there are two records but no group among them.
  selection.TakeAt(0);
  selection.Add(Record("u2", "g1", 1));
  EXPECT_FALSE(selection.MixesGroups());
}
