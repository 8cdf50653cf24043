// Lock mode of the main view and the idle watch that turns the user away and back and
// locks the view when the user has been gone long enough.
#include "common/idle_detector.h"
#include "common/messenger_mgr.h"
#include "common/open_window_list.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_code.h"
#include "common/site_profile_values.h"
#include "common/window_factory.h"
#include "common/window_handles.h"
#include "mainview/lock_messages.h"
#include "mainview/lock_view.h"
#include "mainview/main_view.h"
#include "net/processor.h"
#include "platform/window/window_api.h"
#include "ui/skin/navi_tab.h"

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

// Leaving a lock mode that is not on changes nothing: the frames hidden by other
// means stay hidden.
void CMainView::SetLockMode(bool on) {
  if (!on && !lockMode_) return;
  lockMode_ = on;
  CMessengerMgr::GetInstance().SetLockMode(on);
  const bool site11 = IsSite11Edition();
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
