/*
 * Answers WM_PAINT by preparing a paint DC, then drawing through it.
 */
#include "platform/window/view.h"

#include "platform/draw/window_dc.h"

BEGIN_MESSAGE_MAP(CView, CWnd)
  ON_WM_PAINT()
END_MESSAGE_MAP()

void CView::OnPaint() {
  CPaintDC dc(this);
  OnPrepareDC(&dc);
  OnDraw(&dc);
}
