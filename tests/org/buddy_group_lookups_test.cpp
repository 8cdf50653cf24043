// The look-ups on the local store's buddy lists: the group with the greatest order
// key (text order, so "9" ranks above "10") and an entry's membership.
#include <gtest/gtest.h>

#include "org/buddy_group_ids.h"
#include "storage/directory_cache.h"
#include "storage/org_records.h"

namespace {

void Folder(DirectoryCache& lists, const char* id, const char* parent, const char* order) {
  Part values;
  values.id = id;
  values.parentId = parent;
  values.order = order;
  lists.AddFolder(values);
}

TEST(BuddyGroupLookupsTest, TheLastOrderedGroupComparesOrderKeysAsText) {
  DirectoryCache lists;
  EXPECT_EQ(FindLastOrderedGroup("0", lists), "") << "no groups";
  Folder(lists, "3", "0", "00003");
  Folder(lists, "10", "0", "00010");
  Folder(lists, "7", "0", "7");
  Folder(lists, "8", "3", "9");
  Folder(lists, "9", "0", "00000");
  EXPECT_EQ(FindLastOrderedGroup("0", lists), "7") << "\"7\" ranks above \"00010\"";
  EXPECT_EQ(FindLastOrderedGroup("3", lists), "8");
  EXPECT_EQ(FindLastOrderedGroup("", lists), "8") << "an empty scope takes every group";
  EXPECT_EQ(FindLastOrderedGroup("03", lists), "") << "the scope is compared exactly";
}

TEST(BuddyGroupLookupsTest, AMembershipNeedsBothIdsExactly) {
  DirectoryCache lists;
  User entry;
  entry.id = "lee";
  entry.partId = "10";
  lists.AddFolderUser(entry);
  EXPECT_TRUE(IsBuddyInGroup("lee", "10", lists));
  EXPECT_FALSE(IsBuddyInGroup("Lee", "10", lists));
  EXPECT_FALSE(IsBuddyInGroup("lee", "1", lists));
  EXPECT_FALSE(IsBuddyInGroup("park", "10", lists));
}

}  // namespace
