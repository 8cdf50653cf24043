// The pop-up windows the main window opens and owns: the note box, the meeting-room
// reservation window (one, kept), the call-forwarding window and the emoticon picker
// docked beside the main window as a chat window docks its own; and the end of the
// taskbar flashing. The note box,
// the reservation and the call-forwarding windows come from the creators their
// features install (common/secondary_windows.h); with none the request opens nothing.
#include "app/main_window.h"
#include "common/call_pickup_list.h"
#include "platform/window/owned_post.h"
#include "app/feature_window_openers.h"
#include "chat/window/emoticon_window.h"
#include "chat/window/talk_window.h"
#include "common/debug_log.h"
#include "common/main_window_messages.h"
#include "common/secondary_windows.h"
#include "common/site_code.h"
#include "common/site_profile_values.h"
#include "common/text_convert.h"
#include "common/window_openers.h"
#include "platform/window/window_api.h"

namespace {

constexpr int kReservationWidth = 1030;
constexpr int kReservationHeight = 581;

// Shown, moved back inside the work area when it is a skinned frame, and in front.
void ShowKeptInFront(CWnd* window) {
  window->ShowWindow(SW_SHOW);
  if (auto* frame = dynamic_cast<CUSkinFrameWnd*>(window)) frame->KeepInWorkArea();
  window->SetForegroundWindow();
}

bool TrayBlinkEndsWithTheFlash() {
  const CString site = GetSiteCode();
  return IsSite11Edition() || site == QLatin1String("SITE24");
}

}  // namespace

LRESULT CMainWindow::OnShowNoteBox(WPARAM wParam, LPARAM) {
  ShowMessageBoxWindow(qv::TakePostedValue<CString>(wParam));
  return 0;
}

LRESULT CMainWindow::OnOpenReservation(WPARAM, LPARAM) {
  CWnd* window = CWnd::FromHandle(reservationWindow_);
  if (!::IsWindow(reservationWindow_) || window == nullptr) {
    reservationWindow_ = 0;
    window = CreateSecondaryWindow(SecondaryWindow::Reservation,
                                   {CentredInWorkArea(kReservationWidth, kReservationHeight), this, {}});
    if (window == nullptr || window->m_hWnd == 0) {
      DebugLog("main window: no meeting-room reservation window to open\n");
      return 0;
    }
    reservationWindow_ = window->m_hWnd;
  }
  window->SendMessage(UM_RESERVATION_SHOWN, 1, 0);
  ShowKeptInFront(window);
  return 0;
}

// Every list opens a window of its own, with its own copy of the call ids.
LRESULT CMainWindow::OnDivertCallList(WPARAM wParam, LPARAM) {
  const std::unique_ptr<CallPickupList> list = qv::TakePosted<CallPickupList>(wParam);
  CWnd* window = CreateSecondaryWindow(SecondaryWindow::DivertCall, {CRect(), this, *list});
  if (window == nullptr || window->m_hWnd == 0) {
    DebugLog("main window: no call pick-up window to open\n");
    return 0;
  }
  ShowKeptInFront(window);
  return 0;
}

void CMainWindow::PlaceEmoticonPicker() {
  if (emoticonPicker_ == nullptr || emoticonPicker_->m_hWnd == 0) return;
  CRect main;
  GetWindowRect(&main);
  const CRect rect = EmoticonPickerRect(main, IsSite11Edition(), qv::SiteProfile().Get(&SiteProfileValues::emoticonRight) != 0);
  emoticonPicker_->MoveWindow(rect.left, rect.top, rect.Width(), rect.Height());
  static_cast<CEmoticonWindow*>(emoticonPicker_)->RefreshPosition();
}

void CMainWindow::ShowEmoticonPicker() {
  if (emoticonPicker_ == nullptr) {
    CRect main;
    GetWindowRect(&main);
    auto* picker = new CEmoticonWindow();
    const CRect rect = EmoticonPickerRect(main, IsSite11Edition(), qv::SiteProfile().Get(&SiteProfileValues::emoticonRight) != 0);
    if (!picker->Open(this, rect)) {
      delete picker;
      return;
    }
    emoticonPicker_ = picker;
    picker->RefreshPosition();
  }
  emoticonPicker_->ShowWindow(SW_SHOW);
  emoticonPicker_->SetForegroundWindow();
}

LRESULT CMainWindow::OnShowEmoticon(WPARAM, LPARAM) {
  ShowEmoticonPicker();
  return 0;
}

// The answer is posted: the asker takes the owned text, or it is freed when the asker
// is gone.
LRESULT CMainWindow::OnQueryEmoticon(WPARAM wParam, LPARAM) {
  const HWND asker = static_cast<HWND>(wParam);
  const auto* picker = static_cast<const CEmoticonWindow*>(emoticonPicker_);
  qv::PostOwned(asker, UM_QUERY_EMOTICON, std::make_unique<CString>(picker != nullptr ? picker->GetSelectedPath() : CString()));
  return 0;
}

LRESULT CMainWindow::OnStopFlash(WPARAM wParam, LPARAM) {
  StopFlashing();
  if (wParam != 0 && TrayBlinkEndsWithTheFlash()) StopTrayBlink();
  return 0;
}
