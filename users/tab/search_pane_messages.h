#pragma once
// Messages the users tab's detailed search pane takes (WM_USER + n, its own numbers).
// Its inputs' delete buttons reach it with UM_SEARCH_CLEARED (ui/skin/search_box.h),
// and it tells the tab its last row went with the same number and 0, 0.
#include "platform/win_types.h"

// 0, 0: the pane follows the tab's width and its row count, then lays its rows out.
constexpr UINT UM_SEARCH_PANE_RELAYOUT = WM_USER + 259;
