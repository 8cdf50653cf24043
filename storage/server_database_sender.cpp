#include "storage/server_database_sender.h"

#include "common/server_command.h"

void SendReadyServerCommand(const CString& commandLine) { SendServerCommand(commandLine); }
