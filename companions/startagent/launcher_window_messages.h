#pragma once
// What the update worker tells StartAgent's update window. The texts are sent (the
// worker waits until the window has copied them), wParam a pointer to the sender's
// CString. The progress (0-1000 in wParam) and the end are posted: the transfer never
// waits for a repaint.
#include "platform/window/messages.h"

inline constexpr UINT UM_UPDATE_STATUS = WM_USER + 1;
inline constexpr UINT UM_UPDATE_PROGRESS = WM_USER + 2;
inline constexpr UINT UM_UPDATE_ERROR = WM_USER + 3;  // the window closes 3 s later
inline constexpr UINT UM_UPDATE_FINISHED = WM_USER + 4;
