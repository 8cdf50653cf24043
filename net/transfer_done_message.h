#pragma once
// The end of an upload, to the window that started it, and the record a transfer's end
// carries. The single upload and the co-editing upload send wParam an owned
// TransferEnd (qv::SendOwned); the list upload of the file-transfer manager sends 1
// (success) or 0 with lParam its owned key (qv::SendOwnedInLParam), and the note
// pop-ups pass that on to their host as 1 or 0 with lParam 0.
#include "platform/win_types.h"

constexpr UINT UM_TRANSFER_DONE = WM_USER + 83;

// The end of a single upload whose job carries user data (file_upload.h): wParam 1
// success or 0, lParam the user data.
constexpr UINT UM_UPLOAD_RESULT = WM_USER + 84;

// A transfer's end: what it left (the local file, or the co-editing service's
// "P_ATTACH://" record), empty when it failed, and the job's key.
struct TransferEnd {
  CString result;
  CString key;
};
