#pragma once
// The client's two "open with" entries of the desktop, offered for any file: send
// the file by chat ("%s 대화로 파일 전송") or by note ("%s 쪽지로 파일 전송"), with
// the application name. Each starts the client with "TALK:" or "MESSAGE:" joined
// to the file's path as one argument; that second start hands the file to the
// running client. They live in the user's applications folder
// (platform/window/shell.h UserApplicationsFolder).
#include "platform/win_types.h"

CString TalkEntryPath();
CString MessageEntryPath();
// Whether sign-in writes the entries: USE_ADD_FILE on and the site not without them.
bool ExplorerEntriesWanted();
// After sign-in: the note entry when both the user's rights and the site's services
// hold the note bit (2), the chat entry when both hold the chat bit (1).
void RegisterExplorerMenuEntries();
// At logout and when the main window is destroyed.
void RemoveExplorerMenuEntries();
