#pragma once
// The group tree of the buddy-list editor: a "buddyselect" tree (never group "1",
// "9999" only in the shared-group edition, nothing under either) filled from the
// local store's buddy lists, each record read under the lists' lock. A selected
// row of kind "6" or "8" is the target group; any other row clears it. A group row's
// menu adds a sub-group, renames the group or deletes it (neither "9999" nor a group
// under a root), each at once in the tree, the local store, the users tab's buddy
// tree and on the server (GroupAdd, GroupMod, GroupDel). A deleted group leaves the
// store's lists with its sub-groups and their entries, so it neither comes back at
// the next opening nor keeps raising the next id.
#include <vector>

#include "org/tree_view.h"

class DirectoryCache;

class CEditBuddyTree : public CUTreeView {
 public:
  // Fills the tree: groups but "-1", "-2", kind "7" and (outside the shared-group
  // edition) kind "8"; then every entry under its group.
  void LoadItems();
  void SelectRow(int row) override;
  CString GetSelectedGroupId() const { return selectedGroupId_; }
  // The names of the tree's groups under the parent (what a new name must not repeat).
  CStringArray GroupNamesUnder(const CString& parentId) const;

  enum RowCommand : UINT { kAddSubGroup = 1001, kRenameGroup = 1002, kDeleteGroup = 1003 };
  // The commands the row's menu offers (none for a row that is no group).
  std::vector<UINT> RowMenuCommands(int row) const;
  void RunRowCommand(UINT command, int row);
  void OnRowMenu(int row, LPARAM point) override;

 private:
  void AddSubGroup(const CString& groupId, const CString& parentId);
  void RenameGroup(const CString& groupId, const CString& parentId, const CString& name);
  void DeleteGroupEverywhere(const CString& groupId);

  CString selectedGroupId_;
};

// The tree row of a buddy entry: AddUser with the entry's fields in the tree's order.
void AddBuddyEntryRow(CUTreeView& tree, const User& entry, const CString& groupId);

// The order key of a new group: its name; in group-order mode 2 one more than the key
// of the last ordered top-level group (the name when there is none).
CString BuddyEditorOrderKey(const CString& name, const DirectoryCache& directory);
// Asks for a group name; false when cancelled or when the name holds a control
// character (refused over `over`).
bool AskUsableGroupName(HWND over, const CString& title, const CStringArray& taken, const CString& initial,
                        CString& name);
// Posts a buddy-list change to the users tab's buddy tree (the record stays the store's).
void TellBuddyTree(UINT message, const void* record);
