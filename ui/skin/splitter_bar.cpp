#include "ui/skin/splitter_bar.h"

#include "platform/draw/window_dc.h"
#include "platform/window/window_api.h"
#include "ui/skin/gdi_mgr.h"

BEGIN_MESSAGE_MAP(CUSplitter, CWnd)
ON_WM_ERASEBKGND()
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

BOOL CUSplitter::Create(CWnd* owner, BOOL horizontal) {
  owner_ = owner;
  horizontal_ = horizontal;
  const CString cls =
      AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, LoadCursor(nullptr, horizontal ? IDC_SIZENS : IDC_SIZEWE), nullptr);
  return CreateEx(WS_EX_TOOLWINDOW | WS_EX_TRANSPARENT, cls, QStringLiteral("QuorvexDesk Splitter"), WS_POPUP,
                  CRect(0, 0, 0, 0), owner, 0);
}

void CUSplitter::MoveBar(int offset) {
  if (owner_ == nullptr || owner_->m_hWnd == 0) return;
  CRect owner;
  owner_->GetWindowRect(&owner);
  if (horizontal_) {
    start_ = owner.top + offset - 2;
    MoveWindow(owner.left, start_, owner.Width(), kThickness, TRUE);
  } else {
    start_ = owner.left + offset - 2;
    MoveWindow(start_, owner.top, kThickness, owner.Height(), TRUE);
  }
}

void CUSplitter::BeginDrag() {
  ShowWindow(SW_SHOW);
  POINT cursor{0, 0};
  GetCursorPos(&cursor);
  PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(static_cast<WORD>(cursor.x), static_cast<WORD>(cursor.y)));
}

BOOL CUSplitter::OnEraseBkgnd(CDC* dc) {
  if (dc == nullptr) return TRUE;
  CRect client;
  GetClientRect(&client);
  dc->FillRect(&client, CGdiMgr::GetInstance().GetBrush(1, RGB(51, 51, 51)));
  return TRUE;
}

void CUSplitter::OnPaint() {
  // Everything is in the background fill.
  CPaintDC dc(this);
}

void CUSplitter::OnLButtonDown(UINT flags, CPoint point) {
  CWnd::OnLButtonDown(flags, point);
  dragging_ = TRUE;
  SetCapture();
}

void CUSplitter::MoveEdgeTo(int edge) {
  CRect bar;
  GetWindowRect(&bar);
  if (horizontal_) {
    MoveWindow(bar.left, edge, bar.Width(), kThickness, TRUE);
  } else {
    MoveWindow(edge, bar.top, kThickness, bar.Height(), TRUE);
  }
  RedrawWindow();
}

void CUSplitter::OnMouseMove(UINT flags, CPoint point) {
  CWnd::OnMouseMove(flags, point);
  if (!dragging_) return;
  CPoint screen = point;
  ClientToScreen(&screen);
  const int cursor = horizontal_ ? screen.y : screen.x;
  const int moved = cursor - start_;
  int edge = cursor - 2;
  if (moved > maximum_) {
    edge = start_ - 2 + maximum_;
  } else if (moved < minimum_) {
    edge = start_ - 2 + minimum_;
  }
  MoveEdgeTo(edge);
}

void CUSplitter::OnLButtonUp(UINT flags, CPoint point) {
  CWnd::OnLButtonUp(flags, point);
  if (dragging_) {
    CRect bar;
    GetWindowRect(&bar);
    const int edge = EdgeOf(bar);
    const int distance = edge - start_;
    start_ = edge;
    if (owner_ != nullptr)
      owner_->PostMessage(UM_SPLITTER_MOVED, static_cast<WPARAM>(distance), static_cast<LPARAM>(m_hWnd));
  }
  dragging_ = FALSE;
  ReleaseCapture();
  ShowWindow(SW_HIDE);
}
