#pragma once
// The rectangles inside which the client places its windows: the virtual screen,
// each monitor less the panel (the desktop's task bar) lying on it, and the primary
// or virtual screen less that panel. The panel is taken from the primary screen's
// reserved strip (its full rectangle less its available one) when exactly one edge
// is reserved; a desktop without panels, or with panels on several edges, reports
// none. Every function may be called from any thread that may ask for the screens.
#include <functional>
#include <vector>

#include "platform/geometry.h"

// Left and top of the virtual screen, right and bottom those plus its size.
RECT GetVirtualScreenRect();
// Appends one rectangle per monitor in the desktop's order, reduced by the panel
// where the panel's centre lies on that monitor and the panel touches its edges.
void EnumMonitorRects(std::vector<CRect>* monitors);
// The union of the reduced monitors; without allMonitors cut by the panel once more.
// No monitor at all gives an empty rectangle.
CRect GetMonitorWorkArea(bool allMonitors);
// The primary screen (or, with virtualScreen, the virtual screen's size placed at
// 0, 0) less the edge the panel covers.
void GetTaskbarAwareScreenRect(RECT* out, bool virtualScreen);

namespace qv {
// The panel's rectangle, all zero when there is none.
RECT TaskbarRect();
// Replaces where the panel comes from (tests); null returns to the desktop's.
void SetTaskbarRectSource(std::function<RECT()> source);
// One monitor rectangle less the panel, by the panel's position on it.
CRect ReduceByTaskbar(const CRect& monitor, const RECT& taskbar);
}  // namespace qv
