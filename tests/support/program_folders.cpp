#include "support/program_folders.h"

#include <QDir>

#include "platform/profile_file.h"

namespace qvtest {

ProgramFolders::ProgramFolders() {
  QDir().mkpath(ProgramDir());
  QDir().mkpath(LocalDataDir());
  qputenv("QV_PROGRAM_DIR", ProgramDir().toUtf8());
  qputenv("XDG_DATA_HOME", LocalDataDir().toUtf8());
  qputenv("XDG_CONFIG_HOME", Path("config").toUtf8());
  // The download folders live under the documents folder: each test program gets its
  // own, so programs running side by side never share a downloaded file.
  qputenv("XDG_DOCUMENTS_DIR", Path("documents").toUtf8());
}

void ProgramFolders::Installed(const QString& file, const QString& section, const QString& key,
                               const QString& value) const {
  WritePrivateProfileString(section, key, value, ProgramDir() + file);
}

}  // namespace qvtest
