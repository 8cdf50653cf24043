// The users page's search: Enter in its keyword box or its search button opens the
// user search dialog (users/search) with the keyword, which the page keeps until the
// dialog's window is gone. The page lists no results of its own yet, so every search
// of the page goes to that window.
#include "users/sub_user_view.h"

void CSubUserView::SearchInDialog() {
  CWnd* parent = GetParent();
  userSearch_.OpenOrSearch(searchRow_.SearchBox().GetText(), parent != nullptr ? parent->GetSafeHwnd() : GetSafeHwnd());
}

LRESULT CSubUserView::OnSearchRequest(WPARAM wParam, LPARAM) {
  if (reinterpret_cast<CUSearchTextInput*>(wParam) == &searchRow_.SearchBox()) SearchInDialog();
  return 0;
}

LRESULT CSubUserView::OnUserSearchClosed(WPARAM, LPARAM) {
  userSearch_.OnClosed();
  return 0;
}
