#pragma once
// TreeSelection: what the tree has selected. It owns the selection records, which run
// parallel to the list's selected rows (the n-th record is the n-th selected row's;
// picks of the companion user list are records too), the ids of the selected users,
// the focus row, the anchor of a shift-click range, the group the next opening
// selects, and whether groups may be selected together. The rows themselves stay the
// list's: callers pass what a row is.
#include <memory>
#include <vector>

#include "org/tree_records.h"

class TreeSelection {
 public:
  using Records = std::vector<std::unique_ptr<TREE_ITEM>>;

  const Records& records() const { return records_; }
  const CStringArray& userIds() const { return userIds_; }
  bool empty() const { return records_.empty(); }
  size_t size() const { return records_.size(); }

  // Every record and selected id goes; the focus and the anchor stay.
  void Clear();
  // The records alone; the selected ids stay.
  void ClearRecords() { records_.clear(); }
  // A record at the end, with a user's id among the selected ids.
  void Add(std::unique_ptr<TREE_ITEM> item);
  // The record at the position goes, with the first equal id when it is a user's;
  // null past the end.
  std::unique_ptr<TREE_ITEM> TakeAt(size_t position);
  // Another tree selected the user: only the id is kept.
  void AddUserId(const CString& id) { userIds_.push_back(id); }
  // Every record of the user goes (one per group it was selected in), but only the
  // first entry of the selected ids.
  void DropUser(const CString& id);
  // The companion list's entry of the user in the group, and the first equal id.
  void DropListPick(const CString& userId, const CString& groupId);
  // Every entry of the companion list; the ids stay.
  void DropListPicks();
  // The records of the user in the group (a member removed from it); the ids stay.
  void DropUserInGroup(const CString& userId, const CString& groupId);

  bool Contains(const CString& id) const;
  bool Contains(const CString& id, const CString& parentId, int isUser) const;
  // Whether a row may join: while the first record is a user, no group or room row
  // joins; while it is a group, only group rows, and only when groups may be selected
  // together.
  bool Admits(bool groupRow, bool roomRow) const;
  // Two records or more, one of them a group.
  bool MixesGroups() const;

  int focusRow = -1;
  int clickAnchor = -1;
  // The group row selected when it next appears under an opened group.
  CString pendingGroup;
  bool groupMultiSelect = false;
  // The next user rows added bring the signed-in user's row to the top, selected.
  bool selectOwnRow = false;

 private:
  Records records_;
  CStringArray userIds_;
};
