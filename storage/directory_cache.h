#pragma once
// The organisation cache of the local store: users and departments by id, the
// common and agency groups with their members, and the user's buddy folders with
// their members (one entry per folder membership, in arrival order).
//
// A reply for an id already in a map updates that record in place, so the windows'
// pointers stay valid; records are never freed before the cache goes away at exit,
// also after Clear (which only empties the maps and lists). The finders of the id maps
// take no lock (see read_free_id_map.h): the windows look users up far more often than
// replies arrive, and a stored reply must not wait on them. One reader-writer lock
// guards the buddy lists, the record updates and the walks over the maps: writers (the
// reply handlers) take it exclusively, the getters that read fields shared. A waiting
// writer goes before new readers. A caller that reads fields of a record it holds
// while replies may arrive takes ReadLock() around the reads, and calls no getter that
// locks while it holds it.
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <vector>

#include "platform/writer_first_mutex.h"
#include "storage/org_records.h"
#include "storage/read_free_id_map.h"

// The separator GetUserName puts between name and position: " ", or "#" in the
// edition that shows them joined.
void SetUserNameSeparator(const CString& separator);
CString GetUserNameSeparator();

class DirectoryCache {
 public:
  enum class Group { Directory, Common, Agency };

  DirectoryCache() = default;
  DirectoryCache(const DirectoryCache&) = delete;
  DirectoryCache& operator=(const DirectoryCache&) = delete;

  // The record of that id in the group's map, updated in place or made; the stored
  // record is returned.
  User* PutUser(const User& values, Group group = Group::Directory);
  Part* PutPart(const Part& values, Group group = Group::Directory);
  User* PutUser(std::unique_ptr<User> user, Group group = Group::Directory) {
    return user ? PutUser(*user, group) : nullptr;
  }
  // Buddy folders and their members: always a new entry.
  User* AddFolderUser(const User& values);
  Part* AddFolder(const Part& values);
  User* AddBuddy(std::unique_ptr<User> user) { return user ? AddFolderUser(*user) : nullptr; }
  // Takes an entry out of the buddy lists; the record itself stays allocated until
  // the cache goes (other windows may still hold it). False when it was not listed.
  bool RemoveFolderUser(const User* entry);
  bool RemoveFolder(const Part* folder);

  // Changes a record's fields under the writers' lock.
  template <typename Record, typename Change>
  void Update(Record* record, Change change) {
    if (!record) return;
    std::unique_lock<qv::WriterFirstMutex> guard(lock_);
    change(*record);
  }

  // The user maps in the order directory, common-group members, agency-group
  // members, then the first buddy-folder entry with the id; null when none.
  User* FindUser(const CString& id) const;
  User* FindUserInMap(const CString& id) const;
  User* FindCommonGroupMember(const CString& id) const;
  User* FindAgencyGroupMember(const CString& id) const;
  Part* FindPart(const CString& id) const;
  Part* FindCommonGroup(const CString& id) const;
  Part* FindAgencyGroup(const CString& id) const;
  // Every buddy-folder entry with the id, in list order; returns the count.
  int FindUsersById(const CString& id, std::vector<User*>& users) const;
  // A copy of what FindUser finds, taken under the lock.
  std::optional<User> CopyUser(const CString& id) const;

  CString GetUserTooltip(const CString& id) const;
  // Field 0 of the user's information; the whole text when it holds no "#".
  CString GetUserNamePart(const CString& id) const;
  // Name, separator, position; the whole information when it holds no "#".
  CString GetUserName(const CString& id, const CString& separator) const;

  std::vector<Part*> Folders() const;
  std::vector<User*> FolderUsers() const;
  // The first buddy folder with the id; null when none.
  Part* FindMyFolder(const CString& id) const;
  size_t UserCount() const;
  // The ids of the directory's departments whose parent is `parentId`, and the number
  // of directory users listed under `partId` (case-sensitive ids).
  std::vector<CString> ChildPartIds(const CString& parentId) const;
  int CountUsersOfPart(const CString& partId) const;
  // Copies of the users the group's map lists under `partId`, and the ids of the
  // group's parts under `parentId`; both in sort-key order, then by id.
  std::vector<User> UsersOfPart(const CString& partId, Group group) const;
  std::vector<CString> ChildPartIdsIn(const CString& parentId, Group group) const;
  size_t BuddyCount() const;
  // Empties every map and list; the records stay allocated until the cache goes.
  void Clear();

  std::shared_lock<qv::WriterFirstMutex> ReadLock() const { return std::shared_lock<qv::WriterFirstMutex>(lock_); }

 private:
  using UserMap = ReadFreeIdMap<User>;
  using PartMap = ReadFreeIdMap<Part>;
  UserMap& Users(Group group);
  PartMap& Parts(Group group);
  const UserMap& Users(Group group) const;
  const PartMap& Parts(Group group) const;
  User* FindUserInMaps(const CString& id) const;
  User* FindUserLocked(const CString& id) const;

  mutable qv::WriterFirstMutex lock_;
  UserMap users_, commonUsers_, agencyUsers_;
  PartMap parts_, commonParts_, agencyParts_;
  std::vector<Part*> folders_;
  std::vector<User*> folderUsers_;
  // Every record ever made; freed with the cache.
  std::deque<std::unique_ptr<User>> ownedUsers_;
  std::deque<std::unique_ptr<Part>> ownedParts_;
};
