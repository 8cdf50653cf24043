#pragma once
// A private world for code that reads settings and per-user folders: a program
// folder, a local data folder and a documents folder inside a temp folder, an
// empty INI cache and an in-memory stand-in for the settings table (the real
// table belongs to the local store, which tests of these readers do not need).
#include <QDir>
#include <QFile>
#include <map>
#include <memory>

#include "common/settings_reader.h"
#include "platform/profile_file.h"
#include "support/program_folders.h"
#include "support/config_table.h"

namespace qvtest {

class SettingsSandbox : public ProgramFolders {
 public:
  SettingsSandbox() {
    QDir().mkpath(DocumentsDir());
    qputenv("XDG_DOCUMENTS_DIR", DocumentsDir().toUtf8());
    ClearIniValueCache();
    SetConfigTableAccess(qvtest::MapConfigTable(*table_));
  }
  ~SettingsSandbox() {
    SetConfigTableAccess(ConfigTableAccess{});
    ClearIniValueCache();
  }

  QString DocumentsDir() const { return Path("documents"); }
  // The per-user data folder under the default product folder name.
  QString UserDir() const { return LocalDataDir() + "/Quorvex/"; }

  void User(const QString& file, const QString& section, const QString& key, const QString& value) const {
    QDir().mkpath(UserDir());
    WritePrivateProfileString(section, key, value, UserDir() + file);
  }

  std::map<CString, CString>& Table() { return *table_; }

 private:
  std::shared_ptr<std::map<CString, CString>> table_ = std::make_shared<std::map<CString, CString>>();
};

}  // namespace qvtest
