#pragma once
// The messages of the search result lists of both generations (CSearchResult,
// CSearchResult2, answered by their CCheckedSearchList) and their owner (the users
// tab's search, a picker). Each number is its receiver's own: the same number means
// something else to other windows. Owned texts and records (qv::SendOwned,
// qv::PostOwned) are their receiver's to take.
#include "common/broadcaster.h"
#include "net/directory_messages.h"
#include "org/tree_messages.h"
#include "platform/win_types.h"
#include "users/pickers/selected_user_messages.h"

// ---- handled by the list ----
constexpr UINT UM_ADD_CHECKED_USER = WM_USER + 66;       // owned UserIdsAndNames of one user: checked ("N")
constexpr UINT UM_ADD_CHECKED_USER_TOO = WM_USER + 343;  // the same, from the owner's other callers
constexpr UINT UM_REMOVE_CHECKED_USER = WM_USER + 67;    // owned id: every entry of it unchecked
constexpr UINT UM_CLEAR_CHECKED_USERS = WM_USER + 68;    // 0, 0
// UM_SET_CURRENT_USER (WM_USER+263, checked_search_list.h) to the list: an owned
// UserIdsAndNames of one user: the checks emptied, then that user alone checked.
// UM_PRESENCE_CHANGED (131), UM_NICKNAME_CHANGED (132), UM_CHANGE_USER (272),
// UM_MOBILE_PRESENCE (325) and UM_USER_PUBLIC (518) come through the observer hub.

// ---- to the owner (selected_user_messages.h, the owner's numbers) ----
// With the server's USE_SELECT_USER_LIST: UM_SELECTED_USER_ADDED with "id\tname" of a
// row a Ctrl or Shift click added to the selection, UM_SELECTED_USER_REMOVED with the
// id of one a Ctrl click took out of it.
