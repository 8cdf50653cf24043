#pragma once
// The connect of the video workers' plain TCP connections (the video server's line
// connection and the snapshot downloads): to a dotted IPv4 address, with no name
// lookup, waiting for the connection in poll() beside the worker's wake pipe, so that
// stopping the worker breaks the wait off at once.
#include <atomic>

#include "conference/video/worker_wake_pipe.h"
#include "platform/win_types.h"

// The connected socket (still non-blocking), or -1: a bad address or port, a refused
// or failed connection, or the stop set when the wait ended.
int ConnectUnlessStopped(const CString& host, int port, const CWorkerWakePipe& wake, const std::atomic<bool>& stop);
