#include "storage/server_database_sender.h"

#include "common/debug_log.h"

void SendReadyServerCommand(const CString& commandLine) { WriteDebugLog("SDB send skipped (no connection): " + commandLine.section('\t', 0, 1)); }
