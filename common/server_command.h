#pragma once
// "Send this command to the messenger server": the one service that the common
// helpers and the local store need of the server connection. The connection
// installs its sender at start-up (and removes it before it goes away); until then,
// and whenever the connection would drop a command, sending reports false.
#include "platform/win_types.h"

class IServerCommandSink {
 public:
  virtual ~IServerCommandSink() = default;
  // Queues one ready-made command line (fields separated by tabs, no frame end);
  // false when the connection is not up to take it.
  virtual bool SendString(const CString& command) = 0;
};

// Installs the sender (nullptr removes it). The sender must stay alive while it is
// installed. Safe from any thread.
void SetServerCommandSink(IServerCommandSink* sink);
IServerCommandSink* GetServerCommandSink();

// Sends through the installed sender; false without one.
bool SendServerCommand(const CString& command);
