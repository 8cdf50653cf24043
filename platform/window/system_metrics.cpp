/*
 * Answers metric numbers from the current Qt screens, style and hints, with fixed values for
 * borders, edges, icons, cursors and the double-click area. GetSystemMetrics and EnumMonitors read
 * the screens afresh on each call. Both need the application object: before it exists they give 0
 * and an empty list.
 */
#include "platform/window/system_metrics.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QStyleHints>

#include "platform/draw/qt_convert.h"

namespace {

// Uniting with a null rectangle gives the other one, so the first screen starts the result.
// Screens of 1920x1080 at (0,0) and 1280x1024 at (-1280,0) give x -1280, width 3200 and height
// 1080.
QRect VirtualScreen() {
  QRect all;
  for (QScreen* screen : QGuiApplication::screens()) all = all.united(screen->geometry());
  return all;
}

int StyleMetric(QStyle::PixelMetric metric, int fallback) {
  QStyle* style = QApplication::style();
  return style != nullptr ? style->pixelMetric(metric) : fallback;
}

}  // namespace

int GetSystemMetrics(int index) {
  if (QGuiApplication::instance() == nullptr) return 0;
  QScreen* primary = QGuiApplication::primaryScreen();
  // A default QRect has width and height 0, so without a primary screen the screen sizes come out
  // as 0.
  const QRect screen = primary != nullptr ? primary->geometry() : QRect();
  const QRect virtualScreen = VirtualScreen();
  switch (index) {
    case SM_CXSCREEN: return screen.width();
    case SM_CYSCREEN: return screen.height();
    case SM_XVIRTUALSCREEN: return virtualScreen.x();
    case SM_YVIRTUALSCREEN: return virtualScreen.y();
    case SM_CXVIRTUALSCREEN: return virtualScreen.width();
    case SM_CYVIRTUALSCREEN: return virtualScreen.height();
    case SM_CMONITORS: return static_cast<int>(QGuiApplication::screens().size());
    case SM_CXVSCROLL:
    case SM_CYHSCROLL: return StyleMetric(QStyle::PM_ScrollBarExtent, 17);
    case SM_CYCAPTION: return StyleMetric(QStyle::PM_TitleBarHeight, 23);
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXEDGE:
    case SM_CYEDGE: return 2;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR: return 32;
    case SM_CXSMICON:
    case SM_CYSMICON: return 16;
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK: return 4;
    case SM_CXDRAG:
    case SM_CYDRAG: return QGuiApplication::styleHints()->startDragDistance();
    default: return 0;
  }
}

namespace qv {
std::vector<MonitorRects> EnumMonitors() {
  std::vector<MonitorRects> out;
  if (QGuiApplication::instance() == nullptr) return out;
  for (QScreen* screen : QGuiApplication::screens()) {
    MonitorRects m;
    m.monitor = qv::FromQRect(screen->geometry());
    m.workArea = qv::FromQRect(screen->availableGeometry());
    m.primary = screen == QGuiApplication::primaryScreen();
    out.push_back(m);
  }
  return out;
}
}  // namespace qv
