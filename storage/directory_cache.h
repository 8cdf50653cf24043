#pragma once
// The in-memory users and departments of the local store: the id maps filled by the
// protocol handlers, the user's own buddy list, and the common and agency groups.
// Every access takes the cache's lock; records are owned by the cache.
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "storage/org_records.h"

class DirectoryCache {
 public:
  enum class Group { Directory, Common, Agency };

  void PutUser(std::unique_ptr<User> user, Group group = Group::Directory);
  void PutPart(std::unique_ptr<Part> part, Group group = Group::Directory);
  void AddBuddy(std::unique_ptr<User> user);
  void AddBuddyGroup(std::unique_ptr<Part> group);

  // A copy of the user of that id: the id map first, then the buddies in order.
  std::optional<User> FindUser(const CString& userId) const;
  std::optional<User> FindUserInMap(const CString& userId) const;
  std::optional<Part> FindPart(const CString& partId) const;

  size_t UserCount() const;
  size_t BuddyCount() const;
  // Frees every record of every map and list.
  void Clear();

 private:
  using UserMap = std::map<QString, std::unique_ptr<User>>;
  using PartMap = std::map<QString, std::unique_ptr<Part>>;
  UserMap& Users(Group group);
  PartMap& Parts(Group group);

  mutable std::mutex lock_;
  UserMap users_, commonUsers_, agencyUsers_;
  PartMap parts_, commonParts_, agencyParts_;
  std::vector<std::unique_ptr<User>> buddies_;
  std::vector<std::unique_ptr<Part>> buddyGroups_;
};
