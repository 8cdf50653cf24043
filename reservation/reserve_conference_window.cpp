/*
 * Hosts the single reservation view: it creates the view, keeps it one pixel inside the edges and
 * forwards view and clock messages to it. Moves are passed on as distances so that open pop-ups
 * follow the window. A close hides the window until SetCloseForReal has been called.
 */
#include "reservation/reserve_conference_window.h"

#include "common/site_profile_values.h"
#include "platform/draw/region.h"
#include "reservation/reservation_messages.h"

BEGIN_MESSAGE_MAP(CReserveConferenceWindow, CUSkinFrameWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_MOVE()
  ON_WM_CLOSE()
  ON_MESSAGE(UM_RESERVE_SHOW_VIEW, &CReserveConferenceWindow::OnShowView)
  ON_MESSAGE(UM_RESERVE_CLOCK, &CReserveConferenceWindow::OnClock)
END_MESSAGE_MAP()

BOOL CReserveConferenceWindow::CreateFrame(const RECT* rect, BOOL resizable, BOOL movable, int topmostKind,
                                           CWnd* parent) {
  return CUSkinFrameWnd::CreateFrame(rect, resizable, movable, topmostKind, parent);
}

int CReserveConferenceWindow::OnCreate(LPCREATESTRUCT cs) {
  if (CUSkinFrameWnd::OnCreate(cs) == -1) return -1;
  if (!view_.CreateView(CRect(0, 0, 0, 0), this, RGB(255, 255, 255), 0, TRUE)) return -1;
  view_.ShowTab(SW_SHOW);
  SetWindowText(QStringLiteral(u"회의실 예약"));
  return 0;
}

void CReserveConferenceWindow::OnSize(UINT type, int cx, int cy) {
  CUSkinFrameWnd::OnSize(type, cx, cy);
  // A size of 0 by 0, as when minimised, keeps the last layout.
  if (cx == 0 && cy == 0) return;
  if (qv::SiteProfile().Get(&SiteProfileValues::roundCorners) != 0) {
    CRgn region;
    region.CreateRoundRectRgn(0, 0, cx + 1, cy + 1, 4, 4);
    SetWindowRgn(&region, TRUE);
  }
  if (view_.GetSafeHwnd() != 0) view_.MoveTab(CRect(1, 1, cx - 1, cy - 1), TRUE);
}

void CReserveConferenceWindow::OnMove(int x, int y) {
  CUSkinFrameWnd::OnMove(x, y);
  // The pop-ups take a distance, not a position: a move from (100, 100) to (130, 90) passes 30 and
  // -10. The last position must therefore be stored after every move.
  view_.MovePopups(x - lastX_, y - lastY_);
  lastX_ = x;
  lastY_ = y;
}

void CReserveConferenceWindow::OnClose() {
  if (closeForReal_) {
    CUSkinFrameWnd::OnClose();
    return;
  }
  // The pop-ups are closed explicitly, as hiding the frame alone is not relied on to remove them.
  view_.CloseAllPopups();
  ShowWindow(SW_HIDE);
}

LRESULT CReserveConferenceWindow::OnShowView(WPARAM wParam, LPARAM) {
  view_.ShowView(static_cast<int>(wParam), CString());
  return 0;
}

LRESULT CReserveConferenceWindow::OnClock(WPARAM, LPARAM) {
  view_.RefreshClockLabel();
  return 0;
}

void InstallReservationWindowCreator() {
  // This only registers the creator; the window is made when a request calls it, and null reports
  // that the frame could not be created.
  SetSecondaryWindowCreator(SecondaryWindow::Reservation, [](const SecondaryWindowRequest& request) -> CWnd* {
    auto* window = new CReserveConferenceWindow();
    if (!window->CreateFrame(&request.rect, FALSE, TRUE, FRAME_NORMAL, nullptr)) return nullptr;
    return window;
  });
}
