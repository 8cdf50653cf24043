#pragma once
// TreeDirectoryChanges: what the directory's changes of users, groups and photos do
// to the tree. It owns those messages: a changed user's cells and copies, an added
// group or user (copied, then placed), a removed group's whole sub-tree, a renamed or
// moved group, the member counts counted again, the check marks cleared and a photo
// that arrived or changed. It changes the record copies and the photos handed to it,
// reads the look handed to it, and acts on the rows through the tree.
#include "org/tree_look.h"
#include "org/tree_photo_cache.h"
#include "org/tree_record_copies.h"

class CUTreeView;

class TreeDirectoryChanges {
 public:
  TreeDirectoryChanges(CUTreeView& tree, TreeRecordCopies& records, TreePhotoCache& photos, const TreeLook& look)
      : tree_(tree), records_(records), photos_(photos), look_(look) {}

  LRESULT OnChangeUser(WPARAM wParam, LPARAM lParam);
  LRESULT OnGroupAdded(WPARAM wParam, LPARAM lParam);
  // The group's whole sub-tree goes: its rows first, then the records of the group and
  // of every group below it with their members.
  LRESULT OnDelPart(WPARAM wParam, LPARAM lParam);
  LRESULT OnTreeUserAdded(WPARAM wParam, LPARAM lParam);
  LRESULT OnModPart(WPARAM wParam, LPARAM lParam);
  LRESULT OnRecountGroups(WPARAM wParam, LPARAM lParam);
  LRESULT OnClearCheckMarks(WPARAM wParam, LPARAM lParam);
  LRESULT OnPhotoReady(WPARAM wParam, LPARAM lParam);
  LRESULT OnPhotoChanged(WPARAM wParam, LPARAM lParam);

 private:
  CUTreeView& tree_;
  TreeRecordCopies& records_;
  TreePhotoCache& photos_;
  const TreeLook& look_;
};
