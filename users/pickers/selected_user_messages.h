#pragma once
// The message a picked-user strip and a result list both send their owner when a user
// leaves the picked ones (WM_USER + n): wParam a heap copy of the id (NewHeapStringCopy,
// the owner frees it), lParam the sender. One name for both, so that an owner of both
// can include both senders' headers.
#include "platform/win_types.h"

constexpr UINT UM_SELECTED_USER_REMOVED = WM_USER + 67;
