#pragma once
// TreeLookups: the questions the tree's own steps and its parts ask of its rows and
// copies. It owns the kind test, the row walks (a row's depth by id, whether the next
// row is one of its children, its parent row, whether a row is its parent's last
// child or marked, a favourite-room row, the strategy's flags of the selection) and
// the record walks of the buddy list (the root a group's chain reaches, a group's
// direct parent, whether a group lies in a sub-tree, the last group by order key, a
// group's sub-groups and the records a shared group is sent as). Every walk over
// parents ends where it would come back. It reads the record copies handed to it and
// the rows through the tree.
#include "org/tree_record_copies.h"

class CUTreeView;

class TreeLookups {
 public:
  TreeLookups(const CUTreeView& tree, const TreeRecordCopies& records) : tree_(tree), records_(records) {}

  // Bits 1 "group", 2 "part", 4 "common_group", 8 "agency_group".
  bool IsTreeKind(int mask) const;
  // -1 for "0"; the depth cell of the first row with the id; -2 when no row has it.
  int GetRowLevel(const CString& id) const;
  // The nearest row above whose id is the row's parent; -1 when none.
  int GetParentRow(int row) const;
  // The row's copy (group or user) is marked.
  bool IsRowChecked(int row) const;
  // The row's next row is one of its children.
  bool HasVisibleChildren(int row) const;
  bool IsFavoriteRoomRow(int row) const;
  // False for a top-level row; true for the last row and for a row that no later row
  // shares a parent with.
  bool IsLastChildRow(int row) const;
  // Whether the group's own parent is `parentId`.
  bool IsDirectChild(const CString& groupId, const CString& parentId) const;
  // Whether `groupId` is `rootId` or lies anywhere below it.
  bool IsInSubtree(const CString& groupId, const CString& rootId) const;
  // Id of the group with the greatest order key above "00000" (among the parent's
  // groups when one is given); empty when none.
  CString FindLastGroupByOrder(const CString& parentId) const;
  // The ids of every group below the group, each after its own sub-groups.
  void CollectSubGroupIds(const CString& groupId, CStringArray& out) const;
  // As the root-chain test for the server's special folders "-1", "-2", "-3".
  bool HasSpecialRootChain(const CString& groupId, const CString& parentId) const;
  // The root ("1", "9999") the parent is, or that the chain from the parent (or,
  // when the tree lacks the parent, from the group) reaches; false for a broken chain.
  bool GetRootGroupId(const CString& groupId, const CString& parentId, CString& root) const;
  // The strategy's flags of the current selection.
  int GetSelectionFlags() const;
  // The share records of a group's sub-tree: its sub-groups, parents before their
  // children, each naming its parent's record id (the first level `recordId`), then
  // the members of the group and of each sub-group. Fields are joined by a backslash.
  void CollectSubtreeGroups(const CString& groupId, const CString& recordId, CStringArray& records) const;

 private:
  const CUTreeView& tree_;
  const TreeRecordCopies& records_;
};
