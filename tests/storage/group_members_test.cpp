// Group members read from the organisation cache: buddy folders with and without
// their sub-folders, departments, agency and common groups; never the user, each
// member once.
#include <gtest/gtest.h>

#include "common/session_state.h"
#include "storage/directory_cache.h"
#include "storage/group_members.h"

namespace {

User MakeUser(const char* id, const char* part, const char* name, const char* order = "") {
  User user;
  user.id = id;
  user.partId = part;
  user.info = QString(name) + "#position#department";
  user.order = order;
  return user;
}

Part MakePart(const char* id, const char* parent) {
  Part part;
  part.id = id;
  part.parentId = parent;
  return part;
}

class GroupMembersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetMyUserId("me");
    cache_.AddFolder(MakePart("f1", "0"));
    cache_.AddFolder(MakePart("f2", "f1"));
    cache_.AddFolderUser(MakeUser("lee", "f1", "Lee"));
    cache_.AddFolderUser(MakeUser("me", "f1", "Me"));
    cache_.AddFolderUser(MakeUser("park", "f2", "Park"));
    cache_.AddFolderUser(MakeUser("lee", "f2", "Lee"));  // in both folders
    cache_.PutPart(MakePart("d1", "0"));
    cache_.PutPart(MakePart("d2", "d1"));
    cache_.PutUser(MakeUser("kang", "d1", "Kang", "2"));
    cache_.PutUser(MakeUser("ahn", "d1", "Ahn", "1"));
    cache_.PutUser(MakeUser("yoon", "d2", "Yoon"));
    cache_.PutPart(MakePart("a1", "0"), DirectoryCache::Group::Agency);
    cache_.PutPart(MakePart("a2", "a1"), DirectoryCache::Group::Agency);
    cache_.PutUser(MakeUser("agent", "a2", "Agent"), DirectoryCache::Group::Agency);
    cache_.PutPart(MakePart("c1", "0"), DirectoryCache::Group::Common);
    cache_.PutUser(MakeUser("cho", "c1", "Cho"), DirectoryCache::Group::Common);
  }
  void TearDown() override { SetMyUserId(CString()); }

  DirectoryCache cache_;
};

TEST_F(GroupMembersTest, MembersComeInWalkOrderOnceAndWithoutTheUser) {
  const struct {
    const char* group;
    bool withSubGroups;
    const char* ids;
    const char* names;
    int count;
  } cases[] = {
      {"f1", false, "lee", "Lee", 1},
      {"f1", true, "lee,park", "Lee,Park", 2},
      {"d1", false, "ahn,kang", "Ahn,Kang", 2},  // by sort key
      {"d1", true, "ahn,kang,yoon", "Ahn,Kang,Yoon", 3},
      {"none", true, "", "", 0},
  };
  for (const auto& c : cases) {
    CString ids, names;
    EXPECT_EQ(CollectGroupMembers(cache_, c.group, ids, names, c.withSubGroups), c.count) << c.group;
    EXPECT_EQ(ids, c.ids) << c.group << c.withSubGroups;
    EXPECT_EQ(names, c.names) << c.group << c.withSubGroups;
  }
  CString ids, names;
  EXPECT_EQ(CollectAgencyGroupMembers(cache_, "a1", ids, names), 1);
  EXPECT_EQ(ids, "agent");
  EXPECT_EQ(CollectCommonGroupMembers(cache_, "c1", ids, names), 1);
  EXPECT_EQ(names, "Cho");
  EXPECT_EQ(CollectCommonGroupMembers(cache_, "a1", ids, names), 0) << "each kind walks its own groups";
}

}  // namespace
