#pragma once
// Screen metrics by their SM_ numbers and the monitors' rectangles, from the
// desktop's screens (the primary screen for the SM_C?SCREEN values, the union of
// all screens for the virtual screen; the drag rectangle from the desktop's drag
// distance).
#include <vector>

#include "platform/geometry.h"
#include "platform/win_types.h"

constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;
constexpr int SM_CXVSCROLL = 2;
constexpr int SM_CYHSCROLL = 3;
constexpr int SM_CYCAPTION = 4;
constexpr int SM_CXBORDER = 5;
constexpr int SM_CYBORDER = 6;
constexpr int SM_CXICON = 11;
constexpr int SM_CYICON = 12;
constexpr int SM_CXCURSOR = 13;
constexpr int SM_CYCURSOR = 14;
constexpr int SM_CXDOUBLECLK = 36;
constexpr int SM_CYDOUBLECLK = 37;
constexpr int SM_CXEDGE = 45;
constexpr int SM_CYEDGE = 46;
constexpr int SM_CXSMICON = 49;
constexpr int SM_CYSMICON = 50;
constexpr int SM_CXDRAG = 68;  // how far the pointer may move from a press before a drag starts
constexpr int SM_CYDRAG = 69;
constexpr int SM_XVIRTUALSCREEN = 76;
constexpr int SM_YVIRTUALSCREEN = 77;
constexpr int SM_CXVIRTUALSCREEN = 78;
constexpr int SM_CYVIRTUALSCREEN = 79;
constexpr int SM_CMONITORS = 80;

// 0 for numbers it does not know, as on Windows.
int GetSystemMetrics(int index);

namespace qv {
struct MonitorRects {
  CRect monitor;   // the whole screen
  CRect workArea;  // less the panels and task bars
  bool primary = false;
};
std::vector<MonitorRects> EnumMonitors();
}  // namespace qv
