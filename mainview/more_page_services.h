#pragma once
// What the "more" page and its pop-up form do outside themselves: the about window
// and the update check of the main window, the profile editor and the blocked-users
// window of later subsystems, the file choices and the local data's backup and
// restore. The start-up installs them; a member left empty does nothing.
// User-interface thread only.
#include <functional>

#include "platform/geometry.h"
#include "platform/win_types.h"

struct MorePageServices {
  std::function<void()> showAbout;
  std::function<void()> startUpdateCheck;
  // Placed by the rectangle (the main window's, moved 340 pixels left).
  std::function<void(const CRect& rect)> showProfileEditor;
  // "T" chats, "M" notes.
  std::function<void(const CString& type, HWND parent)> showBlockedUsers;
  // The chosen file, or empty when the dialog was cancelled.
  std::function<CString(const CString& proposedName, HWND owner)> chooseBackupFile;
  std::function<CString(HWND owner)> chooseRestoreFile;
  std::function<void(const CString& path, HWND owner)> backupLocalData;
  std::function<void(const CString& path, HWND owner)> restoreLocalData;
};

void SetMorePageServices(MorePageServices services);
MorePageServices GetMorePageServices();
bool HasMorePageServices();

// The save and open dialogs of backup and restore (QFileDialog).
CString ChooseBackupFileByDialog(const CString& proposedName, HWND owner);
CString ChooseRestoreFileByDialog(HWND owner);
