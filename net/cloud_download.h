#pragma once
// Downloads from the cloud box. The cloud server's client is not part of this program
// yet: a request is written to the debug log and ends at once as a failure, so that
// the windows waiting for it go on.
#include "platform/win_types.h"

// Posts UM_DOWNLOAD_DONE (file_transfer_messages.h) to owner with wParam 0 and lParam
// a heap copy of requestText (the receiver frees it).
void StartCloudDownload(const CString& reference, const CString& targetPath, const CString& requestText, HWND owner,
                        bool folder);
