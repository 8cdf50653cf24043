#pragma once
// The messages the settings frame accepts from its pages. UM_ENSURE_FRAME_SIZE: wParam
// 0 asks for a width, 1 for a height; lParam the outer size in pixels that is needed.
#include "platform/win_types.h"

inline constexpr UINT UM_ENSURE_FRAME_SIZE = WM_USER + 352;
