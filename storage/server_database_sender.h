#pragma once
// Ready command lines of the server-database mirror, handed to the server connection.
#include "platform/win_types.h"

// Sends one command line as it stands; nothing happens without a connection.
void SendReadyServerCommand(const CString& commandLine);
