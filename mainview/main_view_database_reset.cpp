// The reset of the local database the user confirmed: the session's file is kept as
// a dated backup beside the new one the restart opens, never deleted.
#include <QDateTime>
#include <QThread>

#include "common/database_files_aside.h"
#include "common/debug_log.h"
#include "common/settings_reader.h"
#include "common/shared_helpers.h"
#include "mainview/main_view.h"
#include "net/signin_values.h"
#include "storage/database_interface.h"

namespace {

constexpr int kQueuedChangesWaitMs = 2000;

// The changes still queued belong in the backup: intake stops and the update thread
// writes what it holds before the file closes.
void WriteQueuedChanges(DatabaseInterface& database) {
  database.RequestStop();
  for (int waited = 0; database.PendingUpdates() > 0 && waited < kQueuedChangesWaitMs; waited += 10) QThread::msleep(10);
}

}  // namespace

void CMainView::ResetLocalDatabase() {
  ResetForLogout();
  DatabaseInterface& database = DatabaseInterface::GetInstance();
  WriteQueuedChanges(database);
  database.Close();
  const CString path = database.DatabasePath();
  const CString backup = DatabaseBackupPath(path, QDateTime::currentDateTime());
  if (!MoveDatabaseFilesAside(path, backup)) DebugLog("database reset: %s could not become %s\n", path, backup);
  if (ReadInstalledClientIni("CLIENT", "NO_AUTO_LOGIN", "N") == "Y") SetSignedInFlag(false);
  RequestProgramRestart();
}
