#include "storage/database_restore.h"

#include <QFile>
#include <QFileInfo>
#include <cstdio>

#include "common/debug_log.h"

namespace {

bool CopyToTemporary(const CString& sourcePath, const CString& temporaryPath) {
  QFile::remove(temporaryPath);
  QFile source(sourcePath);
  QFile copy(temporaryPath);
  if (!source.open(QIODevice::ReadOnly)) return false;
  if (!copy.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  copy.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  char buffer[64 * 1024];
  for (;;) {
    const qint64 read = source.read(buffer, sizeof(buffer));
    if (read < 0) return false;
    if (read == 0) break;
    if (copy.write(buffer, read) != read) return false;
  }
  return copy.flush();
}

}  // namespace

bool ReplaceDatabaseFile(const CString& sourcePath, const CString& targetPath) {
  const CString temporaryPath = targetPath + QStringLiteral(".restoring");
  if (!QFileInfo(sourcePath).isFile() || !CopyToTemporary(sourcePath, temporaryPath)) {
    QFile::remove(temporaryPath);
    DebugLog("DB restore failed: cannot copy %s; the database is kept as it was\n", sourcePath);
    return false;
  }
  if (std::rename(QFile::encodeName(temporaryPath).constData(), QFile::encodeName(targetPath).constData()) != 0) {
    QFile::remove(temporaryPath);
    DebugLog("DB restore failed: cannot replace %s; the database is kept as it was\n", targetPath);
    return false;
  }
  for (const char* companion : {"-wal", "-shm", "-journal"}) QFile::remove(targetPath + QLatin1String(companion));
  return true;
}
