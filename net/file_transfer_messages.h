#pragma once
// What a file-server download tells its owner window. Every message is sent (not
// posted) from the download's own thread, so the worker waits until the owner has
// handled it; heap texts are the receiver's to free with delete[].
#include "platform/win_types.h"

// wParam 0, lParam heap text: the job key. Once the target file exists.
constexpr UINT UM_DOWNLOAD_CREATED = WM_USER + 85;
// wParam percent 0-100, lParam the job's user data, or a heap copy of the key without it.
constexpr UINT UM_DOWNLOAD_PROGRESS = WM_USER + 86;
// wParam heap text of the final local path, 0 on failure; lParam as for the progress.
constexpr UINT UM_DOWNLOAD_DONE = WM_USER + 87;
// wParam the server's queue figure, lParam 0: the server makes the download wait.
constexpr UINT UM_DOWNLOAD_WAIT = WM_USER + 769;
