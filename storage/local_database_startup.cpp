#include "storage/local_database_startup.h"

#include "common/debug_log.h"
#include "storage/database_interface.h"
#include "storage/db_emulator.h"
#include "storage/scheme_version.h"

bool OpenLocalDatabase(CString* error) {
  DatabaseInterface& db = DatabaseInterface::GetInstance();
  if (!db.IsUsable()) {
    if (error) *error = db.OpenError();
    return false;
  }
  if (!UpgradeSchema(db, error)) return false;
  InstallConfigTableAccess();
  return true;
}
