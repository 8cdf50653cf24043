#pragma once
// The end of the user's session or of the machine, as the program hears of it: the
// session manager asking to save (log-off), logind announcing a shutdown or
// reboot, and SIGTERM. Each runs the one handler on the user-interface thread.
//
// Logind lets a program delay a shutdown only through an inhibitor taken
// beforehand: HoldShutdownDelay takes a delay inhibitor with the reason the user
// sees, ReleaseShutdownDelay gives it back (the shutdown then goes on). Without a
// system bus (containers, tests) the calls do nothing.
#include <functional>

#include "platform/win_types.h"

namespace qv {

enum class SessionEndKind { kLogOff, kShutdown, kTerminate };

// Installs the handler (a second call replaces it). User-interface thread.
void WatchSessionEnd(std::function<void(SessionEndKind)> handler);
void StopWatchingSessionEnd();

bool HoldShutdownDelay(const CString& reason);
void ReleaseShutdownDelay();
bool HoldsShutdownDelay();

}  // namespace qv
