#pragma once
// The telephony controller and its agent window: started from the quick menus and
// the "more" tab, asked to end at logout and ended when it does not.
#include "platform/win_types.h"
#include "platform/window/messages.h"

// Asks the telephony agent to end.
inline constexpr UINT UM_CALL_AGENT_STOP = WM_USER + 629;
// How long StopCallController waits for the agent: this many checks, 50 ms apart.
inline constexpr int kCallAgentStopChecks = 61;

// Raises a running agent (true), or starts the controller with the user id and
// tblConfig UCURL; true when it started.
bool StartCallController();
// Asks a running agent to end, waits for its window to go and then ends the
// controller's process when the window is still there.
void StopCallController();
