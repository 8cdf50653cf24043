// The condition table of the right-click menu rules as one table of selected rows
// and answers, over a small organisation and buddy tree of the test's own (and
// without one), including a tree whose parent ids run in a cycle.
#include <gtest/gtest.h>

#include <map>

#include "common/messenger_mgr.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "support/program_folders.h"
#include "org/rclick_menu_rules.h"
#include "org/rclick_rows.h"
#include "org/rclick_trees.h"

namespace {

using rclicktest::RowWith;
using rclicktest::Rows;
using rclicktest::RuleNeeding;

// Roots are "1" and "9999"; "orphan" hangs under a group the tree lacks; "c1" and
// "c2" name each other; the department chain d3 -> d2 -> d1 -> "0".
class TestTrees : public IRClickMenuTrees {
 public:
  // Each pair is a group id and its parent id. The parent of m1, "gone", has no entry of its own,
  // so a climb from m1 breaks off there, while c1 and c2 would never end without a guard in the
  // walk.
  std::vector<RClickTreeGroup> OrganisationGroups() const override {
    return {{"d1", "0"}, {"d2", "d1"}, {"d3", "d2"}, {"c1", "c2"}, {"c2", "c1"}, {"m1", "gone"}};
  }
  // b1 is listed twice, around b0, so a lookup by id meets the same group more than once.
  std::vector<RClickTreeGroup> BuddyGroups() const override { return {{"b1", "1"}, {"b0", "1"}, {"b1", "1"}}; }
  // Only b1 has members; b0 and ids the tree lacks both answer 0, which is what separates the b1
  // and b0 cases below.
  int BuddyGroupMemberCount(const CString& groupId) const override { return groupId == "b1" ? 2 : 0; }
  // Climbs from groupId, or from fallback when groupId has no entry, until it meets a root. From
  // g2 it goes g1, then "1", and returns 1 with *root set to "1". From orphan it reaches "none",
  // which has no entry, and returns 0 with *root untouched.
  int GetRootGroupId(const CString& groupId, const CString& fallback, CString* root) const override {
    CString group = parents_.count(groupId) ? groupId : fallback;
    // The count test keeps parents_.at from throwing on an unknown id, and the limit of ten steps
    // ends the walk even if the map were given a cycle.
    for (int i = 0; i < 10 && parents_.count(group); ++i) {
      if (group == "1" || group == "9999") {
        *root = group;
        return 1;
      }
      group = parents_.at(group);
    }
    return 0;
  }
  // A group counts as rooted if it is a root itself or its parent climbs to one, so a root row
  // passes although its own parent "0" leads nowhere.
  BOOL HasRootGroupChain(const CString& groupId, const CString& parentId) const override {
    CString root;
    // parentId is passed as its own fallback, so an unknown parent has no second starting point
    // and gives 0.
    return groupId == "1" || groupId == "9999" || GetRootGroupId(parentId, parentId, &root) != 0;
  }

 private:
  // The two roots need entries of their own: the loop looks a group up before comparing it with
  // "1" and "9999", so without them every climb would stop one step short.
  std::map<CString, CString> parents_{{"1", "0"}, {"9999", "0"}, {"g1", "1"}, {"g2", "g1"}, {"orphan", "none"}};
};

// One line of the table: comma-separated condition names, the cells of each selected row, whether
// TestTrees is installed, and the answer expected from EvaluateConditions.
struct Case {
  const char* conditions;
  std::vector<std::vector<const char*>> rows;
  bool tree;
  int expected;
};

// Tree rows: id, parent group, name, -, kind ("6" group, "8" added group, "0" offline user).
const std::vector<const char*> kUserInG2 = {"u1", "g2", "홍길동#과장", "", "1"};
// The "0" in cell 4 is what fails IsOnLine; one such row among online ones is enough.
const std::vector<const char*> kOfflineUser = {"u2", "g1", "이영희", "", "0"};
// The group's own row has id "1", while kUserInMyGroup has "1" as its parent; IsMyGroup holds for
// both.
const std::vector<const char*> kMyGroupRow = {"1", "0", "내 그룹", "", "6"};
const std::vector<const char*> kUserInMyGroup = {"u3", "1", "박", "", "1"};
// Parent "-1" marks the row for IsNotFavorite, which fails only while no other kind of row is
// selected with it.
const std::vector<const char*> kFavoriteUser = {"u4", "-1", "최", "", "1"};
// Parent "-3" fails IsNotMyProfile, and it also keeps IsRemoveAbleUser at 0 with a tree present,
// although "-3" leads to no root.
const std::vector<const char*> kProfileRow = {"me", "-3", "나", "", "1"};
// Its group is known to TestTrees but climbs to no root, so the row is outside my group yet
// removable.
const std::vector<const char*> kOrphanUser = {"u5", "orphan", "정", "", "1"};
const std::vector<const char*> kAddedGroup = {"a1", "g1", "추가", "", "8"};
// Three cells only, so cell 4 does not exist; IsOnLine must answer 0 here and not read past the
// end.
const std::vector<const char*> kShortRow = {"u6", "g1", "짧은"};

// Cases with several rows show how a condition combines them: IsOnLine needs every row,
// IsNotMyGroup is content with one. For the reservation, a span from 2000 to 2099 refuses, one
// that ended in January 2000 passes, and unreadable text passes only with "Y" in cell 6. The
// department walk accepts d3, which takes three steps to reach "0".
const Case kCases[] = {
    // names the table does not know hold; every known one must
    {"NoSuchCondition", {kShortRow}, false, 1},
    {"", {}, false, 1},
    {"NoSuchCondition,IsOnLine", {kOfflineUser}, false, 0},
    {"IsOnLine", {kUserInG2}, false, 1},
    {"IsOnLine", {kUserInG2, kOfflineUser}, false, 0},
    {"IsOnLine", {kShortRow}, false, 0},  // a row shorter than the test reads
    {"IsMyGroup", {kMyGroupRow}, false, 1},
    {"IsMyGroup", {kUserInMyGroup}, false, 1},
    {"IsMyGroup", {kUserInG2}, false, 0},
    {"IsNotMyGroup", {kMyGroupRow, kUserInG2}, false, 1},
    {"IsNotMyGroup", {kMyGroupRow}, false, 0},
    {"IsNotFavorite", {kFavoriteUser}, false, 0},
    {"IsNotFavorite", {kFavoriteUser, kUserInG2}, false, 1},
    {"IsNotMyProfile", {kProfileRow}, false, 0},
    {"IsNotSubOfMyAddGroup", {kAddedGroup}, false, 0},
    {"IsNotSubOfMyAddGroup", {kAddedGroup, kUserInG2}, false, 1},
    {"IsNotAttacth", {RowWith({{2, "ATTACH://a.txt"}}, 3)}, false, 0},
    {"IsNotAttacth", {RowWith({{2, "hello"}}, 3)}, false, 1},
    {"IsNotReply", {RowWith({{2, "<REPLY x!#%>hi"}}, 3)}, false, 0},
    {"IsNotIncludeHotFile", {RowWith({{5, "Y"}}, 6), RowWith({{5, "N"}}, 6)}, false, 1},
    {"IsNotIncludeHotFile", {RowWith({{5, "Y"}}, 6)}, false, 0},
    {"IsNotMultiUser", {RowWith({{13, "kim,lee"}}, 14)}, false, 0},
    {"IsNotMultiUser", {RowWith({{13, "kim"}}, 14)}, false, 1},
    {"NotIncludeDeleteMessage", {RowWith({{9, "Y"}}, 10)}, false, 0},
    {"NotIncludeDeleteMessage", {RowWith({{9, "N"}}, 10)}, false, 1},
    {"IsPossibleDeleteAll", {}, false, 1},
    {"IsPossibleDeleteAll", {{"kim", "", "", "1"}}, false, 1},
    {"IsPossibleDeleteAll", {{"kim", "", "", "1"}, {"kim", "", "", "0"}}, false, 0},
    {"IsPossibleDeleteAll", {{"lee", "", "", "1"}}, false, 0},
    {"IsReserveConferencePossible", {RowWith({{6, "N"}, {7, "200001010000~209901010000"}}, 8)}, false, 0},
    {"IsReserveConferencePossible", {RowWith({{6, "N"}, {7, "200001010000~200001020000"}}, 8)}, false, 1},
    {"IsReserveConferencePossible", {RowWith({{6, "N"}, {7, "whenever"}}, 8)}, false, 0},
    {"IsReserveConferencePossible", {RowWith({{6, "Y"}, {7, "whenever"}}, 8)}, false, 1},
    // the tree's root checks; without a tree every one of them is false
    {"IsSubOfMyGroup", {kUserInG2}, true, 1},
    {"IsSubOfMyGroup", {kUserInG2}, false, 0},
    {"IsSubOfMyGroup", {kOrphanUser}, true, 0},
    {"IsSubOfMyGroup", {{"g2", "g1", "팀", "", "6"}}, true, 1},
    {"IsNotSubOfMyGroup", {kOrphanUser}, true, 1},
    {"IsNotSubOfMyGroup", {kOrphanUser}, false, 0},
    {"IsNotSubOfMyGroup", {kUserInG2}, true, 0},
    {"IsRemoveAbleUser", {kOrphanUser}, true, 1},
    {"IsRemoveAbleUser", {kOrphanUser}, false, 0},
    {"IsRemoveAbleUser", {kUserInG2}, true, 0},
    {"IsRemoveAbleUser", {kProfileRow}, true, 0},
    {"IsRemoveAbleUser", {{"u7", "9999", "김", "", "1"}}, true, 0},
    // the department walk (PART_MSG_ENABLE_DEPT 3 in this test's Client.ini)
    {"IsPossibleMessageAllSite31", {{"u", "d3"}}, true, 1},
    {"IsPossibleMessageAllSite31", {{"u", "d3"}, {"u", "d2"}}, true, 0},
    {"IsPossibleMessageAllSite31", {{"u", "c1"}}, true, 0},  // a cycle ends the walk
    {"IsPossibleMessageAllSite31", {{"u", "m1"}}, true, 0},  // so does a missing id
    {"IsPossibleMessageAllSite31", {}, true, 0},
    {"IsPossibleMessageAllSite31", {{"u", "d3"}}, false, 0},
    // the buddy folders: the answer set last counts
    {"IsPossibleMessageAllSite31MyFolder", {{"b1"}}, true, 1},
    {"IsPossibleMessageAllSite31MyFolder", {{"b0"}}, true, 0},
    {"IsPossibleMessageAllSite31MyFolder", {{"b1"}, {"b0"}}, true, 0},
    {"IsPossibleMessageAllSite31MyFolder", {{"b0"}, {"b1"}}, true, 1},
    {"IsPossibleMessageAllSite31MyFolder", {{"b1"}}, false, 0},
    {"IsPossibleMessageAllSite31MyFolder", {{"zz"}}, true, 0},
};

// The installed tree, the ini cache and the user id live outside the fixture, so SetUp sets what
// the table relies on and TearDown takes the tree and cached values away again.
class RClickConditionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folders_.Installed("Client.ini", "TREE", "PART_MSG_ENABLE_DEPT", "3");
    // Must follow the write to Client.ini: a value cached by an earlier test would otherwise hide
    // the 3.
    ClearIniValueCache();
    // The IsPossibleDeleteAll cases depend on this id: rows of "kim" can pass, a row of "lee"
    // cannot.
    SetMyUserId("kim");
  }
  void TearDown() override {
    SetRClickMenuTrees(nullptr);
    ClearIniValueCache();
  }
  qvtest::ProgramFolders folders_;
};

TEST_F(RClickConditionsTest, AnswersOfTheTable) {
  CRClickMenuRules& rules = CRClickMenuRules::GetInstance();
  for (const Case& c : kCases) {
    // Rows owns the cells and Selected() hands out bare pointers to them, so the object has to
    // outlive the evaluation in the same pass.
    Rows rows;
    for (const auto& cells : c.rows) rows.Add(cells);
    SetRClickMenuTrees(c.tree ? std::make_shared<TestTrees>() : nullptr);
    // Answers are kept by condition name, and names repeat in the table with other rows; without
    // this the second IsOnLine case would get the answer of the first.
    rules.ClearConditionCache();
    EXPECT_EQ(rules.EvaluateConditions(RuleNeeding(c.conditions), rows.Selected()), c.expected)
        << c.conditions << " over " << c.rows.size() << " rows" << (c.tree ? " with a tree" : "");
  }
}

TEST_F(RClickConditionsTest, TheCacheKeepsAnswersUntilCleared) {
  CRClickMenuRules& rules = CRClickMenuRules::GetInstance();
  rules.ClearConditionCache();
  Rows offline{kOfflineUser};
  Rows online{kUserInG2};
  // The offline user sits in g1, so IsNotMyGroup gives 1; cell 4 is "0", so IsOnLine gives 0 and
  // the rule fails before IsMyGroup is asked.
  EXPECT_EQ(rules.EvaluateConditions(RuleNeeding("IsNotMyGroup,IsOnLine,IsMyGroup"), offline.Selected()), 0);
  EXPECT_EQ(rules.CachedAnswer("IsNotMyGroup"), 1);
  EXPECT_EQ(rules.CachedAnswer("IsOnLine"), 0);
  // -1 stands for a condition not evaluated since the last clearing, distinct from a kept 0.
  EXPECT_EQ(rules.CachedAnswer("IsMyGroup"), -1) << "the walk stops at the first false";
  // Within one menu the kept answer stands, whatever the rows.
  EXPECT_EQ(rules.EvaluateConditions(RuleNeeding("IsOnLine"), online.Selected()), 0);
  rules.ClearConditionCache();
  EXPECT_EQ(rules.EvaluateConditions(RuleNeeding("IsOnLine"), online.Selected()), 1);
}

TEST_F(RClickConditionsTest, AuthorityConditionsReadTheUserAuthorityValue) {
  CRClickMenuRules& rules = CRClickMenuRules::GetInstance();
  // Bit 0 of the level grants talk and bit 1 grants notes: level 2 gives talk 0 and note 1, level
  // 3 gives both.
  const struct {
    int level;
    int talk, note;
  } cases[] = {{0, 0, 0}, {1, 1, 0}, {2, 0, 1}, {3, 1, 1}};
  for (const auto& c : cases) {
    CMessengerMgr::GetInstance().SetMainFunctionBits(c.level);
    // The answers kept from the previous level would otherwise be returned for the new one.
    rules.ClearConditionCache();
    EXPECT_EQ(rules.EvaluateConditions(RuleNeeding("CheckTalkAuthority"), {}), c.talk) << c.level;
    rules.ClearConditionCache();
    EXPECT_EQ(rules.EvaluateConditions(RuleNeeding("CheckMessageAuthority"), {}), c.note) << c.level;
  }
  // The manager is a singleton, so the last level would stay in force for later tests.
  CMessengerMgr::GetInstance().SetMainFunctionBits(0);
}

}  // namespace
