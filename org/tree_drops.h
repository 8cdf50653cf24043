#pragma once
// TreeDrops: what a drop on the tree does. It owns the steps after the drop: files
// dropped on a user or department are sent to it once the user confirms (only the
// files that may be sent), the client's user shortcuts dropped on the buddy list copy
// or move the users, and a dropped group moves (numbered groups find their place by
// the drop point). It reads the drop point and the selection, each handed to it, and
// acts through the tree.
#include "org/tree_drag_state.h"
#include "org/tree_selection.h"

class CUTreeView;

class TreeDrops {
 public:
  TreeDrops(CUTreeView& tree, TreeDragState& drag, TreeSelection& selection)
      : tree_(tree), drag_(drag), selection_(selection) {}

  void SendDroppedFiles(const CStringArray& request);
  void DropFiles(CPoint point);
  void DropUser(const CString& userId, const CString& targetId);
  void DropGroup(const CString& groupId, const CString& targetId);
  int DragTargetGroupRow(int row) const;
  CStringArray KeepSendableFiles(const CStringArray& paths);

 private:
  CUTreeView& tree_;
  TreeDragState& drag_;
  TreeSelection& selection_;
};
