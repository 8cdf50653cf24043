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
#include "support/program_folders.h"

namespace qvtest {

class StorageSandbox : public ProgramFolders {
 public:
  StorageSandbox() {
    ClearIniValueCache();
    qv::SetDatabaseKey(std::string());
    SetMyUserId("kim");
    SetMyOwnerIds({"kim"});
  }
  ~StorageSandbox() {
    ClearIniValueCache();
    qv::SetDatabaseKey(std::string());
  }

  QString DbPath() const { return Path("QuorvexChat.db"); }

  // A connection to the test file with the schema brought to the current version.
  std::unique_ptr<DatabaseInterface> OpenCurrent(const QString& path = QString()) const {
    auto db = std::make_unique<DatabaseInterface>(path.isEmpty() ? DbPath() : path);
    UpgradeSchema(*db);
    return db;
  }
};

// The single text of a one-cell query, or "<error>".
inline CString QueryOne(DatabaseInterface& db, const CString& sql) {
  CStringTable table;
  if (!db.Query(sql, table) || table.GetSize() == 0) return "<error>";
  return table.GetCell(0, 0);
}

}  // namespace qvtest
