#pragma once
// The services that the layers below the connection take from it. The program's
// start-up installs them once, before anything is sent.
#include "common/server_command.h"

// The command processor as the "send this command" service of common/ and storage/:
// a command goes out through the connection bound to the processor, and is refused
// (false) while none is bound.
IServerCommandSink& ProcessorCommandSink();

// Installs the processor as the command sink.
void InstallConnectionServices();
