#pragma once
// Messages between the room settings window, its view and the background pickers.
#include "platform/win_types.h"

// A picker's choice: wParam the index 0-14, lParam 1 colour or 2 pattern.
inline constexpr UINT UM_PICKER_SELECTED = WM_USER + 153;
