#pragma once
// CReserveConferenceWindow: the meeting-room reservation window ("회의실 예약",
// 1030 x 581), a skinned frame around one ReserveConferenceView. The main window
// makes it once and shows it again on every later request; closing it hides it and
// keeps every page and loaded room, until the main window's end asks for the real
// close. User-interface thread only.
#include "common/secondary_windows.h"
#include "reservation/reserve_conference_view.h"
#include "ui/skin/skin_frame_wnd.h"

class CReserveConferenceWindow : public CUSkinFrameWnd, public IReservationWindow {
 public:
  static constexpr int kWidth = 1030;
  static constexpr int kHeight = 581;

  CReserveConferenceWindow() = default;

  BOOL CreateFrame(const RECT* rect, BOOL resizable, BOOL movable, int topmostKind, CWnd* parent) override;
  void SetCloseForReal() override { closeForReal_ = true; }
  ReserveConferenceView& View() { return view_; }

 protected:
  DECLARE_MESSAGE_MAP()
 protected:
  int OnCreate(LPCREATESTRUCT cs);
  void OnSize(UINT type, int cx, int cy);
  void OnMove(int x, int y);
  void OnClose();
  LRESULT OnShowView(WPARAM wParam, LPARAM lParam);
  LRESULT OnClock(WPARAM wParam, LPARAM lParam);

 private:
  ReserveConferenceView view_;
  int lastX_ = 0;
  int lastY_ = 0;
  bool closeForReal_ = false;
};

// The window factory's creator of the reservation window (no args).
void InstallReservationWindowCreator();
