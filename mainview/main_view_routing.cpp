// The messages the main view passes on: to its pages, to the navigation bar and to
// the main window. A page that was never created is skipped. The lock page's answer
// (UM_UNLOCK_RESULT) is the lock mode's own (main_view_lock.cpp).
#include "common/messenger_mgr.h"
#include "common/text_convert.h"
#include "common/user_ids_and_names.h"
#include "mainview/main_view.h"
#include "mainview/main_view_messages.h"
#include "platform/window/owned_post.h"
#include "storage/store_messages.h"
#include "ui/skin/navi_tab.h"

// The users page reads only the kind; the chat page takes over the room id (a
// sign-in's "%ALL%" may still wait at logout: the post frees it then).
LRESULT CMainView::OnRoomListChanged(WPARAM wParam, LPARAM lParam) {
  std::unique_ptr<CString> roomId = qv::TakePosted<CString>(wParam);
  PostToPage(TabPageKind::Users, UM_ROOM_LIST_CHANGED, 0, lParam);
  if (CNaviTab* chat = PageOf(TabPageKind::Chat); chat != nullptr && chat->TabWindow() != 0)
    qv::PostOwned(chat->TabWindow(), UM_ROOM_LIST_CHANGED, std::move(roomId), lParam);
  return 0;
}

void CMainView::SearchChatRoomsWith(const CString& userId, const CString& userName) {
  qv::PostOwned(PageWindow(TabPageKind::Chat), UM_TAB_CHAT_PARTICIPANT,
                std::make_unique<UserIdsAndNames>(UserIdsAndNames{userId, userName}));
}

LRESULT CMainView::OnSearchRoomsWithUser(WPARAM wParam, LPARAM) {
  qv::PostOwned(PageWindow(TabPageKind::Chat), UM_TAB_CHAT_PARTICIPANT, qv::TakePosted<UserIdsAndNames>(wParam));
  return 0;
}

LRESULT CMainView::OnToNavigationBar(UINT message, WPARAM wParam, LPARAM lParam) {
  BuildWaitingBars();
  // The mark image's name goes on to the bar, or is freed when there is none.
  if (message == UM_TAB_MARK_IMAGE) {
    qv::PostOwnedInLParam(navigationBar_, message, wParam, qv::TakePosted<CString>(lParam));
    return 0;
  }
  if (navigationBar_ != 0) ::PostMessage(navigationBar_, message, wParam, lParam);
  return 0;
}

LRESULT CMainView::OnToMainWindowWithWParam(UINT message, WPARAM wParam, LPARAM) {
  const HWND main = CMessengerMgr::GetInstance().GetMainWnd();
  if (main != 0) ::PostMessage(main, message, wParam, 0);
  return 0;
}

LRESULT CMainView::OnToMainWindowPlain(UINT message, WPARAM, LPARAM) {
  const HWND main = CMessengerMgr::GetInstance().GetMainWnd();
  if (main != 0) ::PostMessage(main, message, 0, 0);
  return 0;
}

LRESULT CMainView::OnToUsersPage(UINT message, WPARAM wParam, LPARAM lParam) {
  PostToPage(TabPageKind::Users, message, wParam, lParam);
  return 0;
}

// Users to add to the buddy list go on to the users page; the post frees their record
// when there is no such page.
LRESULT CMainView::OnAddUsersToBuddyList(WPARAM wParam, LPARAM) {
  qv::PostOwned(PageWindow(TabPageKind::Users), UM_ADD_TO_BUDDY_LIST, qv::TakePosted<UserIdsAndNames>(wParam));
  return 0;
}

LRESULT CMainView::OnToEveryPage(UINT message, WPARAM, LPARAM) {
  for (CNaviTab* page : TabPages()) page->SendTabMessage(message, 0, 0);
  return 0;
}

LRESULT CMainView::OnShowUsersUnlessInFront(UINT, WPARAM, LPARAM) {
  if (currentPage_ == nullptr || currentPage_ != PageOf(TabPageKind::Users))
    ::PostMessage(GetSafeHwnd(), UM_SELECT_TAB, NAVI_USER, 0);
  return 0;
}

// The notes or, where the alarms have a page of their own, the alarm page comes to
// the front and is told to show its list.
LRESULT CMainView::OnShowNoticeList(UINT message, WPARAM, LPARAM) {
  const bool alarmPage = CMessengerMgr::GetInstance().UsesMainFunction(MAIN_FUNCTION_ALARM);
  const int id = alarmPage ? NAVI_ALARM : NAVI_MESSAGE;
  const TabPageKind kind = alarmPage ? TabPageKind::Alarm : TabPageKind::Note;
  HideAllPages();
  ShowPage(kind);
  BuildWaitingBars();
  if (navigationBar_ != 0) ::PostMessage(navigationBar_, UM_TAB_HIGHLIGHT, id, 0);
  PostToPage(kind, message, 0, 0);
  return 0;
}

LRESULT CMainView::OnToNotePage(UINT message, WPARAM, LPARAM) {
  PostToPage(TabPageKind::Note, message, 0, 0);
  return 0;
}

LRESULT CMainView::OnToChatPage(UINT message, WPARAM, LPARAM) {
  PostToPage(TabPageKind::Chat, message, 0, 0);
  return 0;
}

LRESULT CMainView::OnToWebPage(UINT message, WPARAM wParam, LPARAM) {
  PostToPage(TabPageKind::Web, message, wParam, 0);
  return 0;
}
