#pragma once
// TreeDrops: what a drop on the tree does. It owns the steps after the drop: files
// dropped on a user or department are sent to it once the user confirms (only the
// files that may be sent), the client's user shortcuts dropped on the buddy list copy
// or move the users, and a dropped group moves (numbered groups find their place by
// the drop point). It also owns what a drag over the tree starts and meets: the
// shortcuts a dragged row carries, the drag-over answer, the scrolling near the
// list's edges and the move picker a numbered group asks where it goes with. It reads
// the drop point and the selection, each handed to it, moves a dropped group's rows
// through the row building it is handed, adds dropped users to a buddy group as the
// answers handed to it add picked ones, and acts through the tree.
#include <memory>

#include "org/tree_drag_state.h"
#include "org/tree_row_building.h"
#include "org/tree_selection.h"
#include "platform/drag_drop.h"

class CUTreeView;
class CMoveGroupWindow;
class TreeAnswers;

class TreeDrops {
 public:
  TreeDrops(CUTreeView& tree, TreeDragState& drag, TreeSelection& selection, TreeRowBuilding& rowBuilding,
            TreeAnswers& answers);
  ~TreeDrops();

  // The list's messages: a row dragged out, the drag over the tree and the drop.
  LRESULT OnBeginDrag(WPARAM wParam, LPARAM lParam);
  LRESULT OnDragOver(WPARAM wParam, LPARAM lParam);
  LRESULT OnDrop(WPARAM wParam, LPARAM lParam);
  // The row under the point and where on it: in its top band of `band` pixels, on its
  // body, or below every row (row -1).
  enum class DropZone { TopBand, Body, BelowRows };
  int DropTargetAt(CPoint point, int band, DropZone& zone);

  // The shortcuts a drag of the row carries, made in the shortcut folder, and the
  // drag's data (their paths and the client's marker); false when nothing is dragged.
  bool MakeDragData(int row, COleDataSource& data);
  // The drag-over answer: 1 refuse, 2 copy, 3 move.
  int AnswerDragOver(DWORD keyState, CPoint point);
  void DropDragged(DROPEFFECT effect, CPoint point);
  // A cursor held above or below the list (inside its width) scrolls it by a step.
  void ScrollWhileDragging();
  // The move picker over the tree for a group dropped on another, kept and reused.
  void AskWhereGroupGoes(const CString& groupId, const CString& targetId);
  CMoveGroupWindow* MovePicker() const { return movePicker_.get(); }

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
  TreeRowBuilding& rowBuilding_;
  TreeAnswers& answers_;
  std::unique_ptr<CMoveGroupWindow> movePicker_;
};
