#pragma once
// The remote-control programs in the Remote folder beside the client: the viewer
// that controls another PC, and the server that lets this PC be controlled. They are
// started from argument lists (never through a shell), and only for a name made of
// letters, digits and "._-@" (a time key adds "_" and digits), since the name comes
// from a peer.
#include "platform/win_types.h"

bool IsAcceptableRemoteId(const CString& id);
// The program path of the viewer (viewer true) or the server.
CString RemoteProgramPath(bool viewer);
// Starts the program with the server address settings and the name; false when the
// name is not acceptable or the program is missing or did not start.
bool StartRemoteViewer(const CString& remoteName, bool viewer);
