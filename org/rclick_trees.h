#pragma once
// What the right-click menu conditions read of the main view's organisation tree
// and buddy tree: their group lists and root checks. The trees install it at
// start-up; while none is installed every condition that needs a tree is false.
#include <memory>
#include <vector>

#include "platform/win_types.h"

struct RClickTreeGroup {
  CString id;
  CString parentId;
};

class IRClickMenuTrees {
 public:
  virtual ~IRClickMenuTrees() = default;
  // The organisation tree's groups (id, parent id) in the tree's order.
  virtual std::vector<RClickTreeGroup> OrganisationGroups() const = 0;
  // The buddy tree's groups in the tree's order.
  virtual std::vector<RClickTreeGroup> BuddyGroups() const = 0;
  // The number of members of a buddy-tree group.
  virtual int BuddyGroupMemberCount(const CString& groupId) const = 0;
  // Walks the parent chain of the group (or of the fallback group) up to a root,
  // "1" or "9999", and writes it; 0 when a parent is missing.
  virtual int GetRootGroupId(const CString& groupId, const CString& fallbackGroupId, CString* root) const = 0;
  // TRUE when the group is a root or its parent chain reaches one.
  virtual BOOL HasRootGroupChain(const CString& groupId, const CString& parentId) const = 0;
};

// Null removes the trees.
void SetRClickMenuTrees(std::shared_ptr<IRClickMenuTrees> trees);
std::shared_ptr<IRClickMenuTrees> GetRClickMenuTrees();
