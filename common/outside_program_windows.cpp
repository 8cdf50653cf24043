#include "common/outside_program_windows.h"

#include <QFileInfo>

#include "common/site_profile_values.h"
#include "common/user_folders.h"
#include "platform/path_util.h"
#include "platform/process.h"
#include "platform/registry.h"
#include "platform/window/window_api.h"

namespace outside {

HWND FindProgramWindow(const CString& className) { return ::FindWindow(className); }
HWND FindProgramWindowByTitle(const CString& title) { return ::FindWindow(CString(), title); }

void RestoreProgramWindow(HWND window) {
  if (window == 0) return;
  ::ShowWindow(window, SW_RESTORE);
  ::SetForegroundWindow(window);
}

void CloseProgramWindow(const CString& className) {
  if (const HWND window = FindProgramWindow(className)) ::SendMessage(window, WM_CLOSE, 0, 0);
}

CString ProgramFile(const CString& relativePath) { return GetProgramFolder() + relativePath; }

bool StartOutsideProgram(const CString& program, const QStringList& arguments, const CString& workingFolder) {
  if (!QFileInfo(qv::NativePath(program)).isFile()) return false;
  return qv::StartProgram(program, arguments, workingFolder);
}

CString RegisteredFolderOfKey(const CString& keyName) {
  if (keyName.isEmpty()) return CString();
  qv::CreateRegistryKey(HKEY_CURRENT_USER, keyName);
  return qv::ReadRegistryString(HKEY_CURRENT_USER, keyName, QStringLiteral("ProgramFolder")).value_or(CString());
}

}  // namespace outside

CString GetStickyNoteWindowClass() {
  return qv::SiteProfile().Get(&SiteProfileValues::stickyNoteGeneration) == 2 ? CString(outside::kStickyNoteClass2)
                                                                             : CString(outside::kStickyNoteClass1);
}
