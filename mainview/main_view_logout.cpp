// The main view's part of a logout, and the small services it offers the main window:
// the selection another program asks for, the spoken unread counts, the stepping of
// the navigation selection, the show and hide notices and the lists' first reload.
#include "common/call_controller.h"
#include "common/call_reservations.h"
#include "common/close_all_windows.h"
#include "common/debug_log.h"
#include "common/explorer_entries.h"
#include "common/messenger_mgr.h"
#include "common/once_per_login.h"
#include "common/screen_reader.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_code.h"
#include "common/site_profile_values.h"
#include "common/text_resources.h"
#include "common/web_tokens.h"
#include "common/window_factory.h"
#include "common/window_handles.h"
#include "login/login_view.h"
#include "mainview/main_view.h"
#include "mainview/navigation_button.h"
#include "mainview/tab_page_interfaces.h"
#include "net/session_config_values.h"
#include "net/signin_values.h"
#include "platform/window/window_api.h"
#include "ui/skin/navi_tab.h"
#include "ui/skin/skin_frame_wnd.h"

namespace {

constexpr UINT kTeamListCommands[] = {1010, 1013};


CString ApplicationName() {
  return ReadInstalledClientIni("CLIENT", "APP_NAME", IsSite11Edition() ? QStringLiteral("Zelmora") : QStringLiteral("Quorvex7"));
}

void CloseWindowTitled(const CString& title) {
  if (const HWND window = FindWindow(CString(), title)) ::PostMessage(window, WM_CLOSE, 0, 0);
}

// The consent dialog, the password change and the employee search belong to the
// session that ends.
void CloseSessionDialogs() {
  CString consent = QStringLiteral(u"[APPNAME] 개인정보 수집이용 동의 ");
  consent.replace("[APPNAME]", ApplicationName());
  CloseWindowTitled(consent);
  CloseWindowTitled(CResourceMgr::GetInstance().GetString("ST_CHANGE_PASSWORD", QStringLiteral(u"비밀번호 변경")));
  CloseWindowTitled(QStringLiteral(u"직원 검색"));
}

}  // namespace

bool LaunchPairClearedAtLogout(const CString& id, const CString& key) {
  return !key.isEmpty() && (!id.isEmpty() || key == QString(QChar(0x0008)));
}

void CMainView::ResetForLogout() {
  DebugLog("Logout !\n");
  ClearCallReservations();
  quickMenuState_ = 0;
  SessionConfig().vpn.store(0);
  if (CNaviTab* users = PageOf(TabPageKind::Users)) {
    if (auto* operations = dynamic_cast<CUsersPageOperations*>(users)) operations->ClearSearchText();
  }
  OnSelectTab(GetTabCommandId(ReadSetting("TAB", "TAB_FIRST", "Tab.ini", CString())), 0);
  RecomputeListsLoaded();
  if (IsSignedInFlag() && LaunchPairClearedAtLogout(GetLaunchLoginId(), GetLaunchLoginKey()))
    SetLaunchLoginPair(CString(), CString());
  // Signed out, the user is absent: another program's presence question and a new
  // tray icon must not find the last session's status or name. The id and password
  // stay: waking from sleep signs the same account in again with them.
  SetMyStatus(0);
  SetMyName(CString());
  SetMyPosition(CString());
  if (auto* frame = dynamic_cast<CUSkinFrameWnd*>(CWnd::FromHandle(GETSINGLE(CMessengerMgr).GetMainWnd())))
    frame->ShowAttachedWindows(FALSE);
  StopIdleWatch();
  StopViewTimer(kSignOnRenewalTimerId);
  StopViewTimer(kWebTokenTimerId);
  ResetPagesForLogout();
  StopCallController();
  CloseAllWindows(true);
  if (lockMode_) SetLockMode(false);
  ShowQuickMenuBar(false);
  RemoveExplorerMenuEntries();
  CloseSessionDialogs();
  if (restoreLoginFields_) restoreLoginFields_();
  if (currentPage_ != nullptr) ::PostMessage(currentPage_->TabWindow(), UM_TAB_MAIN_SHOWN, 0, 0);
  if (IsSite11Edition()) ResetTeamPageForLogout();
  if (auto* login = dynamic_cast<CLoginView*>(CWnd::FromHandle(loginView_))) login->EnableLoginForm(true);
  SetWebAccessToken(CString());
  SetCoEditAccessToken(CString());
  SetSecondFactorRequired(true);
  afterLoginRuns_ = 0;
  ResetOncePerLogin();
}

// Every page drops what it showed of the user; the pages of functions the user does
// not have are not told.
void CMainView::ResetPagesForLogout() {
  const int bits = CMessengerMgr::GetInstance().GetMainFunctionBits();
  PostToPage(TabPageKind::Chat, UM_PAGE_RESET, 0, 0);
  PostToPage(TabPageKind::Chat, UM_CHAT_PAGE_LOGOUT, 0, 0);
  PostToPage(TabPageKind::Users, UM_PAGE_RESET, 0, 0);
  PostToPage(TabPageKind::Note, UM_PAGE_RESET, 0, 0);
  if (bits & MAIN_FUNCTION_ALARM) PostToPage(TabPageKind::Alarm, UM_PAGE_RESET, 0, 0);
  if (bits & MAIN_FUNCTION_VIDEO) PostToPage(TabPageKind::Video, UM_PAGE_RESET, 0, 0);
  if (bits & MAIN_FUNCTION_CLOUD) PostToPage(TabPageKind::Cloud, UM_PAGE_RESET, 0, 0);
  PostToPage(TabPageKind::More, UM_PAGE_RESET, 0, 0);
  if (bits & MAIN_FUNCTION_CONFERENCE) {
    PostToPage(TabPageKind::Conference, UM_PAGE_RESET, 0, 0);
    if (auto* conference = dynamic_cast<CSubConferenceInterface*>(PageOf(TabPageKind::Conference)))
      conference->ResetRoomList();
  }
}

void CMainView::ResetTeamPageForLogout() {
  if (CNaviTab* team = PageOf(TabPageKind::TeamTalk)) {
    for (UINT command : kTeamListCommands) ::PostMessage(team->TabWindow(), WM_COMMAND, command, 0);
  }
  if (const HWND main = GETSINGLE(CMessengerMgr).GetMainWnd()) ::PostMessage(main, UM_TEAM_LISTS_RESET, 0, 0);
}

void CMainView::ResetUserPages() {
  PostToPage(TabPageKind::Users, UM_PAGE_RESET, 0, 0);
  if (CMessengerMgr::GetInstance().UsesMainFunction(MAIN_FUNCTION_CLOUD)) PostToPage(TabPageKind::Cloud, UM_PAGE_RESET, 0, 0);
  PostToPage(TabPageKind::Chat, UM_PAGE_RESET, 0, 0);
}

void CMainView::CollectCheckedUsers(CStringArray& departmentIds, CStringArray& departmentNames, CStringArray& userIds,
                                    CStringArray& userNames) {
  departmentIds.clear();
  departmentNames.clear();
  userIds.clear();
  userNames.clear();
  CNaviTab* users = PageOf(TabPageKind::Users);
  if (users == nullptr || !::IsWindowVisible(users->TabWindow())) return;
  if (auto* operations = dynamic_cast<CUsersPageOperations*>(users))
    operations->CollectSelectedEntries(departmentIds, departmentNames, userIds, userNames);
}

CString UnreadSummaryText(const std::vector<std::pair<CString, int>>& counters) {
  CString text = QStringLiteral(u"읽지않은 메시지 정보입니다.\n");
  bool any = false;
  for (const auto& [caption, count] : counters) {
    if (count < 1) continue;
    text += QString::asprintf("%s : %d", caption.toUtf8().constData(), count) + QStringLiteral(u"개\n");
    any = true;
  }
  return any ? text : QStringLiteral(u"읽지 않은 메시지가 없습니다.");
}

void CMainView::SpeakUnreadSummary() {
  std::vector<std::pair<CString, int>> counters;
  for (const CUNavigationButton* button : NavigationView().Bar().Buttons()) {
    if (button != nullptr) counters.emplace_back(button->GetCaption(), button->GetCount());
  }
  qv::SpeakText(UnreadSummaryText(counters));
}

void CMainView::StepNavigation(bool forward) { NavigationView().StepSelection(forward); }

void CMainView::NotifyShown(bool shown) {
  if (!IsSignedInFlag() || currentPage_ == nullptr) return;
  ::PostMessage(currentPage_->TabWindow(), UM_TAB_MAIN_SHOWN, shown ? 1 : 0, 0);
}

void CMainView::RepaintMorePage() {
  if (currentPage_ != nullptr && currentPage_ == PageOf(TabPageKind::More)) if (CWnd* page = CWnd::FromHandle(currentPage_->TabWindow())) page->Invalidate(TRUE);
}

void CMainView::ReloadNoteListsOnce() {
  if (GETSINGLE(CUWindowFactory).GetNoteGeneration() != 2 || listsLoaded_ != 0) return;
  listsLoaded_ = 1;
  if (CMessengerMgr::GetInstance().UsesMainFunction(MAIN_FUNCTION_ALARM)) {
    if (auto* alarm = dynamic_cast<CSubAlarmInterface*>(PageOf(TabPageKind::Alarm))) alarm->ReloadAllLists();
  }
  if (auto* notes = dynamic_cast<CSubMessageInterface*>(PageOf(TabPageKind::Note))) notes->ReloadAllLists();
}
