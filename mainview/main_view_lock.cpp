// Lock mode of the main view, the idle watch that turns the user away and back and
// locks the view when the user has been gone long enough, and the renewals of the
// single sign-on and of the web token.
#include <algorithm>
#include <vector>

#include "common/idle_detector.h"
#include "common/messenger_mgr.h"
#include "common/open_window_list.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_profile_values.h"
#include "common/web_tokens.h"
#include "common/window_factory.h"
#include "login/login_module.h"
#include "common/window_handles.h"
#include "mainview/lock_messages.h"
#include "mainview/lock_view.h"
#include "mainview/main_view.h"
#include "mainview/token_requests.h"
#include "ui/skin/navi_tab.h"
#include "net/processor.h"
#include "platform/window/modal.h"
#include "platform/window/window_api.h"

namespace {

bool LockAllowed() { return ReadSetting("CLIENT", "NOT_USE_LOCK", "Client.ini", "N") == "N"; }
bool LockViewInQuickMenu() { return ReadSetting("MENU", "USE_LOCKVIEW", "QuickMenu.ini", "N") == "Y"; }

std::int64_t MinutesSetting(const char* key, int emptyValue) {
  const CString text = ReadSetting("BASE", key, CString(), CString());
  if (text.isEmpty()) return emptyValue;
  return text.toLongLong();
}

}  // namespace

CMainView::CMainView() = default;

CMainView::~CMainView() {
  if (GetMainViewWindow() == GetSafeHwnd()) SetMainViewWindow(0);
  if (lockPage_ != nullptr && lockPage_->m_hWnd != 0) lockPage_->DestroyWindow();
  for (std::unique_ptr<CNaviTab>& page : ownedPages_) {
    if (page != nullptr && page->TabWindow() != 0) ::DestroyWindow(page->TabWindow());
  }
}

void CMainView::EnsureLockPage() {
  if (lockPage_ != nullptr) return;
  CRect client;
  GetClientRect(&client);
  lockPage_.reset(CreateLockView(this, client));
}

// The second generation covers the top and navigation bars as well; the first
// covers the page area only.
CRect CMainView::LockPageArea() const {
  if (GETSINGLE(CUWindowFactory).GetVariant(WindowKind::LockPage) != 2) return PageArea();
  CRect client;
  GetClientRect(&client);
  return client;
}

void CMainView::SetLockMode(bool on) {
  lockMode_ = on;
  CMessengerMgr::GetInstance().SetLockMode(on);
  const bool site11 = qv::SiteProfile().Get(&SiteProfileValues::isSite11) != 0;
  if (on) {
    if (site11 && bars_.showNavigationBar) bars_.showNavigationBar(false);
    ShowLockPage();
    HideAllFrameWindows();
  } else {
    if (site11 && bars_.showNavigationBar) bars_.showNavigationBar(true);
    if (lockPage_ != nullptr) lockPage_->ShowTab(SW_HIDE);
    if (currentPage_ == lockPage_.get()) currentPage_ = nullptr;
    ::PostMessage(GetSafeHwnd(), UM_SELECT_TAB, static_cast<WPARAM>(currentNavigationId_), 0);
    if (!LockViewInQuickMenu()) ShowQuickMenuBar(true);
    ShowAllFrameWindows();
  }
  if (site11 && bars_.dimWindowButtons) bars_.dimWindowButtons(on);
}

void CMainView::ShowLockPage() {
  HideAllPages();
  if (!LockViewInQuickMenu() && bars_.showQuickMenuBar && bars_.quickMenuBarReady && bars_.quickMenuBarReady())
    bars_.showQuickMenuBar(false);
  EnsureLockPage();
  if (lockPage_ == nullptr) return;
  lockPage_->MoveTab(LockPageArea(), TRUE);
  lockPage_->ShowTab(SW_SHOW);
  lockPage_->BringWindowToTop();
  currentPage_ = lockPage_.get();
}

LRESULT CMainView::OnUnlock(WPARAM, LPARAM) {
  SetLockMode(false);
  return 0;
}

LRESULT CMainView::OnUnlockChecked(WPARAM wParam, LPARAM) {
  if (lockPage_ != nullptr) lockPage_->OnUnlockChecked(wParam != 0);
  return 0;
}

void CMainView::OnSize(UINT type, int cx, int cy) {
  CUSkinView::OnSize(type, cx, cy);
  if (lockPage_ != nullptr && lockMode_ && (cx != 0 || cy != 0)) lockPage_->MoveTab(LockPageArea(), TRUE);
}

void CMainView::OnSysKeyDown(UINT key, UINT repeat, UINT flags) {
  if ((key == 'L' || key == 'l') && LockAllowed()) {
    SetLockMode(true);
    return;
  }
  CUSkinView::OnSysKeyDown(key, repeat, flags);
}

void CMainView::ApplyIdleThresholds() {
  CIdleDetector& detector = CIdleDetector::GetInstance();
  std::int64_t away = ReadSetting("BASE", "AWAY_MINUTE", CString(), CString()).toLongLong();
  if (away == 0) away = 10;
  if (away * 60 > 0) detector.SetAwayTimeout(away * 60);
  if (!LockViewInQuickMenu()) {
    detector.SetLockTimeout(0);
  } else {
    const std::int64_t lock = MinutesSetting("LOCK_MINUTE", 60) * 60;
    if (lock > 0) detector.SetLockTimeout(lock);
  }
}

void CMainView::StartIdleWatch() {
  SetMyStatus(STATUS_ONLINE);
  ApplyIdleThresholds();
  StartViewTimer(kIdleTimerId, 1000);
}

void CMainView::StopIdleWatch() {
  StopViewTimer(kIdleTimerId);
  StopViewTimer(kSignOnRenewalTimerId);
  StopViewTimer(kWebTokenTimerId);
  autoAway_ = false;
}

void CMainView::StartViewTimer(UINT_PTR id, UINT intervalMs) {
  if (SetTimer(id, intervalMs) != 0) timers_[id] = intervalMs;
}

void CMainView::StopViewTimer(UINT_PTR id) {
  KillTimer(id);
  timers_.erase(id);
}

UINT CMainView::TimerInterval(UINT_PTR id) const {
  const auto found = timers_.find(id);
  return found == timers_.end() ? 0 : found->second;
}

void CMainView::OnTimer(UINT_PTR id) {
  if (id == kIdleTimerId) PollIdleState();
  if (id == kSignOnRenewalTimerId) RenewSignOn();
  if (id == kWebTokenTimerId) RenewWebToken();
}

// Locks again every second while the user stays idle past the lock threshold, so
// that a page shown meanwhile goes back under the lock page.
void CMainView::PollIdleState() {
  CIdleDetector& detector = CIdleDetector::GetInstance();
  const int state = detector.GetIdleState();
  if (state == IDLE_STATE_LOCK) {
    if (LockAllowed()) SetLockMode(true);
    return;
  }
  const int status = GetMyStatus();
  if (state == IDLE_STATE_AWAY) {
    if (status != STATUS_AWAY && status != STATUS_OFFLINE) {
      CProcessor::GetInstance().Send("ICN\t%s\t2", GetMyUserId());
      SetStatusBeforeAutoAway(status);
      SetMyStatus(STATUS_AWAY);
      autoAway_ = true;
    }
    return;
  }
  if (state == IDLE_STATE_ACTIVE && status == STATUS_AWAY && autoAway_) {
    autoAway_ = false;
    const int before = GetStatusBeforeAutoAway();
    CProcessor::GetInstance().Send("ICN\t%s\t%d", GetMyUserId(), before);
    SetMyStatus(before);
  }
}

namespace {

// A zeroed buffer of wide characters holding as much of the text as leaves room for
// the terminating zero.
std::vector<char16_t> WideBuffer(std::size_t chars, const CString& text = CString()) {
  std::vector<char16_t> buffer(chars, 0);
  const std::size_t n = std::min(static_cast<std::size_t>(text.size()), chars - 1);
  for (std::size_t i = 0; i < n; ++i) buffer[i] = text.at(static_cast<qsizetype>(i)).unicode();
  return buffer;
}

CString BufferText(const std::vector<char16_t>& buffer) { return CString::fromUtf16(buffer.data()); }

CString AppNameCaption() {
  const bool site11 = qv::SiteProfile().Get(&SiteProfileValues::isSite11) != 0;
  return ReadInstalledClientIni("CLIENT", "APP_NAME", site11 ? QStringLiteral("Zelmora") : QStringLiteral("Quorvex7"));
}

}  // namespace

// The SITE69 login module renews its single sign-on: the old session goes, a new
// token comes. A refusal shows the module's own text and ends the renewal until the
// next sign-in; the user stays signed in.
void CMainView::RenewSignOn() {
  const MainViewModuleEntries entries = FindMainViewModuleEntries();
  if (entries.GetSite69SSOLogin == nullptr) {
    StopViewTimer(kSignOnRenewalTimerId);
    return;
  }
  std::vector<char16_t> token = WideBuffer(1024, GetWebAccessToken());
  std::vector<char16_t> id = WideBuffer(128, GetMyUserId());
  std::vector<char16_t> password = WideBuffer(128, GetLoginPassword());
  std::vector<char16_t> newToken = WideBuffer(1024);
  std::vector<char16_t> message = WideBuffer(2048);
  const auto refuse = [&] {
    StopViewTimer(kSignOnRenewalTimerId);
    MessageBox(GetSafeHwnd(), BufferText(message), AppNameCaption(), MB_OK | MB_ICONERROR);
  };
  if (entries.GetSite69UnregUserSession != nullptr && entries.GetSite69UnregUserSession(token.data(), message.data()) == 0) {
    refuse();
    return;
  }
  if (entries.GetSite69SSOLogin(id.data(), password.data(), newToken.data(), message.data()) == 0) {
    refuse();
    return;
  }
  SetWebAccessToken(BufferText(newToken));
}

void CMainView::RenewWebToken() {
  const CString address = ReadConfigTable("TOKEN_REQUEST_URL");
  if (address.isEmpty()) {
    StopViewTimer(kWebTokenTimerId);
    return;
  }
  StartTokenRequest(address, CString(), GetSafeHwnd());
}

void CMainView::GetSelectedItems(CStringArray& departmentIds, CStringArray& departmentNames, CStringArray& userIds,
                                 CStringArray& userNames) const {
  departmentIds.clear();
  departmentNames.clear();
  userIds.clear();
  userNames.clear();
}
