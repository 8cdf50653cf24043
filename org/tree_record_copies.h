#pragma once
// TreeRecordCopies: the tree's own copies of the groups and users it knows (the
// cache's records are never kept), in their sibling order. It owns the records and the
// walks over their parent and child links: finding a group or a user's copies, the
// groups below a group, whether a chain of parents reaches a kind of root, and check
// marks carried down to every descendant. Server data may hold a group that is its own
// parent or a cycle of parents: every walk carries the set of groups it has been
// through and ends where it would come back.
#include <memory>
#include <set>
#include <vector>

#include "storage/org_records.h"

class TreeRecordCopies {
 public:
  using GroupArray = std::vector<std::unique_ptr<Part>>;
  using UserArray = std::vector<std::unique_ptr<User>>;
  using Visited = std::set<QString>;

  Part* FindGroup(const CString& id) const;
  // The copy with the id (and the parent when given); with `all`, every copy with the id.
  User* FindUsers(const CString& id, std::vector<User*>* all, const CString& parentId) const;
  // True when `test` holds for either id or for a parent on the chain from `parentId`;
  // a chain that reaches a group the tree lacks, or comes back on itself, fails.
  bool ChainReaches(const CString& groupId, const CString& parentId, bool (*test)(const CString&)) const;
  // The ids of every group below the group, each after its own sub-groups.
  void CollectSubGroups(const CString& groupId, CStringArray& out) const;
  // The group and every group below it, each once.
  void CollectGroupAndDescendants(const CString& groupId, Visited& ids) const;
  // The mark of every group below the group and of every user in them (the group's
  // own mark is the caller's).
  void SetGroupChecked(const CString& groupId, int value);

  GroupArray groups;
  UserArray users;

 private:
  void CollectSubGroupsOnce(const CString& groupId, CStringArray& out, Visited& visited) const;
  void SetGroupCheckedOnce(const CString& groupId, int value, Visited& visited);
};
