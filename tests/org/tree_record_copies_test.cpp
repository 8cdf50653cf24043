// The tree's record copies and the walks over their links: sub-groups come deepest
// first, marks reach every descendant, and a group that is its own parent or a cycle of
// parents ends each walk where it would come back.
#include "org/tree_record_copies.h"

#include <gtest/gtest.h>

#include <memory>

#include "org/tree_records.h"

namespace {

void Group(TreeRecordCopies& records, const char* id, const char* parent) {
  auto group = std::make_unique<Part>();
  group->id = id;
  group->parentId = parent;
  records.groups.push_back(std::move(group));
}

void Member(TreeRecordCopies& records, const char* id, const char* group) {
  auto user = std::make_unique<User>();
  user->id = id;
  user->partId = group;
  records.users.push_back(std::move(user));
}

// 10 > 11 > 12 under the top; 20 <-> 21 a cycle of parents; 30 its own parent; 40
// under 41, which the tree lacks.
TreeRecordCopies Fixture() {
  TreeRecordCopies records;
  Group(records, "10", "0");
  Group(records, "11", "10");
  Group(records, "12", "11");
  Group(records, "20", "21");
  Group(records, "21", "20");
  Group(records, "30", "30");
  Group(records, "40", "41");
  Member(records, "u1", "11");
  Member(records, "u1", "12");
  Member(records, "u2", "20");
  return records;
}

bool IsTen(const CString& id) { return id == QLatin1String("10"); }

}  // namespace

TEST(TreeRecordCopiesTest, SubGroupsComeDeepestFirstAndCyclesEnd) {
  const TreeRecordCopies records = Fixture();
  struct Case {
    const char* group;
    CStringArray below;
  };
  const Case cases[] = {{"10", {"12", "11"}}, {"12", {}}, {"20", {"21"}}, {"30", {}}, {"41", {"40"}}};
  for (const Case& c : cases) {
    CStringArray below;
    records.CollectSubGroups(c.group, below);
    EXPECT_EQ(below, c.below) << c.group;
  }
  TreeRecordCopies::Visited family;
  records.CollectGroupAndDescendants("21", family);
  EXPECT_EQ(family, (TreeRecordCopies::Visited{"20", "21"}));
}

TEST(TreeRecordCopiesTest, AChainOfParentsReachesARootOnlyThroughGroupsTheTreeHolds) {
  const TreeRecordCopies records = Fixture();
  EXPECT_TRUE(records.ChainReaches("12", "11", &IsTen));
  EXPECT_TRUE(records.ChainReaches("10", "0", &IsTen));    // the group itself
  EXPECT_FALSE(records.ChainReaches("20", "21", &IsTen));  // a cycle
  EXPECT_FALSE(records.ChainReaches("30", "30", &IsTen));  // its own parent
  EXPECT_FALSE(records.ChainReaches("40", "41", &IsTen));  // a parent the tree lacks
  EXPECT_TRUE(records.ChainReaches("1", "0", &IsRootGroupId));
}

TEST(TreeRecordCopiesTest, MarksReachEveryDescendantAndItsMembers) {
  TreeRecordCopies records = Fixture();
  records.SetGroupChecked("10", 1);
  EXPECT_EQ(GroupMarked(*records.FindGroup("10")), 0) << "the group's own mark is the caller's";
  EXPECT_EQ(GroupMarked(*records.FindGroup("11")), 1);
  EXPECT_EQ(GroupMarked(*records.FindGroup("12")), 1);
  std::vector<User*> copies;
  records.FindUsers("u1", &copies, CString());
  ASSERT_EQ(copies.size(), 2U);
  EXPECT_EQ(UserMarked(*copies[0]), 1);
  EXPECT_EQ(UserMarked(*copies[1]), 1);

  records.SetGroupChecked("20", 1);  // the cycle ends
  EXPECT_EQ(UserMarked(*records.FindUsers("u2", nullptr, CString())), 1);
  EXPECT_EQ(records.FindUsers("u1", nullptr, "12"), copies[1]);
  EXPECT_EQ(records.FindUsers("u1", nullptr, "20"), nullptr);
}
