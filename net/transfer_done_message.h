#pragma once
// The end of an upload, to the window that started it. The chat transcript's
// co-editing upload sends wParam a heap "P_ATTACH://" record; the list upload of the
// file-transfer manager sends 1 (success) or 0, and the note pop-ups pass that on to
// their host as 1 or 0 with lParam 0. lParam from the workers: a heap item key.
#include "platform/win_types.h"

constexpr UINT UM_TRANSFER_DONE = WM_USER + 83;

// The end of a single upload whose job carries user data (file_upload.h): wParam 1
// success or 0, lParam the user data.
constexpr UINT UM_UPLOAD_RESULT = WM_USER + 84;
