#include "common/old_note_box.h"

#include <QFileInfo>
#include <mutex>

#include "common/alert_box.h"
#include "common/debug_log.h"
#include "common/messenger_mgr.h"
#include "common/outside_program_windows.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_code.h"
#include "common/site_profile_values.h"
#include "common/user_folders.h"
#include "platform/path_util.h"
#include "platform/registry.h"

namespace {

std::mutex g_openerLock;
std::function<void()> g_importOpener;

bool IsProgramFile(const CString& path) { return QFileInfo(qv::NativePath(path)).isFile(); }

struct NoteBoxProgram {
  CString folder;
  CString path;
};

NoteBoxProgram FindNoteBoxProgram() {
  NoteBoxProgram program;
  program.folder = GetProgramFolder() + outside::kOldNoteBoxFolder;
  program.path = program.folder + "\\" + outside::kOldNoteBoxFileName;
  if (IsProgramFile(program.path)) return program;
  const CString keyName = ReadInstalledClientIni("CLIENT", "OLD_MESSENGER_REGISTRY_NAME", CString());
  program.folder = keyName.isEmpty() ? CString()
                                     : qv::ReadRegistryString(HKEY_CURRENT_USER, keyName, QStringLiteral("ProgramFolder"))
                                           .value_or(CString());
  program.path = program.folder + "\\" + outside::kOldNoteBoxFileName;
  if (program.folder.isEmpty() || !IsProgramFile(program.path)) return {};
  return program;
}

// The site's own cipher module of the other platform does not exist here, so an
// enciphered id is always empty.
CString EncipheredUserId() { return CString(); }

CString ApplyIdSettings(CString id) {
  if (ReadSetting("CLIENT", "USE_SPLIT_ID", "Client.ini", "N") == QLatin1String("Y") && id.contains('@'))
    id = id.left(id.indexOf('@'));
  if (ReadSetting("CLIENT", "USE_OLD_MESSENGER_REPLACE_PARAM", "Client.ini", "N") == QLatin1String("Y") &&
      id.indexOf('-') > 0)
    id.replace('-', '@');
  return id;
}

}  // namespace

namespace qv {
void SetOldNoteImportOpener(std::function<void()> opener) {
  std::lock_guard<std::mutex> hold(g_openerLock);
  g_importOpener = std::move(opener);
}
}  // namespace qv

CString OldNoteBoxUserId() {
  const SiteProfileValues site = qv::SiteProfile().Get();
  if (site.userIdMode == 0) return GetLoginEmpCode();
  CString id = GetMyUserId();
  if (site.employeeNumberIds != 0) id = GetMyEmpCode();
  if (site.encipheredUserId != 0) id = EncipheredUserId();
  return ApplyIdSettings(id);
}

void OpenOldNoteBox() {
  if (IsSite11Edition()) {
    std::function<void()> opener;
    {
      std::lock_guard<std::mutex> hold(g_openerLock);
      opener = g_importOpener;
    }
    if (opener) opener();
    else DebugLog("old note box: the import of the old notes is not installed\n");
    return;
  }
  const NoteBoxProgram program = FindNoteBoxProgram();
  if (program.path.isEmpty()) {
    ShowAlertBox(QStringLiteral(u"(구)메시지 사서함의 경로를 찾지 못했습니다."), CMessengerMgr::GetInstance().GetMainWnd());
    return;
  }
  const QStringList arguments = {"/arg:" + OldNoteBoxUserId(), "/arg:" + GetMyName(), GetMyPosition(), "/arg:0"};
  outside::StartOutsideProgram(program.path, arguments, program.folder);
}

void CloseOldNoteBox() { outside::CloseProgramWindow(outside::kOldNoteBoxClass); }
