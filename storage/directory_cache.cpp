/*
 * Stores users, departments and buddy entries as they arrive and answers lookups by id, by parent
 * and by folder. The owned deques hold the records, while the maps and lists hold plain pointers
 * to them, so unlisting a record never frees it. Methods that change something hold lock_
 * exclusively, and those that walk or copy hold it shared. Code already under the lock goes
 * through FindUserLocked or reads the maps directly, so that it does not lock twice.
 */
#include "storage/directory_cache.h"

#include <algorithm>

#include "common/site_values.h"

// The separator sits in the shared site values, not in a cache object; GetUserName does not read
// it and uses the one its caller passes.
void SetUserNameSeparator(const CString& separator) {
  qv::SiteValues().With([&](SiteEditionValues& v) { v.nameSeparator = separator; });
}
CString GetUserNameSeparator() { return qv::SiteValues().Get(&SiteEditionValues::nameSeparator); }

DirectoryCache::UserMap& DirectoryCache::Users(Group group) {
  return group == Group::Common ? commonUsers_ : group == Group::Agency ? agencyUsers_ : users_;
}

DirectoryCache::PartMap& DirectoryCache::Parts(Group group) {
  return group == Group::Common ? commonParts_ : group == Group::Agency ? agencyParts_ : parts_;
}

const DirectoryCache::UserMap& DirectoryCache::Users(Group group) const {
  return group == Group::Common ? commonUsers_ : group == Group::Agency ? agencyUsers_ : users_;
}

const DirectoryCache::PartMap& DirectoryCache::Parts(Group group) const {
  return group == Group::Common ? commonParts_ : group == Group::Agency ? agencyParts_ : parts_;
}

namespace {

// The map's record of that id updated in place (windows hold it), or one made, owned
// and listed.
template <typename Record, typename Map, typename Owned>
Record* PutRecord(Map& map, Owned& owned, const Record& values) {
  // Assigning over the existing record keeps its address, so a pointer handed out earlier shows
  // the new values. The caller must hold lock_ exclusively, as both Put methods do.
  if (Record* existing = map.Find(values.id)) {
    *existing = values;
    return existing;
  }
  // The record is filled and owned before Add lists it, because the finders take no lock and may
  // return it at once.
  owned.push_back(std::make_unique<Record>(values));
  map.Add(values.id, owned.back().get());
  return owned.back().get();
}

}  // namespace

User* DirectoryCache::PutUser(const User& values, Group group) {
  std::unique_lock<qv::WriterFirstMutex> guard(lock_);
  return PutRecord(Users(group), ownedUsers_, values);
}

Part* DirectoryCache::PutPart(const Part& values, Group group) {
  std::unique_lock<qv::WriterFirstMutex> guard(lock_);
  return PutRecord(Parts(group), ownedParts_, values);
}

// No search for an existing id is made: a user in two folders gets two records, each with its own
// partId, and neither is the record in the user maps.
User* DirectoryCache::AddFolderUser(const User& values) {
  std::unique_lock<qv::WriterFirstMutex> guard(lock_);
  ownedUsers_.push_back(std::make_unique<User>(values));
  folderUsers_.push_back(ownedUsers_.back().get());
  return folderUsers_.back();
}

Part* DirectoryCache::AddFolder(const Part& values) {
  std::unique_lock<qv::WriterFirstMutex> guard(lock_);
  ownedParts_.push_back(std::make_unique<Part>(values));
  folders_.push_back(ownedParts_.back().get());
  return folders_.back();
}

// Matches by address, not by id, so the same user's entries in other folders stay listed.
bool DirectoryCache::RemoveFolderUser(const User* entry) {
  std::unique_lock<qv::WriterFirstMutex> guard(lock_);
  const auto found = std::find(folderUsers_.begin(), folderUsers_.end(), entry);
  if (found == folderUsers_.end()) return false;
  folderUsers_.erase(found);
  return true;
}

bool DirectoryCache::RemoveFolder(const Part* folder) {
  std::unique_lock<qv::WriterFirstMutex> guard(lock_);
  const auto found = std::find(folders_.begin(), folders_.end(), folder);
  if (found == folders_.end()) return false;
  folders_.erase(found);
  return true;
}

User* DirectoryCache::FindUserInMaps(const CString& id) const {
  if (User* u = users_.Find(id)) return u;
  if (User* u = commonUsers_.Find(id)) return u;
  return agencyUsers_.Find(id);
}

// The caller must hold lock_, since folderUsers_ is a plain vector that a writer may be growing.
User* DirectoryCache::FindUserLocked(const CString& id) const {
  if (User* u = FindUserInMaps(id)) return u;
  for (User* u : folderUsers_)
    if (u->id == id) return u;
  return nullptr;
}

User* DirectoryCache::FindUser(const CString& id) const {
  // A hit in the maps returns without locking. After a miss the maps are searched again under the
  // lock, together with the buddy entries, so a user stored in between is still found.
  if (User* u = FindUserInMaps(id)) return u;
  std::shared_lock<qv::WriterFirstMutex> guard(lock_);
  return FindUserLocked(id);
}

User* DirectoryCache::FindUserInMap(const CString& id) const { return users_.Find(id); }
User* DirectoryCache::FindCommonGroupMember(const CString& id) const { return commonUsers_.Find(id); }
User* DirectoryCache::FindAgencyGroupMember(const CString& id) const { return agencyUsers_.Find(id); }
Part* DirectoryCache::FindPart(const CString& id) const { return parts_.Find(id); }
Part* DirectoryCache::FindCommonGroup(const CString& id) const { return commonParts_.Find(id); }
Part* DirectoryCache::FindAgencyGroup(const CString& id) const { return agencyParts_.Find(id); }

// Looks only at the buddy entries, never at the maps, and empties the caller's vector first, so no
// match leaves it empty and returns 0.
int DirectoryCache::FindUsersById(const CString& id, std::vector<User*>& users) const {
  users.clear();
  std::shared_lock<qv::WriterFirstMutex> guard(lock_);
  for (User* u : folderUsers_)
    if (u->id == id) users.push_back(u);
  return static_cast<int>(users.size());
}

std::optional<User> DirectoryCache::CopyUser(const CString& id) const {
  std::shared_lock<qv::WriterFirstMutex> guard(lock_);
  // FindUser is not used here because it may take the shared lock again; with a writer queued in
  // between, that second lock could wait on the writer while the writer waits on the first.
  const User* u = FindUserLocked(id);
  return u ? std::optional<User>(*u) : std::nullopt;
}

CString DirectoryCache::GetUserTooltip(const CString& id) const {
  std::shared_lock<qv::WriterFirstMutex> guard(lock_);
  const User* u = FindUserLocked(id);
  return u ? u->tooltip : CString();
}

CString DirectoryCache::GetUserNamePart(const CString& id) const {
  std::shared_lock<qv::WriterFirstMutex> guard(lock_);
  const User* u = FindUserLocked(id);
  if (!u) return CString();
  // "Ann#Manager#Sales" gives "Ann".
  const int hash = u->info.indexOf(QLatin1Char('#'));
  return hash < 0 ? u->info : u->info.left(hash);
}

CString DirectoryCache::GetUserName(const CString& id, const CString& separator) const {
  std::shared_lock<qv::WriterFirstMutex> guard(lock_);
  const User* u = FindUserLocked(id);
  if (!u) return CString();
  // "Ann#Manager#Sales" with the separator " " gives "Ann Manager". An empty second field still
  // counts, so "Ann#" gives "Ann" followed by the separator.
  const CStringArray fields = u->info.split(QLatin1Char('#'));
  if (fields.size() < 2) return u->info;
  return fields[0] + separator + fields[1];
}

// Returns a copy of the list, so the caller can loop over it without the lock while folders are
// added or removed.
std::vector<Part*> DirectoryCache::Folders() const {
  std::shared_lock<qv::WriterFirstMutex> guard(lock_);
  return folders_;
}

std::vector<User*> DirectoryCache::FolderUsers() const {
  std::shared_lock<qv::WriterFirstMutex> guard(lock_);
  return folderUsers_;
}

Part* DirectoryCache::FindMyFolder(const CString& id) const {
  std::shared_lock<qv::WriterFirstMutex> guard(lock_);
  for (Part* folder : folders_) {
    if (folder->id == id) return folder;
  }
  return nullptr;
}

// The ids come in the map's own order, and a department that is its own parent is included, unlike
// in ChildPartIdsIn.
std::vector<CString> DirectoryCache::ChildPartIds(const CString& parentId) const {
  std::shared_lock<qv::WriterFirstMutex> guard(lock_);
  std::vector<CString> ids;
  parts_.ForEach([&](const CString&, const Part* part) {
    if (part->parentId == parentId) ids.push_back(part->id);
  });
  return ids;
}

int DirectoryCache::CountUsersOfPart(const CString& partId) const {
  std::shared_lock<qv::WriterFirstMutex> guard(lock_);
  int count = 0;
  users_.ForEach([&](const CString&, const User* user) { count += user->partId == partId ? 1 : 0; });
  return count;
}

// Whole users are copied, so the caller can read their fields after the lock is released.
std::vector<User> DirectoryCache::UsersOfPart(const CString& partId, Group group) const {
  std::shared_lock<qv::WriterFirstMutex> guard(lock_);
  std::vector<User> users;
  Users(group).ForEach([&](const CString&, const User* user) {
    if (user->partId == partId) users.push_back(*user);
  });
  std::sort(users.begin(), users.end(),
            [](const User& a, const User& b) { return a.order != b.order ? a.order < b.order : a.id < b.id; });
  return users;
}

std::vector<CString> DirectoryCache::ChildPartIdsIn(const CString& parentId, Group group) const {
  std::shared_lock<qv::WriterFirstMutex> guard(lock_);
  std::vector<const Part*> children;
  Parts(group).ForEach([&](const CString&, const Part* part) {
    // A part that names itself as parent is left out, so it is not returned as its own child.
    if (part->parentId == parentId && part->id != parentId) children.push_back(part);
  });
  std::sort(children.begin(), children.end(),
            [](const Part* a, const Part* b) { return a->order != b->order ? a->order < b->order : a->id < b->id; });
  std::vector<CString> ids;
  // Sorting reads the records' fields, so it and this copying of ids both happen before the lock
  // is released.
  for (const Part* part : children) ids.push_back(part->id);
  return ids;
}

size_t DirectoryCache::UserCount() const {
  std::shared_lock<qv::WriterFirstMutex> guard(lock_);
  return users_.size();
}

// Counts entries, not people: a user in two folders counts twice.
size_t DirectoryCache::BuddyCount() const {
  std::shared_lock<qv::WriterFirstMutex> guard(lock_);
  return folderUsers_.size();
}

// The owned deques are left alone. A later PutUser for a cleared id finds nothing in the map and
// makes a new record, so a pointer kept from before stays readable but no longer receives updates.
void DirectoryCache::Clear() {
  std::unique_lock<qv::WriterFirstMutex> guard(lock_);
  users_.Clear();
  commonUsers_.Clear();
  agencyUsers_.Clear();
  parts_.Clear();
  commonParts_.Clear();
  agencyParts_.Clear();
  folders_.clear();
  folderUsers_.clear();
}
