/*
 * Creates the main view's window and routes its messages to the handlers. The message map sends
 * page, navigation bar and main window traffic to forwarding handlers, and gives lock, login,
 * counter and top bar events handlers of their own. CreateView makes the window first, then
 * publishes its handle, then runs the creation steps.
 */
#include "mainview/main_view.h"

#include "common/call_controller.h"
#include "common/window_handles.h"
#include "common/explorer_entries.h"
#include "common/session_state.h"
#include "login/gpki_register.h"
#include "mainview/lock_messages.h"
#include "mainview/main_view_messages.h"
#include "mainview/quick_menu_actions.h"
#include "net/net_messages.h"
#include "storage/store_messages.h"

// The QV_MSG_ENTRY lines mostly pass the message id along, because one handler can serve several
// messages: OnToNavigationBar, for example, forwards both the tab count and the mark image. The
// chatbot command is mapped as a range of one, since a range handler receives the command id and
// can share OnCounterCommand with the counter commands.
BEGIN_MESSAGE_MAP(CMainView, CUSkinView)
  ON_MESSAGE(UM_ROOM_LIST_CHANGED, &CMainView::OnRoomListChanged)
  ON_MESSAGE(UM_SELECT_TAB, &CMainView::OnSelectTabMessage)
  QV_MSG_ENTRY(UM_TAB_COUNT_MAINVIEW, return self->OnToNavigationBar(UM_TAB_COUNT_MAINVIEW, wParam, lParam);)
  QV_MSG_ENTRY(UM_TAB_MARK_IMAGE, return self->OnToNavigationBar(UM_TAB_MARK_IMAGE, wParam, lParam);)
  QV_MSG_ENTRY(UM_PASS_TEAM_TAB_PATH, return self->OnToMainWindowWithWParam(UM_PASS_TEAM_TAB_PATH, wParam, lParam);)
  QV_MSG_ENTRY(UM_PASS_QUERY_EMOTICON, return self->OnToMainWindowWithWParam(UM_PASS_QUERY_EMOTICON, wParam, lParam);)
  QV_MSG_ENTRY(UM_PASS_SHOW_EMOTICON, return self->OnToMainWindowPlain(UM_PASS_SHOW_EMOTICON, wParam, lParam);)
  QV_MSG_ENTRY(UM_PASS_CLOSE_EMOTICON, return self->OnToMainWindowPlain(UM_PASS_CLOSE_EMOTICON, wParam, lParam);)
  QV_MSG_ENTRY(UM_ADD_TO_BUDDY_LIST, return self->OnAddUsersToBuddyList(wParam, lParam);)
  QV_MSG_ENTRY(UM_PASS_TO_USERS_PAGE, return self->OnToUsersPage(UM_PASS_TO_USERS_PAGE, wParam, lParam);)
  QV_MSG_ENTRY(UM_PASS_TO_EVERY_PAGE, return self->OnToEveryPage(UM_PASS_TO_EVERY_PAGE, wParam, lParam);)
  QV_MSG_ENTRY(UM_SHOW_USERS_UNLESS_IN_FRONT, return self->OnShowUsersUnlessInFront(UM_SHOW_USERS_UNLESS_IN_FRONT, wParam, lParam);)
  QV_MSG_ENTRY(UM_SHOW_NOTICE_LIST, return self->OnShowNoticeList(UM_SHOW_NOTICE_LIST, wParam, lParam);)
  QV_MSG_ENTRY(UM_PASS_TO_NOTE_PAGE, return self->OnToNotePage(UM_PASS_TO_NOTE_PAGE, wParam, lParam);)
  QV_MSG_ENTRY(UM_PASS_TO_CHAT_PAGE, return self->OnToChatPage(UM_PASS_TO_CHAT_PAGE, wParam, lParam);)
  QV_MSG_ENTRY(UM_PASS_TO_WEB_PAGE, return self->OnToWebPage(UM_PASS_TO_WEB_PAGE, wParam, lParam);)
  ON_MESSAGE(UM_GROUPWARE_HOME, &CMainView::OnGroupwareHome)
  ON_MESSAGE(UM_EXTERNAL_COUNT, &CMainView::OnExternalCount)
  ON_COMMAND_RANGE(CMainView::kMailCounterCommand, CMainView::kCounterRefreshCommand, &CMainView::OnCounterCommand)
  ON_COMMAND_RANGE(CMainView::kChatbotCommand, CMainView::kChatbotCommand, &CMainView::OnCounterCommand)
  ON_MESSAGE(UM_UNLOCK, &CMainView::OnUnlock)
  ON_MESSAGE(UM_UNLOCK_RESULT, &CMainView::OnUnlockChecked)
  ON_WM_TIMER()
  ON_WM_SYSKEYDOWN()
  ON_WM_SIZE()
  ON_MESSAGE(UM_PROCESS_LOGIN_MAINVIEW, &CMainView::OnAfterLogin)
  ON_MESSAGE(UM_LOGIN_ACTION, &CMainView::OnLoginAction)
  ON_COMMAND(ID_MENU_GPKI_REGIST, &CMainView::OnGpkiRegisterCommand)
  ON_COMMAND_RANGE(ID_TOP_MENU, ID_TOP_CHATBOT, &CMainView::OnTopBarCommand)
  ON_MESSAGE(UM_USER_FILTER_STATE, &CMainView::OnUserFilterState)
  ON_MESSAGE(UM_FAVORITE_MENU, &CMainView::OnFavoriteMenu)
  ON_MESSAGE(UM_SEARCH_ROOMS_WITH_USER, &CMainView::OnSearchRoomsWithUser)
  ON_MESSAGE(CMainView::kBuildBarsMessage, &CMainView::OnBuildBars)
END_MESSAGE_MAP()

BOOL CMainView::CreateView(CWnd* parent, const RECT& rect, COLORREF backColour) {
  // A failure leaves before the handle is published, so no creation step runs without a window.
  if (!CUSkinView::CreateView(rect, parent, backColour, 1, TRUE)) return FALSE;
  // Published before the creation steps, so that code they run can already find the main view by
  // its handle.
  SetMainViewWindow(GetSafeHwnd());
  // The steps report nothing back here: the TRUE below speaks for the window itself.
  RunCreationSteps(parent);
  return TRUE;
}
