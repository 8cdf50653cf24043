// The main window's requests that only pass on to the main view and its pages: the
// team tab, the users tab, the chat tab's reload and the login view's id list. A
// page that is not there is skipped; a heap parameter of a request that cannot go
// is freed.
#include "app/main_window.h"
#include "chat/rooms/sub_talk_view.h"
#include "chat/window/talk_window.h"
#include "common/main_window_messages.h"
#include "common/text_convert.h"
#include "common/window_handles.h"
#include "login/login_messages.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"
#include "org/tree_messages.h"
#include "storage/server_database_messages.h"
#include "storage/store_deletes.h"
#include "ui/skin/navi_tab.h"

namespace {

constexpr LPARAM kTeamTabEmoticon = 1;

}  // namespace

LRESULT CMainWindow::OnTeamTabPath(WPARAM wParam, LPARAM) {
  const CString path = qv::TakePostedValue<CString>(wParam);
  CNaviTab* teamTab = mainView_.PageOf(TabPageKind::TeamTalk);
  if (teamTab == nullptr) return 0;
  qv::PostOwned(teamTab->TabWindow(), UM_TEAM_TAB_SEND_EMOTICON, std::make_unique<CString>(EmoticonTokenOfPath(path)),
                kTeamTabEmoticon);
  return 0;
}

LRESULT CMainWindow::OnForwardToTeamTab(WPARAM wParam, LPARAM) {
  PostTabMessage(mainView_.PageOf(TabPageKind::TeamTalk), UM_FORWARD_TEAM_1669, wParam, 0);
  return 0;
}

LRESULT CMainWindow::OnForwardToUsersTab(WPARAM wParam, LPARAM) {
  mainView_.PostToUsersPage(UM_FORWARD_USERS_1650, wParam, 0);
  return 0;
}

LRESULT CMainWindow::OnUserSearchClosed(WPARAM, LPARAM) {
  if (const HWND usersTab = GetUsersTabWindow()) ::PostMessage(usersTab, UM_USER_SEARCH_CLOSED, 0, 0);
  return 0;
}

// The main view's own handlers take these: +1032 and +898 with wParam only, +376 bare,
// +147 whole.
LRESULT CMainWindow::OnPassOnToMainView(WPARAM wParam, LPARAM lParam) {
  const MSG* current = GetCurrentMessage();
  const UINT message = current != nullptr ? current->message : 0;
  if (mainView_.m_hWnd == 0) return 0;
  if (message == UM_FORWARD_1171) {
    mainView_.PostMessage(message, wParam, lParam);
  } else if (message == UM_SET_ONLINE_FIRST) {
    mainView_.PostMessage(message, wParam, 0);
  } else if (message == UM_RELOAD_ROOMS || message == UM_FORWARD_1400) {
    mainView_.PostMessage(message, 0, 0);
  }
  return 0;
}

LRESULT CMainWindow::OnReloadLoginIdList(WPARAM, LPARAM) {
  if (loginView_.m_hWnd != 0) loginView_.PostMessage(UM_RELOAD_LOGIN_ID_LIST, 0, 0);
  return 0;
}

// The server database's rooms were synchronised: the chat tab reads every room again.
LRESULT CMainWindow::OnReloadRoomTab(WPARAM, LPARAM) {
  auto* chatTab = dynamic_cast<CSubTalkView*>(mainView_.PageOf(TabPageKind::Chat));
  if (chatTab == nullptr || chatTab->m_hWnd == 0) return 0;
  chatTab->RequestReload();
  chatTab->Invalidate();
  return 0;
}
