#pragma once
// The users selected in the users page's search result list, process-wide: the list
// fills it whenever its selection changes, and features that act on "the selected
// users" (the quick menu) read it. Empty until a search result is selected.
// User-interface thread only.
#include <vector>

#include "platform/win_types.h"

struct SearchSelectedUser {
  CString id;
  CString info;  // the "#"-separated information: name 0, position 1, department 2
};

std::vector<SearchSelectedUser>& SearchSelectedUsers();
