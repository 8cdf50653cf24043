#pragma once
// What the users page has picked, as other features ask for it:
// - the users selected in its search result list, process-wide: the list fills it
//   whenever its selection changes, and features that act on "the selected users"
//   (the quick menu) read it; empty until a search result is selected;
// - the departments and users checked in its visible tree, asked for by message.
// User-interface thread only.
#include <vector>

#include "platform/win_types.h"

struct SearchSelectedUser {
  CString id;
  CString info;  // the "#"-separated information: name 0, position 1, department 2
};

std::vector<SearchSelectedUser>& SearchSelectedUsers();

// To the users page (SendMessage): wParam a CheckedEntries* of departments, lParam one
// of users; the page empties both and fills them with the checked departments and
// users of its visible tree.
inline constexpr UINT UM_GET_CHECKED_ITEMS = WM_USER + 548;
struct CheckedEntry {
  CString id;
  CString name;  // a department's name, or a user's "#"-separated information
};
using CheckedEntries = std::vector<CheckedEntry>;
