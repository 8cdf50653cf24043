// CSubUserView: the agency groups the server sends the page go on to the pickers'
// agency trees, which the pickers link while their agency tab is open.
#include <algorithm>

#include "org/tree_messages.h"
#include "users/sub_user_view.h"

void CSubUserView::LinkAgencyTree(CUTreeCtrl* tree) {
  if (tree != nullptr && std::find(agencyTrees_.begin(), agencyTrees_.end(), tree) == agencyTrees_.end())
    agencyTrees_.push_back(tree);
}

void CSubUserView::UnlinkAgencyTree(CUTreeCtrl* tree) {
  agencyTrees_.erase(std::remove(agencyTrees_.begin(), agencyTrees_.end(), tree), agencyTrees_.end());
}

// The directory's records, read by each tree while handled.
LRESULT CSubUserView::OnAgencyGroup(WPARAM wParam, LPARAM) {
  for (CUTreeCtrl* tree : agencyTrees_) {
    tree->SendMessage(UM_TREE_PART_ADDED, wParam, 0);
    tree->RequestRedraw(FALSE);
  }
  return 0;
}

LRESULT CSubUserView::OnAgencyMember(WPARAM wParam, LPARAM) {
  for (CUTreeCtrl* tree : agencyTrees_) {
    tree->SendMessage(UM_TREE_USER_ADDED, wParam, 0);
    tree->RequestRedraw(FALSE);
  }
  return 0;
}
