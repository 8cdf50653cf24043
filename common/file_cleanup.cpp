#include "common/file_cleanup.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "common/call_log.h"
#include "common/site_code.h"
#include "common/user_folders.h"
#include "platform/path_util.h"
#include "platform/threads.h"

namespace {

// Every entry of the folder but "." and "..", links included as plain entries.
QFileInfoList EntriesOf(const CString& folder) {
  return QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                    QDir::Unsorted);
}

bool IsRealFolder(const QFileInfo& entry) { return entry.isDir() && !entry.isSymLink(); }

QDateTime CreationTimeOf(const QFileInfo& entry) {
  const QDateTime born = entry.birthTime();
  return born.isValid() ? born : entry.lastModified();
}

}  // namespace

void DeletePlainFiles(const CString& folder) {
  if (folder.isEmpty()) return;
  for (const QFileInfo& entry : EntriesOf(folder))
    if (!IsRealFolder(entry)) QFile::remove(entry.filePath());
}

int DeleteOldFiles(const CString& folder, int days, const std::function<bool(const CString& name)>& spare) {
  if (folder.isEmpty()) return 0;
  const QDateTime cutoff = QDateTime::currentDateTime().addDays(-days);
  for (const QFileInfo& entry : EntriesOf(folder)) {
    if (IsRealFolder(entry)) {
      if (!spare || !spare(entry.fileName())) DeleteOldFiles(entry.filePath(), days, spare);
    } else if (CreationTimeOf(entry) <= cutoff) {
      QFile::remove(entry.filePath());
    }
  }
  return QDir().rmdir(folder) ? 1 : 0;
}

void DeleteDebugTxt() {
  QFile::remove(GetUserDataFilePath(QStringLiteral("Debug.txt")));
  if (IsSite11Edition())
    QFile::remove(qv::JoinPath(GetLocalAppDataPath(), QStringLiteral("Quorvex7")) + QStringLiteral("/Debug.txt"));
}

void DeleteLogFiles() { DeletePlainFiles(GetLogFolder()); }

void DeleteOldDebugFiles() {
  if (!IsSite11Edition()) return;
  QFile::remove(GetUserDataFilePath(QStringLiteral("Debug.txt")));
  QFile::remove(GetProgramFolder() + QStringLiteral("ActiveXLoading.txt"));
}

void DeleteCallingLog() { QFile::remove(CallingLogPath()); }

void DeletePhotoTempFiles() { DeletePlainFiles(QFileInfo(GetPhotoTempFilePath(QString())).path()); }

void DeletePrintFiles() { DeletePlainFiles(GetUserDataFilePath(QStringLiteral("print"))); }

void DeleteShortcutFiles() { DeletePlainFiles(GetShortcutFolder()); }

void DeleteTempFiles() { DeletePlainFiles(GetDrmTempFolder()); }

void ListFolderFilesRecursive(const CString& folder, CStringArray& paths, CStringArray& names, CStringArray& sizes) {
  const QFileInfo self(folder);
  if (!self.isDir() || self.isSymLink()) return;
  for (const QFileInfo& entry : EntriesOf(folder)) {
    if (IsRealFolder(entry)) {
      ListFolderFilesRecursive(entry.filePath(), paths, names, sizes);
      continue;
    }
    sizes << QString::number(static_cast<qulonglong>(entry.isSymLink() ? 0 : entry.size()));
    names << entry.fileName();
    paths << entry.filePath();
  }
}

int RemoveEmptyFolderTree(const CString& folder) {
  if (folder.isEmpty()) return 0;
  const QFileInfo self(folder);
  if (self.isSymLink() || !self.isDir()) return 0;
  for (const QFileInfo& entry : EntriesOf(folder))
    if (IsRealFolder(entry)) RemoveEmptyFolderTree(entry.filePath());
  return QDir().rmdir(folder) ? 1 : 0;
}

int RemoveEmptyFoldersAsync(const CString& folder) {
  qv::StartWorker(QStringLiteral("EmptyFolders"), [folder] { RemoveEmptyFolderTree(folder); }).Detach();
  return 0;
}
