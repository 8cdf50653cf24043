#pragma once
// Messages of lock mode between the lock page and the main view.
#include "platform/win_types.h"

// Posted by the lock page to its parent, the main view: leave lock mode.
constexpr UINT UM_UNLOCK = WM_USER + 291;
