#pragma once
// The users page's own message from the main view (WM_USER + n, the page's number).
#include "platform/win_types.h"

// 1, 0: every tree of the page drops its selection (the page relays it to its trees).
constexpr UINT UM_USERS_CLEAR_SELECTION = WM_USER + 68;
// A search text posted as an owned CString (qv::PostOwned), 0: the users page puts it
// into its keyword box and searches it.
constexpr UINT UM_SEARCH_TEXT = WM_USER + 808;
