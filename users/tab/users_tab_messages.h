#pragma once
// Messages the users tab page takes from itself (WM_USER + n, the page's own numbers).
#include "common/main_window_messages.h"
#include "platform/win_types.h"

// Passed on by the main window and the main view: a department or group shortcut
// dropped on a chat window (wParam an owned DepartmentInvite).
constexpr UINT UM_INVITE_SHORTCUT_MEMBERS = UM_FORWARD_1625;

// 0, 0: the my-list tree's own groups are built again from the settings (run at once
// through the page's window procedure when the buddy folders are in).
constexpr UINT UM_BUILD_SPECIAL_GROUPS = WM_USER + 369;
// Owned address, 0: the server announced the banner's address (from any thread).
constexpr UINT UM_USERS_BANNER_URL = WM_USER + 2110;
