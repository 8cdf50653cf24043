// Lock mode of the main view and the idle watch that turns the user away and back
// and locks the view when the user has been gone long enough.
#include "common/idle_detector.h"
#include "common/messenger_mgr.h"
#include "common/open_window_list.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/window_handles.h"
#include "mainview/lock_messages.h"
#include "mainview/lock_view.h"
#include "mainview/main_view.h"
#include "ui/skin/navi_tab.h"
#include "net/processor.h"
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

void CMainView::SetLockMode(bool on) {
  if (on) {
    EnsureLockPage();
    lockMode_ = true;
    CMessengerMgr::GetInstance().SetLockMode(true);
    const HWND mainWindow = GetParent() != nullptr ? GetParent()->m_hWnd : 0;
    for (IOpenFrame* frame : OpenFrameWindows()) {
      const HWND hwnd = frame->GetFrameHwnd();
      if (hwnd == 0 || hwnd == mainWindow || !::IsWindowVisible(hwnd)) continue;
      ::ShowWindow(hwnd, SW_HIDE);
      hiddenFrames_.push_back(hwnd);
    }
    if (lockPage_ != nullptr) {
      CRect client;
      GetClientRect(&client);
      lockPage_->MoveWindow(client.left, client.top, client.Width(), client.Height());
      lockPage_->ShowWindow(SW_SHOW);
      lockPage_->BringWindowToTop();
    }
    return;
  }
  lockMode_ = false;
  CMessengerMgr::GetInstance().SetLockMode(false);
  if (lockPage_ != nullptr) lockPage_->ShowWindow(SW_HIDE);
  for (HWND hwnd : hiddenFrames_) {
    if (::IsWindow(hwnd)) ::ShowWindow(hwnd, SW_SHOW);
  }
  hiddenFrames_.clear();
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
  if (lockPage_ != nullptr && lockMode_ && (cx != 0 || cy != 0)) lockPage_->MoveWindow(0, 0, cx, cy);
}

void CMainView::OnSysKeyDown(UINT key, UINT repeat, UINT flags) {
  if ((key == 'L' || key == 'l') && LockAllowed()) {
    SetLockMode(true);
    return;
  }
  CUSkinView::OnSysKeyDown(key, repeat, flags);
}

void CMainView::StartIdleWatch() {
  SetMyStatus(1);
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
  SetTimer(kIdleTimerId, 1000);
}

void CMainView::StopIdleWatch() {
  KillTimer(kIdleTimerId);
  autoAway_ = false;
}

void CMainView::OnTimer(UINT_PTR id) {
  if (id == kIdleTimerId) PollIdleState();
}

void CMainView::PollIdleState() {
  CIdleDetector& detector = CIdleDetector::GetInstance();
  if (detector.GetIdleState() == IDLE_STATE_LOCK) {
    if (LockAllowed() && !lockMode_) SetLockMode(true);
    if (LockAllowed()) return;
  }
  const int status = GetMyStatus();
  if (detector.GetIdleState() == IDLE_STATE_AWAY) {
    if (status != 2 && status != 0) {
      CProcessor::GetInstance().Send("ICN\t%s\t2", GetMyUserId());
      SetStatusBeforeAutoAway(status);
      SetMyStatus(2);
      autoAway_ = true;
    }
    return;
  }
  if (detector.GetIdleState() == IDLE_STATE_ACTIVE && status == 2 && autoAway_) {
    autoAway_ = false;
    const int before = GetStatusBeforeAutoAway();
    CProcessor::GetInstance().Send("ICN\t%s\t%d", GetMyUserId(), before);
    SetMyStatus(before);
  }
}

void CMainView::GetSelectedItems(CStringArray& departmentIds, CStringArray& departmentNames, CStringArray& userIds,
                                 CStringArray& userNames) const {
  departmentIds.clear();
  departmentNames.clear();
  userIds.clear();
  userNames.clear();
}
