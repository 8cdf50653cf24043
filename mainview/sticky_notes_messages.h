#pragma once
// The messages the sticky-notes program's window takes (WM_USER + n, its own numbers;
// another process's window gets them as remote messages).
#include "platform/win_types.h"

inline constexpr UINT UM_STICKY_SETTINGS = WM_USER + 5412;
inline constexpr UINT UM_STICKY_NEW_NOTE = WM_USER + 5414;
inline constexpr UINT UM_STICKY_HIDE_ALL = WM_USER + 5415;
inline constexpr UINT UM_STICKY_SHOW_ALL = WM_USER + 5416;
