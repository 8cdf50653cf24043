#pragma once
// The messages the main view sends its users page (WM_USER + n, the page's own
// numbers). The main view holds the page only as a tab, so these are how it switches
// the page's sub-view and starts its loading after a sign-in.
#include "platform/win_types.h"

// Sub-views of the users page.
inline constexpr UINT kUsersSubViewOrganization = 1;
inline constexpr UINT kUsersSubViewBuddyList = 2;
inline constexpr UINT kUsersSubViewSearch = 3;
inline constexpr UINT kUsersSubViewCommonGroup = 4;
inline constexpr UINT kUsersSubViewAgencyGroup = 5;

// wParam the sub-view, lParam 1 when the sub-view takes the keyboard focus.
constexpr UINT UM_USERS_SHOW_SUB_VIEW = WM_USER + 1201;
// 0, 0: a user has signed in; the page empties its trees and loads them for that user.
constexpr UINT UM_USERS_AFTER_LOGIN = WM_USER + 1202;
// 1, 0: every tree of the page drops its selection (the page relays it to its trees).
constexpr UINT UM_USERS_CLEAR_SELECTION = WM_USER + 68;
