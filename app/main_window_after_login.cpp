// The main window after the server's configuration has ended: the start-up checks,
// the placement for the main view, the switch of views, the programs started with
// the session, and the two account checks that can be asked for later.
#include "common/explorer_entries.h"
#include "common/launch_values.h"
#include "app/main_window.h"
#include "common/main_window_messages.h"
#include "common/messenger_mgr.h"
#include "common/screen_geometry.h"
#include "common/screen_reader.h"
#include "common/server_addresses.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/shared_helpers.h"
#include "common/site_profile_values.h"
#include "common/text_resources.h"
#include "common/user_folders.h"
#include "common/users_page_messages.h"
#include "common/virtual_screen_clamp.h"
#include "login/accept_dialog.h"
#include "login/change_password_dialog.h"
#include "login/second_factor_dialog.h"
#include "net/net_messages.h"
#include "net/processor.h"
#include "net/tls_request_channel.h"
#include "platform/process.h"
#include "platform/window/owned_post.h"
#include "platform/window/shell.h"
#include "platform/window/window_api.h"
#include "storage/note_store_values.h"
#include "ui/skin/navi_tab.h"
#include "login/initial_password.h"

namespace {

constexpr int kMinMainWidth = 320;
constexpr int kMinMainHeight = 450;
// The main window's size for this run: the built-in one until a placement changes it.
int g_mainWidth = 400;
int g_mainHeight = 700;

// Programs named by the settings are started from their argument lists: the user id
// fills <USER_ID> after the split, so no id can add arguments of its own.
void StartConfiguredProgram(const CString& program, const CString& arguments) {
  CStringArray list = arguments.split(' ', Qt::SkipEmptyParts);
  for (CString& argument : list) argument.replace("<USER_ID>", GetMyUserId());
  const int slash = std::max(program.lastIndexOf('/'), program.lastIndexOf('\\'));
  const CString folder = slash >= 0 ? program.left(slash) : CString();
  qv::StartProgram(program, list, folder);
}

}  // namespace

CRect CMainWindow::MainWindowPlacement(const CString& lastPos, const CRect& current, int* width, int* height) {
  const CStringArray pieces = lastPos.isEmpty() ? CStringArray() : lastPos.split(',');
  if (pieces.size() > 3) {
    *width = pieces[2].toInt() - pieces[0].toInt();
    *height = pieces[3].toInt() - pieces[1].toInt();
  }
  *width = std::max(*width, kMinMainWidth);
  *height = std::max(*height, kMinMainHeight);
  RECT rect = current;
  if (pieces.size() >= 2) {
    rect.left = pieces[0].toInt();
    rect.top = pieces[1].toInt();
  }
  rect.right = rect.left + *width;
  rect.bottom = rect.top + *height;
  if (pieces.size() >= 2) ClampRectToVirtualScreen(&rect);
  RECT screen{};
  GetTaskbarAwareScreenRect(&screen, true);
  int left = rect.left;
  int top = rect.top;
  if (left + *width > screen.right) left = screen.right - *width;
  if (top + *height > screen.bottom) top = screen.bottom - *height;
  if (pieces.size() < 2) left = current.right - *width;
  return CRect(left, top, left + *width, top + *height);
}

LRESULT CMainWindow::OnLoggedIn(WPARAM, LPARAM) {
  SetMinTrackSize(kMinMainWidth, kMinMainHeight);
  StartAfterLogin();
  qv::SpeakFormat("%s", QStringLiteral(u"로그인 되었습니다."));
  return 0;
}

void CMainWindow::PlaceForMainView() {
  if (!qv::SiteProfile().Get(&SiteProfileValues::restoreLastPos)) return;
  CRect current;
  GetWindowRect(&current);
  const CRect placed = MainWindowPlacement(ReadConfigTable("LASTPOS"), current, &g_mainWidth, &g_mainHeight);
  MoveWindow(placed.left, placed.top, placed.Width(), placed.Height());
}

void CMainWindow::StartAfterLogin() {
  if (ReadSetting("LOGINVIEW", "USE_CHANGE_PWD_CHECK", "Client.ini", "N") == "Y" &&
      GetLoginPassword() == ConfiguredInitialPassword()) {
    loginView_.PostMessage(UM_CHANGE_PASSWORD_FIRST);
    return;
  }
  CProcessor::GetInstance().MarkPostLoginStarted();
  if (ExplorerEntriesWanted()) RegisterExplorerMenuEntries();
  SetMainViewShownFlag(true);
  if (qv::SiteProfile().Get(&SiteProfileValues::autoUpdateCheck)) updateChecks_.StartAutomatic(m_hWnd);
  bool portOk = false;
  const int callLogPort = ReadConfigTable("CALLLOG_PORT").toInt(&portOk);
  SetTlsChannelAddress(ReadConfigTable("CALLLOG_IP"), portOk ? callLogPort : 0);
  PlaceForMainView();
  SetCaptionHeight(35);
  SendMessage(UM_SWITCH_VIEW, 1, 0);
  KeepInVirtualScreen();
  mainView_.PostMessage(UM_PROCESS_LOGIN_MAINVIEW, CMessengerMgr::GetInstance().IsLockMode() ? 1 : 0, 0);
  if (qv::SiteProfile().Get(&SiteProfileValues::requestPositionList)) CProcessor::GetInstance().RequestPositionList();
  mainView_.ApplyQuickMenuStartState(CMessengerMgr::GetInstance().IsLockMode());
  if (ReadIniCached("MESSAGE", "USE_RESERVED_MESSAGE", "Client.ini", "N") == "Y" || GetMessageVersion() == 1) {
    SetTimer(kReservedNoteTimer, 1000);
  }
  if (IsPasswordChangeRequired()) RunChangePasswordDialog(this, 1);
  if (ReadSetting("CLIENT", "USE_STICKVO", "Client.ini", "N") == "Y") LaunchStickyNotes();
  const CString program = ReadSetting("MAINVIEW", "EXECUTE_PROGRAM", "Client.ini", CString());
  if (!program.isEmpty()) StartConfiguredProgram(program, ReadSetting("MAINVIEW", "EXECUTE_PROGRAM_ARG", "Client.ini", CString()));
}

// The older sticky-note program gets the file server, its port and the user as
// arguments of its own, never through a shell line.
void CMainWindow::LaunchStickyNotes() {
  if (FindWindow(CString(), "Stickvo") != 0) return;
  const ServerAddresses addresses = qv::GetServerAddresses();
  qv::StartProgram(GetProgramFolder() + "Stickvo", {addresses.proxyHost, QString::number(addresses.proxyPort), GetMyUserId()},
                   GetProgramFolder());
  SetTimer(kStickyForegroundTimer, 2000);
}

void CMainWindow::CloseStickyNotes() {
  if (HWND notes = FindWindow(CString(), "Stickvo")) ::SendMessage(notes, 0x1929, 0, 0);
}

LRESULT CMainWindow::OnCheckAccount(WPARAM, LPARAM) {
  if (ReadSetting("CLIENT", "USE_ACCEPT_INFO", "Client.ini", "N") != "Y") return 0;
  const CStringArray fields = GetMyNameRecord().split('#');
  if (fields.size() < 19) return 0;
  if (fields[18] == "0") {
    PostMessage(UM_SHOW_CONSENT);
    return 0;
  }
  if (GetLoginPassword() == ConfiguredInitialPassword()) PostMessage(UM_PASSWORD_PROMPT, 0, 0);
  return 0;
}

LRESULT CMainWindow::OnShowConsent(WPARAM, LPARAM) {
  CString title = QStringLiteral(u"[APPNAME] 개인정보 수집이용 동의 ");
  title.replace("[APPNAME]", AppName());
  if (HWND open = FindWindow(CString(), title)) {
    ::SetForegroundWindow(open);
    return 0;
  }
  CAcceptDialog dialog(this, title, CString());
  dialog.DoModal();
  return 0;
}

LRESULT CMainWindow::OnPasswordPrompt(WPARAM wParam, LPARAM) {
  if (wParam != 0) ::PostMessage(static_cast<HWND>(wParam), WM_CLOSE, 0, 0);
  RunChangePasswordDialog(this, 0);
  return 0;
}

LRESULT CMainWindow::OnStartSecondFactor(WPARAM wParam, LPARAM) {
  const CString userId = qv::TakePostedValue<CString>(wParam);
  if (!socket_.IsConnected()) return 0;
  RunSecondFactor(this, loginView_.m_hWnd, userId);
  return 0;
}
