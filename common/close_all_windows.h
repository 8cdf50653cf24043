#pragma once
// Closing every window at sign-out and exit. The open frames close first (last
// opened first), then the other lists of pop-ups, then the outside picker, then the
// process-wide tables that only make sense while windows are open. The subsystems
// that own those lists and tables register their steps at start-up.
#include <functional>

#include "platform/win_types.h"

enum class CloseAllPhase {
  PopupWindows,  // notice pop-ups, browser pop-up frames
  Tables,        // queued room items, pending user information, picture cache
};
void RegisterCloseAllStep(CloseAllPhase phase, std::function<void()> step);
// Drops every registered step (tests).
void ClearCloseAllSteps();

// keepMainAndAlerts leaves the main window and the alert boxes open.
void CloseAllWindows(bool keepMainAndAlerts);

// The outside picker program's window title: Client.ini [CLIENT] APP_NAME (default the
// edition's application name) and " Picker".
CString PickerWindowTitle();
