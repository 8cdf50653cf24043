// The users page's separate search window: with the site's separate-search-window
// switch a search opens the user search dialog (users/search) with the search box's
// keyword, which the page keeps until the dialog's window is gone.
#include "users/sub_user_view.h"

void CSubUserView::SearchInDialog() {
  CWnd* parent = GetParent();
  userSearch_.OpenOrSearch(searchRow_.SearchBox().GetText(), parent != nullptr ? parent->GetSafeHwnd() : GetSafeHwnd());
}

LRESULT CSubUserView::OnUserSearchClosed(WPARAM, LPARAM) {
  userSearch_.OnClosed();
  return 0;
}
