#pragma once
// The services that lower layers call upward (the settings table for common/, the
// command sink, the repair questions, the processor's answers that other subsystems
// give, ...). They are installed here and nowhere else, each from the layer that owns
// it; where the owner is not built yet a stand-in is installed that does the least a
// caller may rely on and says so in the debug log. A subsystem that comes to own a
// service replaces its stand-in line here. The hooks themselves are declared by the
// lower layers beside their setters (common/upward_hooks.h); a hook left empty is
// named by ReportEmptyStartupServices.
#include <vector>

#include "platform/win_types.h"

struct StartupServiceState {
  CString name;
  bool installed = false;
};

// Installs every upward service. Safe to call again (each install replaces the last).
void InstallStartupServices();

// Every upward hook the lower layers declare (common/upward_hooks.h), by name, with
// whether it holds a service now.
std::vector<StartupServiceState> StartupServiceStates();

// Writes one debug-log line naming each empty hook; returns their names.
CStringArray ReportEmptyStartupServices();

// Names of the services that run on a stand-in, for the same log and for tests.
CStringArray StandInStartupServices();

// One debug-log line for each stand-in (what it does instead) and each empty hook. The
// services are installed before the log's switch is read: the start-up writes these
// once the switch is known and the earlier runs' logs are cleared.
void LogStartupServiceNotes();
