#pragma once
// The messages the main view sends its tab pages (WM_USER + n): one name each, which
// every page maps. A page's own header holds the rest of its numbers; the more page
// takes +53 as its photo reload as well (more_page.h).
#include "platform/win_types.h"

// To a page at logout (0, 0): drop what it shows of the signed-out user.
inline constexpr UINT UM_PAGE_RESET = WM_USER + 53;
// To the chat page at logout, after the page reset: the rooms' pictures go.
inline constexpr UINT UM_CHAT_PAGE_LOGOUT = WM_USER + 5428;
// To the chat page: wParam an owned UserIdsAndNames, the user to search rooms for.
inline constexpr UINT UM_TAB_CHAT_PARTICIPANT = WM_USER + 549;
