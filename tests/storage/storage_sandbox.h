#pragma once
// A private world for database tests: program and local data folders inside a temp
// folder, an empty INI cache, the default database key and a signed-in user "kim".
#include <QDir>
#include <QFile>
#include <memory>

#include "common/session_state.h"
#include "common/settings_reader.h"
#include "platform/profile_file.h"
#include "storage/database_interface.h"
#include "storage/database_key.h"
#include "storage/scheme_version.h"
#include "support/temp_dir.h"

namespace qvtest {

class StorageSandbox {
 public:
  StorageSandbox() {
    QDir().mkpath(ProgramDir());
    QDir().mkpath(LocalDataDir());
    qputenv("QV_PROGRAM_DIR", ProgramDir().toUtf8());
    qputenv("XDG_DATA_HOME", LocalDataDir().toUtf8());
    qputenv("XDG_CONFIG_HOME", temp_.File("config").toUtf8());
    ClearIniValueCache();
    qv::SetDatabaseKey(std::string());
    SetMyUserId("kim");
    SetMyOwnerIds({"kim"});
  }
  ~StorageSandbox() {
    ClearIniValueCache();
    qv::SetDatabaseKey(std::string());
  }

  QString ProgramDir() const { return temp_.File("program") + "/"; }
  QString LocalDataDir() const { return temp_.File("local"); }
  QString Path(const QString& name) const { return temp_.File(name); }
  QString DbPath() const { return temp_.File("QuorvexChat.db"); }

  void Installed(const QString& file, const QString& section, const QString& key, const QString& value) const {
    WritePrivateProfileString(section, key, value, ProgramDir() + file);
  }

  // A connection to the test file with the schema brought to the current version.
  std::unique_ptr<DatabaseInterface> OpenCurrent(const QString& path = QString()) const {
    auto db = std::make_unique<DatabaseInterface>(path.isEmpty() ? DbPath() : path);
    UpgradeSchema(*db);
    return db;
  }

 private:
  TempDir temp_;
};

// The single text of a one-cell query, or "<error>".
inline CString QueryOne(DatabaseInterface& db, const CString& sql) {
  CStringTable table;
  if (!db.Query(sql, table) || table.GetSize() == 0) return "<error>";
  return table.GetCell(0, 0);
}

}  // namespace qvtest
