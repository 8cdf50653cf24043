#include "common/call_controller.h"

#include "common/outside_program_windows.h"
#include "common/process_end.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/user_folders.h"
#include "platform/threads.h"
#include "platform/window/window_api.h"

bool StartCallController() {
  if (const HWND agent = outside::FindProgramWindowByTitle(outside::kCallAgentWindow)) {
    outside::RestoreProgramWindow(agent);
    return true;
  }
  return outside::StartOutsideProgram(outside::ProgramFile(outside::kCallControllerFile),
                                      {GetMyUserId(), ReadConfigTable("UCURL")}, GetProgramFolder());
}

void StopCallController() {
  const HWND agent = outside::FindProgramWindowByTitle(outside::kCallAgentWindow);
  if (agent == 0) return;
  ::PostMessage(agent, UM_CALL_AGENT_STOP, 0, 0);
  int checks = 0;
  while (checks < kCallAgentStopChecks && outside::FindProgramWindow(outside::kCallAgentWindow) != 0) {
    Sleep(50);
    ++checks;
  }
  if (checks == kCallAgentStopChecks && outside::FindProgramWindow(outside::kCallAgentWindow) != 0)
    qv::KillProcessByName(outside::kCallControllerName);
}
