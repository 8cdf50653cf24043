#pragma once
// TreeAnswers: the answers that come back to the tree from the windows it opened. It
// owns what each answer does: the users picked in a user picker (the buddy group's
// new members, or the recipients a buddy group is shared with), the sharing itself, a
// confirm box's reply (the buddy-list deletes, the dropped files, the notes, chats,
// calls and links it asked about) and the move picker's choice. It takes the group to
// share from the menu state and the target group from the pending targets, each handed
// to it, deletes through the buddy removals handed to it, and acts through the tree.
#include "org/tree_buddy_removals.h"
#include "org/tree_menu_state.h"
#include "org/tree_pending_targets.h"

class CUTreeView;

class TreeAnswers {
 public:
  TreeAnswers(CUTreeView& tree, TreeMenuState& menuState, const TreePendingTargets& later,
              TreeBuddyRemovals& removals)
      : tree_(tree), menuState_(menuState), later_(later), removals_(removals) {}

  LRESULT OnPickedUsers(WPARAM wParam, LPARAM lParam);
  // A picked or dropped user joins the buddy group (a copy, its row, the server told).
  void AddPickedUser(const User& found, const CString& groupId);
  LRESULT OnShareGroup(WPARAM wParam, LPARAM lParam);
  // Sends the buddy group (with its subgroups) to each signed-in recipient.
  void ShareGroup(const CString& recipients, const CString& groupId);
  // Takes the confirm box's reply list; ApplyConfirmAnswer acts on a list already taken.
  LRESULT OnConfirmAnswer(WPARAM wParam, LPARAM lParam);
  void ApplyConfirmAnswer(WPARAM answer, const CStringArray& request);
  // The confirmed requests other than the buddy-list ones; false when unknown.
  bool OnConfirmedAction(const CStringArray& request, WPARAM answer);
  LRESULT OnMoveToGroup(WPARAM wParam, LPARAM lParam);

 private:
  CUTreeView& tree_;
  TreeMenuState& menuState_;
  const TreePendingTargets& later_;
  TreeBuddyRemovals& removals_;
};
