#pragma once
// What an outside module loaded into the client (a site's login library, say) calls of
// the window system, as such a library calls its system's own: posting a message to a
// window of the client. The entries have C names that every program of this build
// exports, so that a module loaded later finds them in the process (dlsym with
// RTLD_DEFAULT); a heap text a module posts is a new[] UTF-16 buffer that the
// receiving window frees, as the message's contract says.
#include "platform/win_types.h"

extern "C" {
BOOL PostMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
}
