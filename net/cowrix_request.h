#pragma once
// Handing files of a chat line or a note to the co-editing document service: the
// file list is written as JSON, filled into the service's template (COWRIX_URL)
// and posted by a CCowrixThread, which reports to the owner window.
#include "platform/win_types.h"

void StartCowrixChatRequest(const CString& userId, const CStringArray& files, const CString& key, HWND owner);
void StartCowrixNoteRequest(const CString& userId, const CStringArray& files, const CString& key, HWND owner,
                            const CStringArray& extra);

// {"fileList": [{"driveName", "filePath", "fileSize"}...], "userId"}, compact; a
// drive without a label gives no "driveName", an unreadable file "fileSize" "0".
CString BuildCowrixFileList(const CString& userId, const CStringArray& files);
// COWRIX_URL with "<USER_ID>", "<FILE_PATH>", "<INFO>" and "<ENC_INFO>" filled in.
CString FillCowrixTemplate(const CString& templateText, const CString& userId, const CString& information);
