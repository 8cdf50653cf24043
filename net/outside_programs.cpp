#include "net/outside_programs.h"

#include <QProcess>
#include <atomic>
#include <csignal>
#include <sys/types.h>

#include "common/debug_log.h"
#include "common/settings_reader.h"
#include "net/directory_reply_state.h"

namespace {

std::atomic<qint64> g_viewerPid{0};

bool IsRunning(qint64 pid) { return pid > 0 && ::kill(static_cast<pid_t>(pid), 0) == 0; }

bool StartProgram(const char* what, const CString& program, const CStringArray& arguments, std::atomic<qint64>& pid) {
  if (program.trimmed().isEmpty()) {
    DebugLog("%s: no program is set; nothing started\n", what);
    return false;
  }
  qint64 started = 0;
  if (!QProcess::startDetached(program, arguments, QString(), &started)) {
    DebugLog("%s: %s could not be started\n", what, program);
    return false;
  }
  pid.store(started);
  return true;
}

}  // namespace

bool StartRemoteViewer(const CString& userId, int requestFlag) {
  const CString program = ReadSetting("CLIENT", "REMOTECONTROL_VIEWER", "Client.ini", "");
  const CString host = ReadConfigThenIni("REMOTECONTROL_IP", "Client.ini", "CLIENT", "REMOTECONTROL_IP", "");
  const CString port = ReadConfigThenIni("REMOTECONTROL_PORT", "Client.ini", "CLIENT", "REMOTECONTROL_PORT", "");
  return StartProgram("remote-control viewer", program, {host, port, userId, QString::number(requestFlag)},
                      g_viewerPid);
}

bool CanStartRemoteControl() {
  const DirectoryReplyServices services = DirectoryReplyState::Instance().Services();
  if (services.isRemoteControlRunning && services.isRemoteControlRunning()) return false;
  return !IsRunning(g_viewerPid.load());
}
