#include "common/crateview_launcher.h"

#include "common/outside_program_windows.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_profile_values.h"
#include "common/user_folders.h"

namespace {

CString FileBoxUserId() {
  return qv::SiteProfile().Get(&SiteProfileValues::employeeNumberIds) != 0 ? GetMyEmpCode() : GetMyUserId();
}

}  // namespace

void OpenCrateview(const CString& folderPath) {
  if (const HWND box = outside::FindProgramWindow(outside::kCrateviewClass)) {
    outside::RestoreProgramWindow(box);
    return;
  }
  const CString keyName = ReadInstalledClientIni("CLIENT", "OLD_MESSENGER_REGISTRY_NAME", CString());
  const CString program = outside::RegisteredFolderOfKey(keyName) + "\\" + outside::kCrateviewFileName;
  const QStringList arguments = {"/arg:" + FileBoxUserId(), "/arg:" + GetMyName(),
                                 "/arg:" + ReadConfigTable("CRATEVIEW_IP"),
                                 "/arg:" + QString::number(ReadConfigTable("CRATEVIEW_PORT").toInt()),
                                 "/arg:" + folderPath};
  outside::StartOutsideProgram(program, arguments, GetProgramFolder());
}
