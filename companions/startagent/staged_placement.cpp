#include "companions/startagent/staged_placement.h"

#include <unistd.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>
#include <set>
#include <vector>

#include "companions/frame/companion_frame.h"
#include "companions/startagent/update_steps.h"

namespace {

bool RenameOver(const QString& from, const QString& to) {
  return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

bool Exists(const QString& path) { return QFileInfo(path).exists() || QFileInfo(path).isSymLink(); }

// A second name of the file where the file system allows it, else a copy of its bytes.
bool KeepCopy(const QString& file, const QString& copy) {
  QFile::remove(copy);
  if (!QDir().mkpath(QFileInfo(copy).path())) return false;
  if (::link(QFile::encodeName(file).constData(), QFile::encodeName(copy).constData()) == 0) return true;
  return QFile::copy(file, copy);
}

bool HoldsFiles(const QString& folder) {
  return QDirIterator(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories).hasNext();
}

bool IsInUse(const QString& target) { return companion::FindProcessByExeName(QFileInfo(target).fileName()); }

// "a/b/c" -> "a", "a/b" (and "a/b/c" itself when it is a folder).
void AddFolderChain(const QString& relative, bool includeLast, std::vector<QString>& chain) {
  const QStringList parts = relative.split(QLatin1Char('/'), Qt::SkipEmptyParts);
  const qsizetype count = includeLast ? parts.size() : parts.size() - 1;
  QString path;
  for (qsizetype i = 0; i < count; ++i) {
    path = path.isEmpty() ? parts[i] : path + "/" + parts[i];
    chain.push_back(path);
  }
}

}  // namespace

PlaceResult PlaceNewFile(const QString& newFile, const QString& target, const QString& deferredTarget) {
  if (!IsInUse(target) && RenameOver(newFile, target)) return PlaceResult::kInPlace;
  if (!QDir().mkpath(QFileInfo(deferredTarget).path()) || !RenameOver(newFile, deferredTarget))
    return PlaceResult::kFailed;
  return PlaceResult::kDeferred;
}

QStringList FoldersToMake(const QString& programFolder, const PlacementRecord& record) {
  std::vector<QString> chain;
  for (const PlacementFile& file : record.files) {
    AddFolderChain(file.target, false, chain);
    AddFolderChain(file.deferred, false, chain);
  }
  for (const QString& folder : record.folders) AddFolderChain(folder, true, chain);
  std::set<QString> seen;
  std::vector<QString> missing;
  for (const QString& folder : chain) {
    if (!seen.insert(folder).second || QFileInfo(programFolder + "/" + folder).exists()) continue;
    missing.push_back(folder);
  }
  std::stable_sort(missing.begin(), missing.end(),
                   [](const QString& a, const QString& b) { return a.count(QLatin1Char('/')) < b.count(QLatin1Char('/')); });
  return QStringList(missing.begin(), missing.end());
}

CStagedPlacement::CStagedPlacement(const QString& programFolder, const PlacementRecord& record)
    : programFolder_(programFolder), staging_(PlacementStagingFolder(programFolder)), record_(record) {}

bool CStagedPlacement::Begin() {
  for (const PlacementFile& file : record_.files) {
    if (file.existed && !KeepCopy(Absolute(file.target), OldCopy(file))) return false;
  }
  // The new files and the old copies must be on the disk before the record says that
  // a start may finish the placement from them.
  SyncFileSystemOf(programFolder_);
  return WritePlacementRecord(PlacementRecordPath(programFolder_), record_);
}

PlacementOutcome CStagedPlacement::Finish() {
  PlacementOutcome outcome;
  for (const QString& folder : record_.folders) QDir().mkpath(Absolute(folder));
  for (const PlacementFile& file : record_.files) {
    const QString target = Absolute(file.target);
    const QString deferred = Absolute(file.deferred);
    if (!Exists(NewCopy(file))) {
      // Placed before: in place, or waiting in willUpdate.
      if (Exists(deferred)) outcome.deferred = true;
      continue;
    }
    QDir().mkpath(QFileInfo(target).path());
    const PlaceResult placed = PlaceNewFile(NewCopy(file), target, deferred);
    if (placed == PlaceResult::kFailed) {
      PutBack();
      return PlacementOutcome();
    }
    if (placed == PlaceResult::kDeferred) outcome.deferred = true;
  }
  SyncFileSystemOf(programFolder_);
  outcome.placed = true;
  return outcome;
}

void CStagedPlacement::PutBack() {
  // Once turning back, a start turns back too: the new copies put in place are gone
  // from staging/new and cannot be placed again.
  record_.puttingBack = true;
  WritePlacementRecord(PlacementRecordPath(programFolder_), record_);
  for (auto it = record_.files.rbegin(); it != record_.files.rend(); ++it) {
    if (Exists(NewCopy(*it))) continue;  // never placed
    const QString target = Absolute(it->target);
    if (it->existed) {
      RenameOver(OldCopy(*it), target);
    } else {
      QFile::remove(target);
    }
    QFile::remove(Absolute(it->deferred));
  }
  for (auto it = record_.madeFolders.crbegin(); it != record_.madeFolders.crend(); ++it) QDir().rmdir(Absolute(*it));
  SyncFileSystemOf(programFolder_);
}

void EndPlacement(const QString& programFolder) {
  const QString record = PlacementRecordPath(programFolder);
  if (QFileInfo::exists(record)) {
    SyncFileSystemOf(programFolder);
    RemovePlacementRecord(record);
  }
  DeleteFolderTree(programFolder + "/update");
}

RecoveredPlacement RecoverInterruptedPlacement(const QString& programFolder) {
  RecoveredPlacement recovered;
  PlacementRecord record;
  if (ReadPlacementRecord(PlacementRecordPath(programFolder), record)) {
    recovered.found = true;
    CStagedPlacement placement(programFolder, record);
    if (record.puttingBack) {
      placement.PutBack();
    } else {
      const PlacementOutcome outcome = placement.Finish();
      recovered.placed = outcome.placed;
      recovered.deferred = outcome.deferred;
    }
    const std::vector<UpdateStep> steps = ReadUpdateSteps(record.stepLine);
    if (recovered.placed && steps.size() == 1) {
      const CString versionFile = programFolder + "/FileVersionInfo.txt";
      CStringArray installed = ReadFileVersionInfo(versionFile);
      SaveFileVersionInfo(installed, steps.front(), versionFile);
    }
  }
  // Without a record nothing was placed: an interrupted download or unpacking.
  EndPlacement(programFolder);
  // A run killed after it deferred a file never reached its exit, which starts
  // StartAgentPatch: files waiting in willUpdate are this run's to hand over.
  if (HoldsFiles(programFolder + "/willUpdate")) recovered.deferred = true;
  return recovered;
}

void DeleteFolderTree(const QString& folder) {
  const QFileInfoList entries =
      QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
  for (const QFileInfo& entry : entries) {
    if (entry.isDir() && !entry.isSymLink()) {
      DeleteFolderTree(entry.filePath());
    } else {
      QFile::remove(entry.filePath());
    }
  }
  QDir().rmdir(folder);
}
