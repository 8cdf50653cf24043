#include "storage/database_backup.h"

#include <QFileInfo>

#include "common/alert_box.h"
#include "common/debug_log.h"
#include "common/messenger_mgr.h"
#include "common/settings_reader.h"
#include "common/shared_helpers.h"
#include "common/site_code.h"
#include "common/site_profile_values.h"
#include "common/text_resources.h"
#include "platform/window/modal.h"
#include "storage/database_interface.h"
#include "storage/database_key.h"
#include "storage/sqlite_wrapper.h"

namespace {

CString BoxCaption() {
  const bool site11 = IsSite11Edition();
  return ReadInstalledClientIni("CLIENT", "APP_NAME", site11 ? QStringLiteral("Zelmora") : QStringLiteral("Quorvex7"));
}

HWND BoxOwner() { return GETSINGLE(CMessengerMgr).GetMainWnd(); }

bool AskYesNo(const char* key, const CString& fallback) {
  const CString text = CResourceMgr::GetInstance().GetString(key, fallback);
  return MessageBox(BoxOwner(), text, BoxCaption(), MB_YESNO | MB_ICONQUESTION) == IDYES;
}

}  // namespace

bool WriteDatabaseBackup(DatabaseInterface& database, const CString& path) {
  return database.CopyDatabaseTo(path, true);
}

bool IsBackupFilePath(const CString& path) {
  const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
  if (dot <= 0) return true;
  return path.mid(dot + 1).toLower() == QLatin1String("bak");
}

bool IsRestorableBackup(const CString& path) {
  if (!QFileInfo(path).isFile()) return false;
  try {
    CppSQLite3DB db;
    db.Open(path.toUtf8().constData(), qv::DatabaseKey());
    CppSQLite3Query check = db.RunQuery("PRAGMA integrity_check");
    const char* result = check.AtEnd() ? nullptr : check.ColumnText(0);
    const bool whole = result != nullptr && QLatin1String(result) == QLatin1String("ok");
    check.ReleaseStatement();
    db.Close();
    return whole;
  } catch (const CppSQLite3Exception&) {
    return false;
  }
}

bool ArrangeDatabaseRestore(DatabaseInterface& database, const CString& path) {
  const CString live = database.DatabasePath();
  if (QFileInfo::exists(live) && !database.CopyDatabaseTo(live + QStringLiteral(".backup"), false)) {
    DebugLog("database restore: no safety copy of %s\n", live);
    return false;
  }
  database.SetRestoreOnExit(path);
  return true;
}

void BackupLocalDatabase(const CString& path) {
  if (QFileInfo::exists(path) &&
      !AskYesNo("ST_EXIST_DATA_BACKUP_MESSAGE", QStringLiteral(u"기존에 백업 파일이 존재합니다.\n덮어쓰시겠습니까?")))
    return;
  if (!WriteDatabaseBackup(DatabaseInterface::GetInstance(), path))
    ShowAlertBox(QStringLiteral(u"백업하지 못했습니다."), BoxOwner());
}

void RestoreLocalDatabase(const CString& path) {
  if (!IsBackupFilePath(path)) {
    ShowAlertBox(QStringLiteral(u"백업파일이 아닙니다."), BoxOwner());
    return;
  }
  DatabaseInterface& database = DatabaseInterface::GetInstance();
  if (QFileInfo::exists(database.DatabasePath()) &&
      !AskYesNo("ST_DATA_BACKUP_MESSAGE",
                QStringLiteral(u"기존에 백업한 데이터만 복원되고, 백업 이후 사용한 데이터는 삭제됩니다.\n덮어쓰시겠습니까?")))
    return;
  if (!IsRestorableBackup(path)) {
    ShowAlertBox(QStringLiteral(u"복원할 수 없는 백업 파일입니다."), BoxOwner());
    return;
  }
  if (!ArrangeDatabaseRestore(database, path)) {
    ShowAlertBox(QStringLiteral(u"현재 데이터를 보관하지 못해 복원하지 않았습니다."), BoxOwner());
    return;
  }
  MessageBox(BoxOwner(), QStringLiteral(u"메신저를 재시작 합니다."), BoxCaption(), MB_OK);
  RequestProgramRestart();
}
