#pragma once
// The message the album's scroll bar accepts from the album view, which answers each
// UM_ALBUM_SYNC_SCROLL of the bar or the strip with it.
#include "platform/window/messages.h"

// Album view -> bar, sent: wParam the strip's scroll position, lParam its total width
// (0: no thumb).
inline constexpr UINT UM_SCROLLBAR_POSITION = WM_USER + 2;
