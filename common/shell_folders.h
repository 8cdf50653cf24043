#pragma once
// Folders the shell gives: the install folder of the older product recorded in the
// user's key store, and the folder picker.
#include "platform/win_types.h"

// "ProgramFolder" of the key store's "SOFTWARE\Zelmora", else of
// "SOFTWARE\Quorvex7"; "" when neither holds one.
CString GetRegisteredProgramFolder();

// Qt's folder dialog titled "폴더를 선택하세요", opened on the initial folder when
// one is given, else on the user's download folder; the chosen folder (also kept as
// the last chosen one), or "" when the user cancels.
CString BrowseForFolder(const CString& initialFolder);
// The folder last chosen in BrowseForFolder during this run ("" before).
CString GetLastChosenFolder();
