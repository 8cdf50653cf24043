/*
 * Walks a group in the organisation cache and turns its members into two parallel comma lists.
 * Each public function starts with a fresh MemberList and a fresh set of walked ids, passes both
 * down the recursion, and lets Finish write the results.
 */
#include "storage/group_members.h"

#include <QSet>
#include <functional>

#include "common/session_state.h"
#include "storage/directory_cache.h"

namespace {

// Gathers each member once, in walk order, skipping the user.
class MemberList {
 public:
  void Add(const User& user) {
    // The first entry met for an id decides its place and name; later ones from other groups are
    // dropped, as are empty ids.
    if (user.id.isEmpty() || user.id == GetMyUserId() || seen_.contains(user.id)) return;
    seen_.insert(user.id);
    // An id and its name are appended together, so both lists keep the same order. The name is the
    // text before the first "#".
    ids_ << user.id;
    names_ << user.info.section(QLatin1Char('#'), 0, 0);
  }
  // Overwrites both outputs; a group without members gives two empty strings and 0.
  int Finish(CString& ids, CString& names) const {
    ids = ids_.join(QLatin1Char(','));
    names = names_.join(QLatin1Char(','));
    return static_cast<int>(ids_.size());
  }

 private:
  QSet<CString> seen_;
  CStringArray ids_, names_;
};

bool IsBuddyFolder(const DirectoryCache& cache, const CString& id) {
  for (const Part* folder : cache.Folders()) {
    if (folder->id == id) return true;
  }
  return false;
}

void WalkFolder(const DirectoryCache& cache, const CString& folderId, bool withSubGroups, MemberList& members,
                QSet<CString>& walked) {
  // The set is shared by the whole recursion, so folders that are each other's parents end here.
  if (walked.contains(folderId)) return;
  walked.insert(folderId);
  const std::vector<User*> entries = cache.FolderUsers();
  for (const User* entry : entries) {
    if (entry->partId == folderId) members.Add(*entry);
  }
  if (!withSubGroups) return;
  for (const Part* folder : cache.Folders()) {
    if (folder->parentId == folderId && folder->id != folderId) WalkFolder(cache, folder->id, true, members, walked);
  }
}

void WalkParts(const DirectoryCache& cache, const CString& partId, DirectoryCache::Group group, bool withSubGroups,
               MemberList& members, QSet<CString>& walked) {
  if (walked.contains(partId)) return;
  walked.insert(partId);
  // A part's own users come before those of its sub-parts, in the sorted order the cache returns.
  // Both calls return copies, so no cache lock is held during the recursion.
  for (const User& user : cache.UsersOfPart(partId, group)) members.Add(user);
  if (!withSubGroups) return;
  for (const CString& child : cache.ChildPartIdsIn(partId, group)) WalkParts(cache, child, group, true, members, walked);
}

int CollectInGroup(const DirectoryCache& cache, const CString& groupId, DirectoryCache::Group group, CString& ids,
                   CString& names) {
  MemberList members;
  QSet<CString> walked;
  WalkParts(cache, groupId, group, true, members, walked);
  return members.Finish(ids, names);
}

}  // namespace

int CollectGroupMembers(const DirectoryCache& cache, const CString& groupId, CString& ids, CString& names,
                        bool withSubGroups) {
  MemberList members;
  QSet<CString> walked;
  // Buddy folders are checked first, so an id that names both a folder and a department gives the
  // folder's members.
  if (IsBuddyFolder(cache, groupId)) {
    WalkFolder(cache, groupId, withSubGroups, members, walked);
  } else {
    WalkParts(cache, groupId, DirectoryCache::Group::Directory, withSubGroups, members, walked);
  }
  return members.Finish(ids, names);
}

int CollectAgencyGroupMembers(const DirectoryCache& cache, const CString& groupId, CString& ids, CString& names) {
  return CollectInGroup(cache, groupId, DirectoryCache::Group::Agency, ids, names);
}

int CollectCommonGroupMembers(const DirectoryCache& cache, const CString& groupId, CString& ids, CString& names) {
  return CollectInGroup(cache, groupId, DirectoryCache::Group::Common, ids, names);
}
