#pragma once
// What the main window does with the outside programs and the desktop when it is
// destroyed and when the login view comes back after a session: the call-log
// viewer, the old note box and a remote-control session are closed, and (when it is
// destroyed) the open-with entries go.
void CloseCompanionProgramWindows();
