// The users page's answers to what its lists tell it: the split panes' user lists
// (and, with the same numbers, the result list and the trees themselves) report a
// plain selection and a user to open, whose texts the page frees.
#include "common/text_convert.h"
#include "users/sub_user_view.h"
#include "users/users_page_list_messages.h"

LRESULT CSubUserView::OnListRowSelected(WPARAM, LPARAM) { return 0; }

LRESULT CSubUserView::OnListUserOpen(WPARAM wParam, LPARAM lParam) {
  TakeHeapStringCopy(wParam);
  TakeHeapStringCopy(static_cast<quintptr>(lParam));
  return 0;
}
