#pragma once
// What a file-server download tells its owner window. Every message is sent (not
// posted) from the download's own thread, so the worker waits until the owner has
// handled it; heap texts are the receiver's to free with delete[].
#include "net/transfer_done_message.h"  // UM_TRANSFER_DONE, UM_UPLOAD_RESULT
#include "platform/win_types.h"

// The list upload (file_list_upload.h): wParam 0, lParam the file's path, lent for the
// call, as each file starts; then wParam the percent of the whole list, lParam a heap
// copy of the key. Its end is UM_TRANSFER_DONE (transfer_done_message.h).
constexpr UINT UM_UPLOAD_STARTED = WM_USER + 81;
constexpr UINT UM_UPLOAD_PROGRESS = WM_USER + 82;

// wParam 0, lParam heap text: the job key. Once the target file exists.
constexpr UINT UM_DOWNLOAD_CREATED = WM_USER + 85;
// wParam percent 0-100, lParam the job's user data, or a heap copy of the key without it.
constexpr UINT UM_DOWNLOAD_PROGRESS = WM_USER + 86;
// wParam heap text of the final local path, 0 on failure; lParam as for the progress.
constexpr UINT UM_DOWNLOAD_DONE = WM_USER + 87;
// wParam the server's queue figure, lParam 0: the server makes the download wait.
constexpr UINT UM_DOWNLOAD_WAIT = WM_USER + 769;
