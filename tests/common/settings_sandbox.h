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
#include "support/temp_dir.h"

namespace qvtest {

class SettingsSandbox {
 public:
  SettingsSandbox() {
    QDir().mkpath(ProgramDir());
    QDir().mkpath(LocalDataDir());
    QDir().mkpath(DocumentsDir());
    qputenv("QV_PROGRAM_DIR", ProgramDir().toUtf8());
    qputenv("XDG_DATA_HOME", LocalDataDir().toUtf8());
    qputenv("XDG_CONFIG_HOME", temp_.File("config").toUtf8());
    qputenv("XDG_DOCUMENTS_DIR", DocumentsDir().toUtf8());
    ClearIniValueCache();
    auto table = table_;
    SetConfigTableAccess(ConfigTableAccess{
        [table](const CString& key, const CString& absent) {
          auto it = table->find(key);
          return it == table->end() ? absent : it->second;
        },
        [table](const CString& key, const CString& value) {
          (*table)[key] = value;
          return 1;
        }});
  }
  ~SettingsSandbox() {
    SetConfigTableAccess(ConfigTableAccess{});
    ClearIniValueCache();
  }

  QString ProgramDir() const { return temp_.File("program") + "/"; }
  QString LocalDataDir() const { return temp_.File("local"); }
  QString DocumentsDir() const { return temp_.File("documents"); }
  // The per-user data folder under the default product folder name.
  QString UserDir() const { return LocalDataDir() + "/Quorvex/"; }
  QString Path(const QString& name) const { return temp_.File(name); }

  void Installed(const QString& file, const QString& section, const QString& key, const QString& value) const {
    WritePrivateProfileString(section, key, value, ProgramDir() + file);
  }
  void User(const QString& file, const QString& section, const QString& key, const QString& value) const {
    QDir().mkpath(UserDir());
    WritePrivateProfileString(section, key, value, UserDir() + file);
  }

  std::map<CString, CString>& Table() { return *table_; }

 private:
  TempDir temp_;
  std::shared_ptr<std::map<CString, CString>> table_ = std::make_shared<std::map<CString, CString>>();
};

}  // namespace qvtest
