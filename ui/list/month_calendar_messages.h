#pragma once
// The messages the month calendar takes from itself (WM_USER + n, its own numbers).
#include "platform/win_types.h"

// Posted to itself after the month list closed: the closing click has passed by then.
inline constexpr UINT UM_FORGET_CLOSING_CLICK = WM_USER + 853;
