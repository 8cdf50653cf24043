#include "storage/server_database_logout.h"

#include "storage/long_text_fetch.h"

void DropServerDatabaseWorkForLogout() { CSDBMgr::GetInstance().ClearQueues(); }
