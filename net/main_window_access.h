#pragma once
// The main window as the web workers reach it: the target of their notices, and the
// window they bring to the front when a request did not succeed.
#include "platform/win_types.h"

HWND MainWindowHandle();
// Raises the main window on the user-interface thread (callable from any thread).
void BringMainWindowToFront();
