#pragma once
// Messages the user search dialog takes (WM_USER + n, the dialog's own numbers).
#include "platform/win_types.h"

// The users page asks for a search of a new keyword: wParam an owned CString
// (qv::PostOwned), lParam 0.
constexpr UINT UM_USER_SEARCH_TEXT = WM_USER + 915;
// The dialog's own initial action, posted once it is laid out: 0, 0.
constexpr UINT UM_USER_SEARCH_INITIAL_FOCUS = WM_USER + 97;
