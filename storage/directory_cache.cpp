#include "storage/directory_cache.h"

DirectoryCache::UserMap& DirectoryCache::Users(Group group) {
  return group == Group::Common ? commonUsers_ : group == Group::Agency ? agencyUsers_ : users_;
}

DirectoryCache::PartMap& DirectoryCache::Parts(Group group) {
  return group == Group::Common ? commonParts_ : group == Group::Agency ? agencyParts_ : parts_;
}

void DirectoryCache::PutUser(std::unique_ptr<User> user, Group group) {
  if (!user) return;
  std::lock_guard<std::mutex> guard(lock_);
  const CString id = user->userId;
  Users(group)[id] = std::move(user);
}

void DirectoryCache::PutPart(std::unique_ptr<Part> part, Group group) {
  if (!part) return;
  std::lock_guard<std::mutex> guard(lock_);
  const CString id = part->partId;
  Parts(group)[id] = std::move(part);
}

void DirectoryCache::AddBuddy(std::unique_ptr<User> user) {
  if (!user) return;
  std::lock_guard<std::mutex> guard(lock_);
  buddies_.push_back(std::move(user));
}

void DirectoryCache::AddBuddyGroup(std::unique_ptr<Part> group) {
  if (!group) return;
  std::lock_guard<std::mutex> guard(lock_);
  buddyGroups_.push_back(std::move(group));
}

std::optional<User> DirectoryCache::FindUserInMap(const CString& userId) const {
  std::lock_guard<std::mutex> guard(lock_);
  auto found = users_.find(userId);
  if (found == users_.end()) return std::nullopt;
  return *found->second;
}

std::optional<User> DirectoryCache::FindUser(const CString& userId) const {
  if (auto user = FindUserInMap(userId)) return user;
  std::lock_guard<std::mutex> guard(lock_);
  for (const auto& buddy : buddies_)
    if (buddy->userId == userId) return *buddy;
  return std::nullopt;
}

std::optional<Part> DirectoryCache::FindPart(const CString& partId) const {
  std::lock_guard<std::mutex> guard(lock_);
  auto found = parts_.find(partId);
  if (found == parts_.end()) return std::nullopt;
  return *found->second;
}

size_t DirectoryCache::UserCount() const {
  std::lock_guard<std::mutex> guard(lock_);
  return users_.size();
}

size_t DirectoryCache::BuddyCount() const {
  std::lock_guard<std::mutex> guard(lock_);
  return buddies_.size();
}

void DirectoryCache::Clear() {
  std::lock_guard<std::mutex> guard(lock_);
  parts_.clear();
  users_.clear();
  buddyGroups_.clear();
  buddies_.clear();
  commonParts_.clear();
  commonUsers_.clear();
  agencyParts_.clear();
  agencyUsers_.clear();
}
