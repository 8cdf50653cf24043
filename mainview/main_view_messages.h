#pragma once
// The messages the main view takes to pass on (WM_USER + n, the main view's numbers):
// to the main window, to a page, or to every page. The page or window they reach
// gives each its own meaning; what a message carries goes along unchanged, except the
// buddy-list additions, whose owned record the users page takes over.
#include "platform/win_types.h"

// To the main view: select a page (wParam a navigation id; lParam 1 keeps the
// keyboard focus where it is). Posted to the navigation bar after a selection: mark
// the button of the id in wParam.
inline constexpr UINT UM_SELECT_TAB = WM_USER + 257;
// From the lists below it: wParam an owned UserIdsAndNames, the user to search the
// chat page's rooms for (passed on to the chat page).
inline constexpr UINT UM_SEARCH_ROOMS_WITH_USER = WM_USER + 549;

// To the main window, wParam kept: the team tab's path and the emoticon picker's query.
inline constexpr UINT UM_PASS_TEAM_TAB_PATH = WM_USER + 104;
inline constexpr UINT UM_PASS_QUERY_EMOTICON = WM_USER + 612;
// To the main window, without parameters: the docked emoticon picker shown or closed.
inline constexpr UINT UM_PASS_SHOW_EMOTICON = WM_USER + 610;
inline constexpr UINT UM_PASS_CLOSE_EMOTICON = WM_USER + 611;
// To the users page: an owned UserIdsAndNames, the users to add to the buddy list.
inline constexpr UINT UM_ADD_TO_BUDDY_LIST = WM_USER + 277;
// To one page, or every page, as it came.
inline constexpr UINT UM_PASS_TO_USERS_PAGE = WM_USER + 601;
inline constexpr UINT UM_PASS_TO_EVERY_PAGE = WM_USER + 295;
inline constexpr UINT UM_PASS_TO_NOTE_PAGE = WM_USER + 534;
inline constexpr UINT UM_PASS_TO_CHAT_PAGE = WM_USER + 898;
inline constexpr UINT UM_PASS_TO_WEB_PAGE = WM_USER + 625;
// 0, 0: the users page comes to the front unless it is there already.
inline constexpr UINT UM_SHOW_USERS_UNLESS_IN_FRONT = WM_USER + 372;
// The notice list (the note page, or the alarm page where there is one) comes to the front.
inline constexpr UINT UM_SHOW_NOTICE_LIST = WM_USER + 376;
