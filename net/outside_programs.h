#pragma once
// The outside program the peer replies start: the remote-control viewer. It is
// named by a setting; with none set nothing starts and the debug log says so.
// Arguments travel as separate program arguments, never through a shell.
//   Client.ini [CLIENT] REMOTECONTROL_VIEWER    the viewer: <program> <host> <port> <user id> <flag>
//   the server's REMOTECONTROL_IP / REMOTECONTROL_PORT, else Client.ini [CLIENT] keys of those names
#include "platform/win_types.h"

// 1 for an answer to a remote-control request, 0 for remote support.
bool StartRemoteViewer(const CString& userId, int requestFlag);
// True when no remote-control viewer started by this program still runs (and no
// installed check says a session runs).
bool CanStartRemoteControl();
