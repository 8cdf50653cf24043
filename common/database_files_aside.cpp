#include "common/database_files_aside.h"

#include <QFile>
#include <QFileInfo>

bool MoveDatabaseFilesAside(const CString& path, const CString& aside) {
  for (const char* suffix : {"", "-wal", "-shm"}) {
    if (QFileInfo::exists(aside + suffix)) return false;
  }
  if (!QFile::rename(path, aside)) return false;
  CStringArray moved;
  for (const char* companion : {"-wal", "-shm"}) {
    if (!QFile::exists(path + companion)) continue;
    if (!QFile::rename(path + companion, aside + companion)) {
      for (const CString& done : moved) QFile::rename(aside + done, path + done);
      QFile::rename(aside, path);
      return false;
    }
    moved.append(QString::fromLatin1(companion));
  }
  return true;
}

CString DatabaseBackupPath(const CString& databasePath, const QDateTime& when) {
  const QFileInfo file(databasePath);
  const CString name = file.fileName();
  const int dot = name.indexOf(QLatin1Char('.'));
  const CString stem = dot < 0 ? name : name.left(dot);
  CString backup = stem + "_back_" + when.toString(QStringLiteral("yyyyMMddHHmmss"));
  if (dot >= 0) backup += "." + name.mid(dot + 1);
  return file.path() + QLatin1Char('/') + backup;
}
