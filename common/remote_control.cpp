#include "common/remote_control.h"

#include <QElapsedTimer>
#include <mutex>

#include "common/alert_box.h"
#include "common/debug_log.h"
#include "common/id_list.h"
#include "common/messenger_mgr.h"
#include "common/outside_program_windows.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_profile_values.h"
#include "common/user_folders.h"
#include "platform/window/window_api.h"

namespace {

constexpr qint64 kRepeatGuardMs = 3000;

std::mutex g_guardLock;
std::function<qint64()> g_clock;
bool g_called = false;
qint64 g_lastCallMs = 0;

qint64 NowMs() {
  static QElapsedTimer steady = [] {
    QElapsedTimer timer;
    timer.start();
    return timer;
  }();
  return g_clock ? g_clock() : steady.elapsed();
}

// True for a call that follows the previous one within the guard; every call
// becomes the previous one.
bool IsRepeatedCall() {
  std::lock_guard<std::mutex> hold(g_guardLock);
  const qint64 now = NowMs();
  if (!g_called) {
    g_called = true;
    g_lastCallMs = now;
  }
  const qint64 since = now - g_lastCallMs;
  g_lastCallMs = now;
  return since > 0 && since < kRepeatGuardMs;
}

bool IsIdCharacter(QChar c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
         c == '-' || c == '@';
}

// A time key adds "_" and digits to an id; anything else a peer may send is refused.
bool IsAcceptableRemoteName(const CString& name) {
  if (name.isEmpty() || name.startsWith(QLatin1Char('-'))) return false;  // never read as an option
  for (QChar c : name) {
    if (!IsIdCharacter(c)) return false;
  }
  return true;
}

}  // namespace

namespace qv {
void SetRemoteControlClock(std::function<qint64()> clock) {
  std::lock_guard<std::mutex> hold(g_guardLock);
  g_clock = std::move(clock);
  g_called = false;
}
}  // namespace qv

// The other maker's remote-control server of the other platform has no window here,
// so only the family's own server is looked for.
int CanStartRemoteControl(bool showMessage) {
  if (outside::FindProgramWindow(outside::kRemoteServerClass) == 0) return 1;
  if (showMessage) ShowAlertBox(QStringLiteral(u"다른 사용자가 원격제어 중입니다."), CMessengerMgr::GetInstance().GetMainWnd());
  return 0;
}

bool StartRemoteControl(const CString& peerId, bool viewer) {
  const CString address = ReadConfigTable("REMOTECONTROL_IP");
  const CString port = ReadConfigTable("REMOTECONTROL_PORT");
  if (IsRepeatedCall()) {
    DebugLog("remote control: a second start within 3 seconds; nothing started\n");
    return false;
  }
  const bool spaced = qv::SiteProfile().Get(&SiteProfileValues::remoteSessionKey) != 0;
  const CString who = StripIdSuffix(viewer || spaced ? peerId : GetMyUserId());
  if (!IsAcceptableRemoteName(who)) {
    DebugLog("remote control: refused the name %s\n", who);
    return false;
  }
  const QStringList arguments = spaced ? QStringList{address, port, who} : QStringList{address + ":" + port + ":" + who};
  const CString program = outside::ProgramFile(viewer ? outside::kRemoteViewerFile : outside::kRemoteServerFile);
  if (!outside::StartOutsideProgram(program, arguments, GetProgramFolder() + "Remote")) {
    DebugLog("remote control: %s did not start\n", program);
    return false;
  }
  return true;
}

void StopRemoteControl() {
  if (const HWND session = outside::FindProgramWindowByTitle(outside::kRemoteSessionTitle)) ::SendMessage(session, WM_CLOSE, 0, 0);
}
