#include "storage/directory_cache.h"

#include <algorithm>

#include "common/site_values.h"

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

User* DirectoryCache::FindIn(const UserMap& map, const CString& id) {
  auto found = map.find(id);
  return found == map.end() ? nullptr : found->second;
}

Part* DirectoryCache::FindIn(const PartMap& map, const CString& id) {
  auto found = map.find(id);
  return found == map.end() ? nullptr : found->second;
}

User* DirectoryCache::PutUser(const User& values, Group group) {
  std::unique_lock<qv::WriterFirstMutex> guard(lock_);
  User*& slot = Users(group)[values.id];
  if (slot) {
    *slot = values;  // in place: windows hold this record
  } else {
    ownedUsers_.push_back(std::make_unique<User>(values));
    slot = ownedUsers_.back().get();
  }
  return slot;
}

Part* DirectoryCache::PutPart(const Part& values, Group group) {
  std::unique_lock<qv::WriterFirstMutex> guard(lock_);
  Part*& slot = Parts(group)[values.id];
  if (slot) {
    *slot = values;
  } else {
    ownedParts_.push_back(std::make_unique<Part>(values));
    slot = ownedParts_.back().get();
  }
  return slot;
}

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

User* DirectoryCache::FindUserLocked(const CString& id) const {
  if (User* u = FindIn(users_, id)) return u;
  if (User* u = FindIn(commonUsers_, id)) return u;
  if (User* u = FindIn(agencyUsers_, id)) return u;
  for (User* u : folderUsers_)
    if (u->id == id) return u;
  return nullptr;
}

User* DirectoryCache::FindUser(const CString& id) const {
  std::shared_lock<qv::WriterFirstMutex> guard(lock_);
  return FindUserLocked(id);
}

User* DirectoryCache::FindUserInMap(const CString& id) const {
  std::shared_lock<qv::WriterFirstMutex> guard(lock_);
  return FindIn(users_, id);
}

User* DirectoryCache::FindCommonGroupMember(const CString& id) const {
  std::shared_lock<qv::WriterFirstMutex> guard(lock_);
  return FindIn(commonUsers_, id);
}

User* DirectoryCache::FindAgencyGroupMember(const CString& id) const {
  std::shared_lock<qv::WriterFirstMutex> guard(lock_);
  return FindIn(agencyUsers_, id);
}

Part* DirectoryCache::FindPart(const CString& id) const {
  std::shared_lock<qv::WriterFirstMutex> guard(lock_);
  return FindIn(parts_, id);
}

Part* DirectoryCache::FindCommonGroup(const CString& id) const {
  std::shared_lock<qv::WriterFirstMutex> guard(lock_);
  return FindIn(commonParts_, id);
}

Part* DirectoryCache::FindAgencyGroup(const CString& id) const {
  std::shared_lock<qv::WriterFirstMutex> guard(lock_);
  return FindIn(agencyParts_, id);
}

int DirectoryCache::FindUsersById(const CString& id, std::vector<User*>& users) const {
  users.clear();
  std::shared_lock<qv::WriterFirstMutex> guard(lock_);
  for (User* u : folderUsers_)
    if (u->id == id) users.push_back(u);
  return static_cast<int>(users.size());
}

std::optional<User> DirectoryCache::CopyUser(const CString& id) const {
  std::shared_lock<qv::WriterFirstMutex> guard(lock_);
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
  const int hash = u->info.indexOf(QLatin1Char('#'));
  return hash < 0 ? u->info : u->info.left(hash);
}

CString DirectoryCache::GetUserName(const CString& id, const CString& separator) const {
  std::shared_lock<qv::WriterFirstMutex> guard(lock_);
  const User* u = FindUserLocked(id);
  if (!u) return CString();
  const CStringArray fields = u->info.split(QLatin1Char('#'));
  if (fields.size() < 2) return u->info;
  return fields[0] + separator + fields[1];
}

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

std::vector<CString> DirectoryCache::ChildPartIds(const CString& parentId) const {
  std::shared_lock<qv::WriterFirstMutex> guard(lock_);
  std::vector<CString> ids;
  for (const auto& [id, part] : parts_) {
    if (part->parentId == parentId) ids.push_back(part->id);
  }
  return ids;
}

int DirectoryCache::CountUsersOfPart(const CString& partId) const {
  std::shared_lock<qv::WriterFirstMutex> guard(lock_);
  int count = 0;
  for (const auto& [id, user] : users_) {
    if (user->partId == partId) ++count;
  }
  return count;
}

std::vector<User> DirectoryCache::UsersOfPart(const CString& partId, Group group) const {
  std::shared_lock<qv::WriterFirstMutex> guard(lock_);
  const UserMap& map = group == Group::Common ? commonUsers_ : group == Group::Agency ? agencyUsers_ : users_;
  std::vector<User> users;
  for (const auto& [id, user] : map) {
    if (user->partId == partId) users.push_back(*user);
  }
  std::sort(users.begin(), users.end(),
            [](const User& a, const User& b) { return a.order != b.order ? a.order < b.order : a.id < b.id; });
  return users;
}

std::vector<CString> DirectoryCache::ChildPartIdsIn(const CString& parentId, Group group) const {
  std::shared_lock<qv::WriterFirstMutex> guard(lock_);
  const PartMap& map = group == Group::Common ? commonParts_ : group == Group::Agency ? agencyParts_ : parts_;
  std::vector<const Part*> children;
  for (const auto& [id, part] : map) {
    if (part->parentId == parentId && part->id != parentId) children.push_back(part);
  }
  std::sort(children.begin(), children.end(),
            [](const Part* a, const Part* b) { return a->order != b->order ? a->order < b->order : a->id < b->id; });
  std::vector<CString> ids;
  for (const Part* part : children) ids.push_back(part->id);
  return ids;
}

size_t DirectoryCache::UserCount() const {
  std::shared_lock<qv::WriterFirstMutex> guard(lock_);
  return users_.size();
}

size_t DirectoryCache::BuddyCount() const {
  std::shared_lock<qv::WriterFirstMutex> guard(lock_);
  return folderUsers_.size();
}

void DirectoryCache::Clear() {
  std::unique_lock<qv::WriterFirstMutex> guard(lock_);
  users_.clear();
  commonUsers_.clear();
  agencyUsers_.clear();
  parts_.clear();
  commonParts_.clear();
  agencyParts_.clear();
  folders_.clear();
  folderUsers_.clear();
}
