// The main view's set-up once a sign-in has succeeded: every page starts for the new
// user, the idle thresholds and the timers are set, the web tokens are asked for, the
// quick-menu bar and the attached windows come up, the site options apply, and the
// login module hears who signed in.
#include "common/broadcaster.h"
#include "common/idle_detector.h"
#include "common/messenger_mgr.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_code.h"
#include "common/site_profile_values.h"
#include "common/text_convert.h"
#include "common/window_handles.h"
#include "login/login_messages.h"
#include "login/login_module.h"
#include "mainview/main_view.h"
#include "mainview/token_requests.h"
#include "net/processor.h"
#include "net/session_config_values.h"
#include "net/signin_values.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"
#include "storage/db_emulator.h"
#include "storage/download_purge.h"
#include "storage/note_store_values.h"
#include "common/session_state.h"
#include "ui/skin/navi_tab.h"
#include "ui/skin/skin_frame_wnd.h"

namespace {

constexpr UINT kSignOnRenewalMs = 2 * 60 * 60 * 1000;


// The web banner the server set (kept in the per-user configuration) shows on the
// pages from the sign-in on, where the site uses banners.
void BroadcastStoredWebBanner() {
  if (ReadIniCached("CLIENT", "USE_BANNER", "Client.ini", "[H]N") != QLatin1String("Y")) return;
  const CString address = ReadConfigTable("BROWSER_SLOGAN");
  if (address.isEmpty()) return;
  SessionConfig().banner.store(1);
  GETSINGLE(CBroadCaster).SetWebBannerUrl(address);
}


// TOKEN_EXPIRATION seconds less one, in milliseconds; 0 when the lifetime is not a
// number above one second (no renewal: the request would repeat without pause).
UINT WebTokenRenewalMs(const CString& expiration) {
  bool number = false;
  const qint64 seconds = expiration.trimmed().toLongLong(&number);
  if (!number || seconds <= 1 || seconds > 0x7FFFFFFF / 1000) return 0;
  return static_cast<UINT>(seconds * 1000 - 1000);
}

void LoadCustomNicknamesOfUser() {
  ClearCustomNicknames();
  CStringTable rows;
  if (CDBEmulator::GetInstance().SelectCustomNicknames(rows)) LoadCustomNicknames(rows);
}

}  // namespace

LRESULT CMainView::OnAfterLogin(WPARAM wParam, LPARAM) {
  SetSignedInFlag(true);
  StartPagesForUser();
  SetMyStatus(STATUS_ONLINE);
  ApplyIdleThresholds();
  StartSessionTimers();
  RequestCoEditToken();
  StartWebTokenRenewal();
  ShowQuickMenuAndAttachedWindows();
  TellPagesTheViewIsShown();
  ApplySiteOptionsAfterLogin(wParam != 0);
  SendBadgeTotal();
  const int bits = CMessengerMgr::GetInstance().GetMainFunctionBits();
  if (bits & MAIN_FUNCTION_VIDEO) PostToPage(TabPageKind::Video, UM_TAB_VIDEO_START_SYNC, 0, 0);
  if (bits & MAIN_FUNCTION_ALARM) PostToPage(TabPageKind::Alarm, UM_TAB_REFRESH_CURRENT_LIST, 0, 0);
  ShowFirstTabUnlessChosen();
  SelectBuddyListForFcFmUsers();
  if (loginView_ != 0) ::PostMessage(loginView_, UM_CREATE_USER_TOKEN, 0, 0);
  ++afterLoginRuns_;
  BroadcastStoredWebBanner();
  // From here on, toasts may show and new chat lines may raise them.
  GETSINGLE(CMessengerMgr).SetNotificationsReady(true);
  return 0;
}

void CMainView::StartPagesForUser() {
  PostToPage(TabPageKind::Users, UM_TAB_USERS_AFTER_LOGIN, 0, 0);
  PostToPage(TabPageKind::Note, UM_TAB_REFRESH_CURRENT_LIST, 0, 0);
  PostToPage(TabPageKind::Chat, UM_TAB_CHAT_RELOAD, 0, 0);
  if (CMessengerMgr::GetInstance().UsesMainFunction(MAIN_FUNCTION_CLOUD))
    PostToPage(TabPageKind::Cloud, UM_TAB_CLOUD_AFTER_LOGIN, 0, 0);
  PostToPage(TabPageKind::More, UM_TAB_MORE_AFTER_LOGIN, 0, 0);
}

void CMainView::StartSessionTimers() {
  StartViewTimer(kIdleTimerId, 1000);
  if (site69SignOn_ != nullptr)
    StartViewTimer(kSignOnRenewalTimerId, kSignOnRenewalMs);
}

void CMainView::RequestCoEditToken() {
  const CString address = ReadConfigTable("VELDANE_ACCESS_TOKEN_URL");
  if (!address.isEmpty()) StartTokenRequest(address, ReadConfigTable("VELDANE_TOKEN"), GetSafeHwnd());
}

void CMainView::StartWebTokenRenewal() {
  const CString address = ReadConfigTable("TOKEN_REQUEST_URL");
  if (address.isEmpty()) return;
  const UINT interval = WebTokenRenewalMs(ReadConfigTable("TOKEN_EXPIRATION"));
  if (interval != 0) StartViewTimer(kWebTokenTimerId, interval);
  StartTokenRequest(address, CString(), GetSafeHwnd());
}

void CMainView::ShowQuickMenuBar(bool show) {
  if (bars_.showQuickMenuBar && bars_.quickMenuBarReady && bars_.quickMenuBarReady()) bars_.showQuickMenuBar(show);
}

void CMainView::ApplyQuickMenuStartState(bool lockModeFlag) {
  if (!bars_.quickMenuBarReady || !bars_.quickMenuBarReady()) return;
  const bool open = !(IsSite11Edition() && lockModeFlag) &&
                    ReadIniCached("CLIENT", "SHOW_QUICKMENU", "Client.ini", "N") == QLatin1String("Y");
  if (open) {
    ShowQuickMenuBar(true);
  } else if (bars_.collapseQuickMenuBar) {
    bars_.collapseQuickMenuBar();
  }
}

void CMainView::ShowQuickMenuAndAttachedWindows() {
  CWnd* main = GetParent();
  auto* frame = dynamic_cast<CUSkinFrameWnd*>(main);
  const auto showWithMainWindow = [this, frame] {
    if (ReadIniCached("CLIENT", "SHOW_QUICKMENU", "Client.ini", "N") == QLatin1String("Y")) ShowQuickMenuBar(true);
    if (frame != nullptr) frame->ShowAttachedWindows(TRUE);
  };
  if (main != nullptr && main->IsWindowVisible()) showWithMainWindow();
  if (!GetLaunchLoginId().isEmpty() && !GetLaunchLoginKey().isEmpty()) {
    showWithMainWindow();
    if (main != nullptr) main->ShowWindow(SW_SHOW);
  }
}

void CMainView::TellPagesTheViewIsShown() {
  PostToPage(TabPageKind::Chat, UM_TAB_CHAT_LEFT, 1, 0);
  if (GetMessageVersion() == 1) {
    const HWND note = PageWindow(TabPageKind::Note);
    if (note != 0) qv::PostOwned(note, UM_NOTE_TAB_SEARCH_SENDER, std::make_unique<UserIdsAndNames>());
  }
  ::PostMessage(GetSafeHwnd(), UM_LOGIN_ACTION, 0, 0);
  if (currentPage_ != nullptr && currentPage_->TabWindow() != 0)
    ::PostMessage(currentPage_->TabWindow(), UM_TAB_MAIN_SHOWN, 1, 0);
}

void CMainView::ApplySiteOptionsAfterLogin(bool lockModeFlag) {
  const SiteProfileValues profile = qv::SiteProfile().Get();
  if (IsSite11Edition() && lockModeFlag) {
    ShowQuickMenuBar(false);
    Invalidate();
  }
  if (profile.customNicknames != 0) LoadCustomNicknamesOfUser();
  PurgeOldDownloadedFiles(CDBEmulator::GetInstance());
  if ((profile.homeLink == 0 || IsSite11Edition()) && bars_.showLogoButton) bars_.showLogoButton(false);
  if (profile.logoutSummary != 0) CDBEmulator::GetInstance().ShowLogoutSummary();
  if (profile.siteFamily == QLatin1String("SITE22")) {
    const HWND webPage = GetGroupwareWebViewWindow();
    if (webPage != 0) ::PostMessage(webPage, UM_WEB_PAGE_SIGNED_IN, 0, 0);
  }
}

void CMainView::SendBadgeTotal() {
  if (!IsMobilePushCountOn()) return;
  const int unread = CDBEmulator::GetInstance().CountAllUnread();
  CProcessor::GetInstance().RequestBadgeTotalCount(CString::number(unread));
}

// The logout reset left no page in front; the signed-in user starts on the first tab
// that the navigation bar would choose, at once, so that the step after it may still
// choose another.
void CMainView::ShowFirstTabUnlessChosen() {
  BuildWaitingBars();
  if (currentNavigationId_ != 0 || navigationView_.m_hWnd == 0) return;
  const int command = navigationView_.Bar().InitialTabCommand(CMessengerMgr::GetInstance().FirstTab());
  if (command != 0) OnSelectTab(command, 0);
}

void CMainView::SelectBuddyListForFcFmUsers() {
  const CMessengerMgr& manager = CMessengerMgr::GetInstance();
  if (manager.FirstTab() != QLatin1String("TAB_ORGANIZATION") || !manager.UsesMainFunction(MAIN_FUNCTION_USER)) return;
  if (IsMyUserClassFcOrFm()) OnSelectTab(NAVI_USER, 0);
}

// The module may keep both texts: they are handed over and never freed here.
LRESULT CMainView::OnLoginAction(WPARAM, LPARAM) {
  if (loginAction_ == nullptr) return 0;
  const User* own = CDBEmulator::GetInstance().FindUserInMap(GetMyUserId());
  if (own == nullptr) return 0;
  loginAction_(NewHeapStringCopy(own->id), NewHeapStringCopy(own->partId));
  return 0;
}
