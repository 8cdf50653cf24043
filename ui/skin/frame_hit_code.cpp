// The hit rule and pointers of the windows that draw their own frame.
#include "ui/skin/frame_hit_code.h"

int FrameHitCode(const CRect& client, CPoint point, int edge, int headerHeight, bool maximised) {
  const int header = point.y < client.top + headerHeight ? HTCAPTION : HTNOWHERE;
  if (maximised) return header;
  const bool left = point.x < client.left + edge, right = point.x >= client.right - edge;
  const bool top = point.y < client.top + edge, bottom = point.y >= client.bottom - edge;
  if (top && left) return HTTOPLEFT;
  if (top && right) return HTTOPRIGHT;
  if (bottom && left) return HTBOTTOMLEFT;
  if (bottom && right) return HTBOTTOMRIGHT;
  if (left) return HTLEFT;
  if (right) return HTRIGHT;
  if (top) return HTTOP;
  if (bottom) return HTBOTTOM;
  return header;
}

HCURSOR CursorOfFrameHit(int hit) {
  switch (hit) {
    case HTLEFT:
    case HTRIGHT: return LoadCursor(nullptr, IDC_SIZEWE);
    case HTTOP:
    case HTBOTTOM: return LoadCursor(nullptr, IDC_SIZENS);
    case HTTOPLEFT:
    case HTBOTTOMRIGHT: return LoadCursor(nullptr, IDC_SIZENWSE);
    case HTTOPRIGHT:
    case HTBOTTOMLEFT: return LoadCursor(nullptr, IDC_SIZENESW);
    default: return LoadCursor(nullptr, IDC_ARROW);
  }
}
