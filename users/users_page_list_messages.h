#pragma once
// What the users page takes from the user lists of its split panes (WM_USER + n, the
// page's numbers; other windows give them other meanings). Texts are owned CStrings
// (qv::PostOwned) the page takes; lParam is the list's window.
#include "platform/win_types.h"
#include "ui/list/list_messages.h"
#include "users/pickers/checked_search_list.h"
#include "users/pickers/search_result_messages.h"

// UM_LIST_SELECT (WM_USER+3, ui/list): row, the list's window: a plain click made the
// row the only selected one.
// UM_SEARCH_USER_OPEN (WM_USER+17): an owned OpenedRow of the id and name, 0: a
// double click or Enter.
// UM_SELECTED_USER_ADDED (WM_USER+66): owned "id\tname": Space picked the current row.
// UM_SELECTED_USER_REMOVED (WM_USER+67): owned id: Space unpicked it.
// 0, the list: F8, or the list was hidden.
constexpr UINT UM_SELECTED_USERS_CLEARED = WM_USER + 68;
