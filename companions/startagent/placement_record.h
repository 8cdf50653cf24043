#pragma once
// The record of an archive's placement, kept in the step's staging folder from before
// the first file moves into the program folder until the step is recorded in
// FileVersionInfo.txt. With it a start after a kill, a log-off or a power cut finishes
// the placement from staging/new, or puts staging/old back, instead of leaving some
// files new and others old. It is written whole or not at all (a temporary file
// synced and renamed over it), so a record that is there can be believed.
#include <QString>
#include <QStringList>
#include <vector>

// One file of the archive. Paths are relative: `target` and `deferred` to the program
// folder, `item` to staging/new and staging/old.
struct PlacementFile {
  QString item;
  QString target;
  QString deferred;       // below willUpdate, where it goes while its program runs
  bool existed = false;   // the target had a file then; its old copy is staging/old/<item>
};

struct PlacementRecord {
  QString stepLine;              // the list line of the step, recorded once it is done
  bool puttingBack = false;      // set before anything is put back: the way is back, never forward again
  std::vector<PlacementFile> files;
  QStringList folders;           // the archive's own folder items, made on the way
  QStringList madeFolders;       // folders that did not exist before, parents first (removed on the way back)
};

// <program folder>/update/staging, and the record's file in it.
QString PlacementStagingFolder(const QString& programFolder);
QString PlacementRecordPath(const QString& programFolder);

// Writes the record durably: when this returns true the record survives a power cut.
bool WritePlacementRecord(const QString& path, const PlacementRecord& record);
// False when there is none (or it cannot be read).
bool ReadPlacementRecord(const QString& path, PlacementRecord& record);
// Removes the record durably (the placement is over either way).
void RemovePlacementRecord(const QString& path);

// Makes what is written to the file system below the folder durable (its whole file
// system is synced): the placement's order rests on it.
void SyncFileSystemOf(const QString& folder);
