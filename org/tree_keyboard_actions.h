#pragma once
// TreeKeyboardActions: what the tree's bound keys do on the focus row. It owns the
// row opened, selected or unselected by key (with the screen reader's word), the
// selection cleared, the row menu opened from the keyboard (and the flag that tells
// the menu so), the note and the chat to the focus group or the selected users, the
// call key, and the buddy-group editing by key: new sub-groups and top-level groups,
// renaming, deleting (after the confirm box) and adding users. Rows that are not
// editable groups are passed over silently. It moves the focus row's selection and
// the keyboard flag of the menu state, reads the record copies, names new groups
// through the record ordering and keeps the target of users picked later, each handed
// to it, and acts through the tree.
#include "org/tree_menu_state.h"
#include "org/tree_pending_targets.h"
#include "org/tree_record_copies.h"
#include "org/tree_record_ordering.h"
#include "org/tree_selection.h"

class CUTreeView;

class TreeKeyboardActions {
 public:
  TreeKeyboardActions(CUTreeView& tree, TreeSelection& selection, TreeMenuState& menuState,
                      const TreeRecordCopies& records, TreeRecordOrdering& ordering, TreePendingTargets& later)
      : tree_(tree),
        selection_(selection),
        menuState_(menuState),
        records_(records),
        ordering_(ordering),
        later_(later) {}

  void OpenRowByKey();
  void ToggleSelectionByKey();
  void ClearSelectionByKey();
  void OpenRowMenuByKey();
  // Whether the menu being opened came from the keyboard; the flag goes with the read.
  bool TakeKeyboardMenuFlag();
  // A note to the focus group or department, or to the selected users.
  void NoteToFocusedItem();
  // A chat with the focus group's users (sub-groups too), or with the selected users.
  void ChatWithFocusedItem();
  // The call key on the focus user: call, forward the current call or book one,
  // decided by both phone statuses, asked first unless CALL_QUESTION is "N".
  void ClickToCallByKey();

  // Buddy-group editing on the focus row.
  bool IsEditableGroupRow(int row) const;
  void AddSubGroupByKey();
  void AddTopGroupByKey();
  void RenameGroupByKey();
  void DeleteGroupByKey();
  void AddUsersByKey();

 private:
  CUTreeView& tree_;
  TreeSelection& selection_;
  TreeMenuState& menuState_;
  const TreeRecordCopies& records_;
  TreeRecordOrdering& ordering_;
  TreePendingTargets& later_;
};
