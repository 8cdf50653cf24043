#pragma once
// The folders a test gives the program: a program folder (installed INI files), a
// local data folder and a roaming configuration folder, all inside one temp folder
// and pointed at through the environment, so no test touches the user's own files.
#include <QString>

#include "support/temp_dir.h"

namespace qvtest {

class ProgramFolders {
 public:
  ProgramFolders();

  QString ProgramDir() const { return temp_.File("program") + "/"; }
  QString LocalDataDir() const { return temp_.File("local"); }
  QString Path(const QString& name) const { return temp_.File(name); }

  // Writes one value of an installed INI file in the program folder.
  void Installed(const QString& file, const QString& section, const QString& key, const QString& value) const;

 private:
  TempDir temp_;
};

}  // namespace qvtest
