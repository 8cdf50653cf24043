#pragma once
// TreeSmallRequests: the small requests the tree's owner, the main window and the
// other trees send it. It owns those messages: the next buddy group id and a unique
// group name asked for, the online-first switch, a chat to open, the selection cleared
// or a user unselected or selected as another tree did, the tooltip hidden, and the
// tooltip's click that opens or closes the group under it. It changes the selection
// handed to it and acts on the rows through the tree.
#include "org/tree_selection.h"

class CUTreeView;

class TreeSmallRequests {
 public:
  TreeSmallRequests(CUTreeView& tree, TreeSelection& selection) : tree_(tree), selection_(selection) {}

  LRESULT OnQueryNextGroupId(WPARAM wParam, LPARAM lParam);
  LRESULT OnQueryUniqueGroupName(WPARAM wParam, LPARAM lParam);
  LRESULT OnSetOnlineFirst(WPARAM wParam, LPARAM lParam);
  LRESULT OnOpenChat(WPARAM wParam, LPARAM lParam);
  LRESULT OnClearSelectionRequest(WPARAM wParam, LPARAM lParam);
  LRESULT OnHideTreeTooltip(WPARAM wParam, LPARAM lParam);
  // Every record of the user goes, but only the first entry of the selected ids.
  LRESULT OnUnselectUser(WPARAM wParam, LPARAM lParam);
  LRESULT OnSelectUserId(WPARAM wParam, LPARAM lParam);
  LRESULT OnTooltipClick(WPARAM wParam, LPARAM lParam);

 private:
  CUTreeView& tree_;
  TreeSelection& selection_;
};
