#pragma once
// TreeLinkedTrees: the picker trees linked to a tree. It owns the list of them and
// how a change reaches them: a record added to the tree goes to each as its own copy
// (posted, the receiver owns it), a record about to be removed is sent (each has let
// go of it before the record is freed).
#include <vector>

#include "platform/win_types.h"

class CWnd;
struct Part;
struct User;

class TreeLinkedTrees {
 public:
  void Add(CWnd* tree) { trees_.push_back(tree); }
  // Every link to the tree goes.
  void Remove(CWnd* tree);
  // A copy of the added record to each tree (UM_TREE_PART_ADDED, UM_TREE_USER_ADDED).
  void PostCopy(const Part& added) const;
  void PostCopy(const User& added) const;
  // The record, sent to each tree before it goes (UM_TREE_GROUP_REMOVED, UM_TREE_USER_REMOVED).
  void SendRemoval(UINT message, void* record) const;

 private:
  std::vector<CWnd*> trees_;
};
