// The users page's answers to what its lists tell it: the split panes' user lists
// (and, with the same numbers, the result list and the trees themselves) report a
// plain selection, a user to open, a pick and an unpick. Texts are the page's to free;
// a split list's picks go on to the main trees it does not belong to.
#include "common/text_convert.h"
#include "net/window_post.h"
#include "org/tree_messages.h"
#include "users/sub_user_view.h"
#include "users/users_page_list_messages.h"

std::vector<CUTreeView*> CSubUserView::TreesBesideList(LPARAM listWindow) {
  const HWND sender = static_cast<HWND>(listWindow);
  const bool fromOrgList = orgSplit_.list && orgSplit_.list->GetSafeHwnd() == sender;
  const bool fromBuddyList = buddySplit_.list && buddySplit_.list->GetSafeHwnd() == sender;
  if (fromOrgList) return {groupTree_.get()};
  if (fromBuddyList) return {partTree_.get()};
  return {};
}

LRESULT CSubUserView::OnListRowSelected(WPARAM, LPARAM) { return 0; }

LRESULT CSubUserView::OnListUserOpen(WPARAM wParam, LPARAM lParam) {
  TakeHeapStringCopy(wParam);
  TakeHeapStringCopy(static_cast<quintptr>(lParam));
  return 0;
}

LRESULT CSubUserView::OnListUserPicked(WPARAM wParam, LPARAM lParam) {
  const CString picked = TakeHeapStringCopy(wParam);
  const CString id = picked.section(QLatin1Char('\t'), 0, 0);
  for (CUTreeView* tree : TreesBesideList(lParam)) {
    if (tree->GetSafeHwnd() == 0) continue;
    PostHeapTextPair(tree->GetSafeHwnd(), UM_SELECT_USER_ID, id, picked.section(QLatin1Char('\t'), 1));
  }
  return 0;
}

LRESULT CSubUserView::OnListUserUnpicked(WPARAM wParam, LPARAM lParam) {
  const CString id = TakeHeapStringCopy(wParam);
  for (CUTreeView* tree : TreesBesideList(lParam)) {
    if (tree->GetSafeHwnd() == 0) continue;
    PostHeapTextInWParamWithLParam(tree->GetSafeHwnd(), UM_UNSELECT_USER, id, lParam);
  }
  return 0;
}
