// The users page's answers to what its lists tell it: the split panes' user lists
// (and, with the same number, the result list) report a plain selection.
#include "users/sub_user_view.h"
#include "users/users_page_list_messages.h"

LRESULT CSubUserView::OnListRowSelected(WPARAM, LPARAM) { return 0; }
