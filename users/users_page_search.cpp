// The users page's search sub-view: Enter in its keyword box opens the user search
// dialog (users/search), which the page keeps until the dialog's window is gone.
#include "users/sub_user_view.h"

LRESULT CSubUserView::OnSearchRequest(WPARAM wParam, LPARAM) {
  if (reinterpret_cast<CUSearchTextInput*>(wParam) != &searchRow_.SearchBox() || page_ != kResultsPage) return 0;
  CWnd* parent = GetParent();
  userSearch_.OpenOrSearch(searchRow_.SearchBox().GetText(), parent != nullptr ? parent->GetSafeHwnd() : GetSafeHwnd());
  return 0;
}

LRESULT CSubUserView::OnUserSearchClosed(WPARAM, LPARAM) {
  userSearch_.OnClosed();
  return 0;
}
