#pragma once
// The messages a picked-user strip and a result list send their owner when a user
// joins or leaves the picked ones (WM_USER + n): wParam an owned CString of the text
// (qv::PostOwned, the owner takes it), lParam the sender. The numbers are the
// owner's: +66 and +67 mean something else to the result list itself. One name for
// both senders, so that an owner of both can include both senders' headers.
#include "platform/win_types.h"

// "id\tname" of a row a Ctrl or Shift click added to the selection (result list).
constexpr UINT UM_SELECTED_USER_ADDED = WM_USER + 66;
// The id of a user that left the picked ones.
constexpr UINT UM_SELECTED_USER_REMOVED = WM_USER + 67;
