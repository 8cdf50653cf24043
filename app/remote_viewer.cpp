#include "app/remote_viewer.h"

#include <QFileInfo>

#include "common/debug_log.h"
#include "common/site_profile_values.h"
#include "common/user_folders.h"
#include "platform/process.h"
#include "storage/db_emulator.h"

namespace {

bool IsIdCharacter(QChar c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
         c == '-' || c == '@';
}

}  // namespace

bool IsAcceptableRemoteId(const CString& id) {
  if (id.isEmpty() || id.startsWith(QLatin1Char('-'))) return false;  // never read as an option
  for (QChar c : id) {
    if (!IsIdCharacter(c)) return false;
  }
  return true;
}

CString RemoteProgramPath(bool viewer) {
  return GetProgramFolder() + (viewer ? "Remote/RemoteViewer" : "Remote/RemoteServer");
}

bool StartRemoteViewer(const CString& remoteName, bool viewer) {
  if (!IsAcceptableRemoteId(remoteName)) {
    DebugLog("remote control: refused the name %s\n", remoteName);
    return false;
  }
  const CString program = RemoteProgramPath(viewer);
  const QFileInfo info(program);
  if (!info.isFile() || !info.isExecutable()) {
    DebugLog("remote control: no program at %s\n", program);
    return false;
  }
  CDBEmulator& db = CDBEmulator::GetInstance();
  const CString host = db.GetConfigValue("REMOTECONTROL_IP");
  const CString port = db.GetConfigValue("REMOTECONTROL_PORT");
  QStringList arguments;
  if (qv::SiteProfile().Get(&SiteProfileValues::remoteSessionKey)) arguments << host << port << remoteName;
  else arguments << host + ":" + port + ":" + remoteName;
  return qv::StartProgram(program, arguments);
}
