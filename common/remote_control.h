#pragma once
// The remote-control programs: the viewer that watches a peer's screen and the
// server that lets a peer watch this one, started on the server's remote-control
// replies and closed with the main window and when the login view returns.
#include <functional>

#include "platform/win_types.h"

// 1 when no remote-control session runs here; 0 (and, when asked, the alert
// "다른 사용자가 원격제어 중입니다.") while the remote-control server runs.
int CanStartRemoteControl(bool showMessage);
// Starts the viewer (viewer set) or the server with REMOTECONTROL_IP and
// REMOTECONTROL_PORT; a call less than 3 seconds after the previous one starts
// nothing.
void StartRemoteControl(const CString& peerId, bool viewer);
void StopRemoteControl();

namespace qv {
// The clock the repeat guard reads, in milliseconds (tests set their own; null
// restores the steady clock).
void SetRemoteControlClock(std::function<qint64()> clock);
}  // namespace qv
