#pragma once
// The users tab page the users-tab benchmarks drive: made at the main view's size in
// the bench's parent window and shown on one of its pages, as the main view shows it.
#include "page_bench_support.h"
#include "users/sub_user_view.h"

namespace benchsupport {

inline CSubUserView* ShownUsersPage(PageParent& parent, int pageKind) {
  CSubUserView* page = CreateUsersPage(&parent.window, CRect(0, 0, 480, 800), 2001);
  page->ShowWindow(SW_SHOW);
  page->ShowPage(pageKind, false);
  return page;
}

}  // namespace benchsupport
