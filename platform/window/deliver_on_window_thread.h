#pragma once
// Telling a window something without waiting for its thread. A notice from a worker (the
// connection's thread taking in a record, say) that was sent would hold the worker up
// until the window's thread has handled it, and a busy or stuck window would hold up
// everything the worker has still to do. On the window's own thread the work runs at
// once, as a send would; from any other thread it is queued on the window's thread and
// runs there in turn, after what was posted to it before. The work owns what it needs;
// when the window is gone by then, the work is dropped unrun, and what it holds is
// freed either way.
#include <functional>

#include "platform/win_types.h"

// True when the window is one of this thread's (a send to it would be a direct call).
bool IsWindowOfThisThread(HWND hwnd);
// Runs `work` now on the window's own thread, else queues it there. False when there
// is no such window here (the work is dropped).
bool DeliverOnWindowThread(HWND hwnd, std::function<void()> work);
