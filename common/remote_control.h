#pragma once
// The remote-control programs in the Remote folder beside the client: the viewer
// that controls a peer's PC and the server that lets a peer control this one. Every
// start goes through StartRemoteControl: the answer to a peer's request, the peer's
// acceptance of this user's request. They are closed with the main window and when
// the login view returns.
#include <functional>

#include "platform/win_types.h"

// 1 when no remote-control session runs here; 0 (and, when asked, the alert
// "다른 사용자가 원격제어 중입니다.") while the remote-control server runs.
int CanStartRemoteControl(bool showMessage);
// Starts the viewer (viewer set) for the peer, or the server, with REMOTECONTROL_IP
// and REMOTECONTROL_PORT and a name: the peer's (cut at the concurrent-login
// separator) for the viewer and, in the space-separated sites, for the server; the
// user's own otherwise. The name comes from a peer, so only letters, digits and
// "._-@" pass, never a leading "-"; the program gets it as one argument of a list,
// never through a shell. False when nothing started: a call less than 3 seconds
// after the previous one, a name refused, a program missing.
bool StartRemoteControl(const CString& peerId, bool viewer);
void StopRemoteControl();

namespace qv {
// The clock the repeat guard reads, in milliseconds (tests set their own; null
// restores the steady clock).
void SetRemoteControlClock(std::function<qint64()> clock);
}  // namespace qv
