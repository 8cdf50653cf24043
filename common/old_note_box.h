#pragma once
// The previous version's note box, which keeps the notes of users who came from it:
// opened from the main view's menu, closed with the main window and when the login
// view returns.
#include <functional>

#include "platform/win_types.h"

// Starts the previous version's note-box program with the user's identity: from the
// "Quorvex6" folder of the program folder, else from the folder the key store names
// (key Client.ini [CLIENT] OLD_MESSENGER_REGISTRY_NAME, value "ProgramFolder").
// Without either the alert "(구)메시지 사서함의 경로를 찾지 못했습니다." shows. In
// SITE11 the client imports the old notes itself, through the opener the import
// installs. The enciphered id it is given is always empty: there is no cipher module.
void OpenOldNoteBox();
void CloseOldNoteBox();

// The id the note box is given, by the site's id switches and Client.ini [CLIENT]
// USE_SPLIT_ID and USE_OLD_MESSENGER_REPLACE_PARAM.
CString OldNoteBoxUserId();

namespace qv {
// The SITE11 import's window opener (installed at start-up by its owner).
void SetOldNoteImportOpener(std::function<void()> opener);
}  // namespace qv
