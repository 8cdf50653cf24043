#pragma once
// The group tree of the buddy-list editor: a "buddyselect" tree (never group "1",
// "9999" only in the shared-group edition, nothing under either) filled from the
// local store's buddy lists, each record read under the lists' lock. A selected
// row of kind "6" or "8" is the target group; any other row clears it.
#include "org/tree_view.h"

class CEditBuddyTree : public CUTreeView {
 public:
  // Fills the tree: groups but "-1", "-2", kind "7" and (outside the shared-group
  // edition) kind "8"; then every entry under its group.
  void LoadItems();
  void SelectRow(int row) override;
  CString GetSelectedGroupId() const { return selectedGroupId_; }
  // The names of the tree's groups under the parent (what a new name must not repeat).
  CStringArray GroupNamesUnder(const CString& parentId) const;

 private:
  CString selectedGroupId_;
};

// The tree row of a buddy entry: AddUser with the entry's fields in the tree's order.
void AddBuddyEntryRow(CUTreeView& tree, const User& entry, const CString& groupId);
