#include "common/screen_geometry.h"

#include <QGuiApplication>
#include <QScreen>
#include <mutex>

#include "common/site_code.h"
#include "common/site_values.h"
#include "platform/draw/qt_convert.h"
#include "platform/window/system_metrics.h"

namespace {

std::mutex g_sourceLock;
std::function<RECT()> g_taskbarSource;

bool HasTaskbar(const RECT& s) { return s.left != 0 || s.top != 0 || s.right != 0 || s.bottom != 0; }

// Halves rounded towards minus infinity, as the placement rules measure the centre.
int FloorHalf(int value) { return value >= 0 ? value / 2 : -((-value + 1) / 2); }

// The strip the desktop reserves on the primary screen, when it is one edge.
RECT DesktopPanelRect() {
  RECT none{0, 0, 0, 0};
  if (QGuiApplication::instance() == nullptr) return none;
  QScreen* primary = QGuiApplication::primaryScreen();
  if (primary == nullptr) return none;
  const QRect full = primary->geometry();
  const QRect free = primary->availableGeometry();
  if (free == full || free.isEmpty()) return none;
  const CRect f = qv::FromQRect(full);
  const CRect a = qv::FromQRect(free);
  const bool topCut = a.top != f.top, bottomCut = a.bottom != f.bottom;
  const bool leftCut = a.left != f.left, rightCut = a.right != f.right;
  if (topCut + bottomCut + leftCut + rightCut != 1) return none;
  if (topCut) return RECT{f.left, f.top, f.right, a.top};
  if (bottomCut) return RECT{f.left, a.bottom, f.right, f.bottom};
  if (leftCut) return RECT{f.left, f.top, a.left, f.bottom};
  return RECT{a.right, f.top, f.right, f.bottom};
}

// The cut of the whole area by the panel that the work area and the SITE11 rule use.
void CutByTaskbar(CRect* area, const RECT& s) {
  if (s.left != 0) {
    area->right = s.left;
  } else if (s.top != 0) {
    area->bottom = s.top;
  } else if (s.right <= s.bottom) {
    area->left = s.right;
  } else {
    area->top = s.bottom;
  }
}

}  // namespace

namespace qv {

RECT TaskbarRect() {
  std::function<RECT()> source;
  {
    std::lock_guard<std::mutex> hold(g_sourceLock);
    source = g_taskbarSource;
  }
  return source ? source() : DesktopPanelRect();
}

void SetTaskbarRectSource(std::function<RECT()> source) {
  std::lock_guard<std::mutex> hold(g_sourceLock);
  g_taskbarSource = std::move(source);
}

CRect ReduceByTaskbar(const CRect& monitor, const RECT& s) {
  CRect m = monitor;
  if (!HasTaskbar(s)) return m;
  const int cx = s.left + FloorHalf(s.right - s.left);
  const int cy = s.top + FloorHalf(s.bottom - s.top);
  if (cx < m.left || cx >= m.right || cy < m.top || cy >= m.bottom) return m;
  if (s.top == m.top && s.left == m.left && s.right == m.right) {
    m.top = s.bottom;
  } else if (s.top == m.top && s.left == m.left && s.bottom == m.bottom) {
    m.left = s.right;
  } else if (s.top == m.top && s.left != m.left && s.right == m.right) {
    m.right = s.left;
  } else if (s.top != m.top && s.left == m.left && s.right == m.right && s.bottom == m.bottom) {
    m.bottom = s.top;
  }
  return m;
}

}  // namespace qv

RECT GetVirtualScreenRect() {
  const int left = GetSystemMetrics(SM_XVIRTUALSCREEN);
  const int top = GetSystemMetrics(SM_YVIRTUALSCREEN);
  return RECT{left, top, left + GetSystemMetrics(SM_CXVIRTUALSCREEN), top + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
}

void EnumMonitorRects(std::vector<CRect>* monitors) {
  if (monitors == nullptr) return;
  const RECT taskbar = qv::TaskbarRect();
  for (const qv::MonitorRects& m : qv::EnumMonitors()) monitors->push_back(qv::ReduceByTaskbar(m.monitor, taskbar));
}

CRect GetMonitorWorkArea(bool allMonitors) {
  std::vector<CRect> monitors;
  EnumMonitorRects(&monitors);
  if (monitors.empty()) return CRect();
  CRect area = monitors.front();
  for (const CRect& m : monitors) {
    area.left = std::min(area.left, m.left);
    area.top = std::min(area.top, m.top);
    area.right = std::max(area.right, m.right);
    area.bottom = std::max(area.bottom, m.bottom);
  }
  if (allMonitors) return area;
  const RECT s = qv::TaskbarRect();
  if (HasTaskbar(s)) CutByTaskbar(&area, s);
  return area;
}

void GetTaskbarAwareScreenRect(RECT* out, bool virtualScreen) {
  if (out == nullptr) return;
  const int w = GetSystemMetrics(virtualScreen ? SM_CXVIRTUALSCREEN : SM_CXSCREEN);
  const int h = GetSystemMetrics(virtualScreen ? SM_CYVIRTUALSCREEN : SM_CYSCREEN);
  CRect r(0, 0, w, h);
  const RECT s = qv::TaskbarRect();
  if (HasTaskbar(s)) {
    if (IsSite11Edition()) {
      CutByTaskbar(&r, s);
    } else if (s.top != 0) {
      if (s.right == w && s.left == 0 && s.bottom == h) r.bottom = s.top;
    } else if (s.left != 0) {
      if (s.right == w) r.right = s.left;
    } else if (s.right == w) {
      r.top = s.bottom;
    } else if (s.bottom == h) {
      r.left = s.right;
    }
  }
  *out = r;
}
