/*
 * Frames the booking form: it creates the inner view, keeps it one pixel inside the edges as the
 * size changes, and turns a close into a hide until SetDestroyOnClose has been called.
 * ReserveFormRect works out where the owner places it.
 */
#include "reservation/reserve_conf_regist_window.h"

#include <cmath>

#include "common/site_profile_values.h"
#include "platform/draw/region.h"

BEGIN_MESSAGE_MAP(CReserveConfRegistWindow, CUSkinFrameWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_CLOSE()
END_MESSAGE_MAP()

int CReserveConfRegistWindow::OnCreate(LPCREATESTRUCT cs) {
  if (CUSkinFrameWnd::OnCreate(cs) == -1) return -1;
  if (!view_.CreateView(CRect(0, 0, 0, 0), this, RGB(243, 243, 244), 0, FALSE)) return -1;
  view_.ShowWindow(SW_SHOW);
  SetWindowText(QStringLiteral(u"회의실 예약 등록"));
  return 0;
}

void CReserveConfRegistWindow::OnSize(UINT type, int cx, int cy) {
  CUSkinFrameWnd::OnSize(type, cx, cy);
  if (cx == 0 && cy == 0) return;
  if (qv::SiteProfile().Get(&SiteProfileValues::roundCorners) != 0) {
    CRgn region;
    region.CreateRoundRectRgn(0, 0, cx + 1, cy + 1, 4, 4);
    SetWindowRgn(&region, TRUE);
  }
  if (view_.GetSafeHwnd() != 0) view_.MoveWindow(1, 1, std::max(cx - 2, 0), std::max(cy - 2, 0));
}

void CReserveConfRegistWindow::OnClose() {
  if (destroyOnClose_) {
    CUSkinFrameWnd::OnClose();
    return;
  }
  ShowWindow(SW_HIDE);
}

CRect ReserveFormRect(const CRect& owner) {
  // Taking the floor of a real quotient rounds an odd difference downwards on both sides of zero:
  // an owner 915 wide gives -0.5 and so -1, where integer division would give 0.
  const int left = owner.left + static_cast<int>(std::floor((owner.Width() - CReserveConfRegistWindow::kWidth) / 2.0));
  const int top = owner.top - 1;
  return CRect(left, top, left + CReserveConfRegistWindow::kWidth, top + CReserveConfRegistWindow::kHeight);
}
