/*
 * Computes the login window's rectangle from values handed in, so the placement itself queries no
 * screen. A remembered position is tried first and a work-area corner is the fallback; SITE11
 * input then gets a second correction on either path. The two functions at the end do query the
 * system, for rectangles of the kind the input carries.
 */
#include "app/window_placement.h"

#include <algorithm>

#include "common/virtual_screen_clamp.h"
#include "platform/window/system_metrics.h"

namespace {

// Text that is no whole number counts as 0, so a damaged field still yields a position.
int FieldNumber(const CString& text) {
  bool ok = false;
  const int value = text.trimmed().toInt(&ok);
  return ok ? value : 0;
}

RECT CornerRect(const CString& corner, int width, int height, const RECT& work) {
  if (corner == QLatin1String("NW")) return {0, 0, width, height};
  if (corner == QLatin1String("SW")) return {0, work.bottom - height, width, work.bottom};
  if (corner == QLatin1String("SE")) return {work.right - width, work.bottom - height, work.right, work.bottom};
  return {work.right - width, 0, work.right, height};
}

// SITE11 keeps the whole window on the desktop without the task bar: a window past the
// right or bottom edge moves back (never past 0) with its size.
void ShiftInside(RECT& rect, const RECT& work) {
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  if (rect.right > work.right) rect.left = std::max(0, static_cast<int>(work.right) - width);
  if (rect.bottom > work.bottom) rect.top = std::max(0, static_cast<int>(work.bottom) - height);
  rect.right = rect.left + width;
  rect.bottom = rect.top + height;
}

}  // namespace

RECT PlaceLoginWindow(const LoginPlacementInput& in) {
  RECT rect{};
  const CStringArray fields = in.lastPos.split(',');
  // Left and bottom are ignored, so a changed window size keeps the right edge: "100,50,500,700"
  // at width 350 gives left 150, right 500.
  if (!in.lastPos.isEmpty() && fields.size() >= 3) {
    const int right = FieldNumber(fields[2]);
    rect.left = right - in.width;
    rect.top = FieldNumber(fields[1]);
    rect.right = rect.left + in.width;
    rect.bottom = rect.top + in.height;
    ClampRectToScreen(&rect, in.virtualScreen);
  } else {
    rect = CornerRect(in.basePosition, in.width, in.height, in.workArea);
  }
  if (in.site11) {
    ShiftInside(rect, in.workArea);
    ClampRectToScreen(&rect, in.virtualScreen);
  }
  return rect;
}

RECT PrimaryWorkArea() {
  for (const qv::MonitorRects& monitor : qv::EnumMonitors()) {
    if (monitor.primary) return monitor.workArea;
  }
  // With no monitor marked primary, the full primary screen stands in, task bar included.
  return {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

RECT VirtualScreenRect() {
  // Negative when a screen lies left of the primary one, hence origin plus size below.
  const int left = GetSystemMetrics(SM_XVIRTUALSCREEN);
  const int top = GetSystemMetrics(SM_YVIRTUALSCREEN);
  return {left, top, left + GetSystemMetrics(SM_CXVIRTUALSCREEN), top + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
}
