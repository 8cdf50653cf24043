#pragma once
// What a file-server download tells its owner window. Every message is sent (not
// posted) from the download's own thread, so the worker waits until the owner has
// handled it; a key or a record travels owned (qv::SendOwned, qv::SendOwnedInLParam)
// and the handler takes it with qv::TakePosted.
#include "net/transfer_done_message.h"  // UM_TRANSFER_DONE, UM_UPLOAD_RESULT
#include "platform/win_types.h"

// The list upload (file_list_upload.h): wParam 0, lParam the file's path, lent for the
// call, as each file starts; then wParam the percent of the whole list, lParam the
// owned key. Its end is UM_TRANSFER_DONE (transfer_done_message.h).
constexpr UINT UM_UPLOAD_STARTED = WM_USER + 81;
constexpr UINT UM_UPLOAD_PROGRESS = WM_USER + 82;

// wParam 0, lParam the owned job key (CString). Once the target file exists.
constexpr UINT UM_DOWNLOAD_CREATED = WM_USER + 85;
// wParam percent 0-100, lParam the job's user data, or the owned key (CString) without it.
constexpr UINT UM_DOWNLOAD_PROGRESS = WM_USER + 86;
// wParam an owned TransferEnd (the final local path, empty on failure, and the key);
// lParam the job's user data, 0 without it.
constexpr UINT UM_DOWNLOAD_DONE = WM_USER + 87;
// wParam the server's queue figure, lParam 0: the server makes the download wait.
constexpr UINT UM_DOWNLOAD_WAIT = WM_USER + 769;
