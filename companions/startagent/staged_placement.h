#pragma once
// Moving an archive's checked files from the staging folder into the program folder,
// so that a kill, a log-off or a power cut at any point leaves the old set or the new
// set, never some files of each. The order:
//   1. every file is unpacked and checked into update/staging/new (the caller's part);
//   2. each file that will be replaced gets a second name in update/staging/old, and
//      the file system is synced;
//   3. the placement record is written (placement_record.h): from here on a start
//      finishes the placement;
//   4. each file is renamed over its target, one step each (a file is old or new, never
//      half written), or into willUpdate while its program runs; a file still in
//      staging/new is one not placed yet;
//   5. the file system is synced, the step recorded in FileVersionInfo.txt;
//   6. the record goes, then the scratch folder (EndPlacement).
// A file that can go neither to its place nor to willUpdate turns the placement back:
// the record says so first, then the old copies go back and the new files and the
// folders made for them go. A file deferred to willUpdate counts as placed: going
// back takes it out again, going forward leaves it for StartAgentPatch.
#include <QString>

#include "companions/startagent/placement_record.h"

// Where a new file went: in place, to willUpdate (its program runs), or nowhere.
enum class PlaceResult { kInPlace, kDeferred, kFailed };
// Renames the new file over the target, or into deferredTarget (its folders made)
// while a program of the target's name runs or the rename fails.
PlaceResult PlaceNewFile(const QString& newFile, const QString& target, const QString& deferredTarget);

struct PlacementOutcome {
  bool placed = false;    // every file is new, in place or in willUpdate
  bool deferred = false;  // a file of it waits in willUpdate
};

class CStagedPlacement {
 public:
  CStagedPlacement(const QString& programFolder, const PlacementRecord& record);
  // Steps 2 and 3; false when the record could not be written (nothing of the program
  // folder has changed then).
  bool Begin();
  // Step 4 for every file still in staging/new, and the sync of step 5; on a file that
  // goes nowhere, the way back.
  PlacementOutcome Finish();
  // The way back: the old files in place again, the new ones and their folders gone.
  void PutBack();

 private:
  QString Absolute(const QString& relative) const { return programFolder_ + "/" + relative; }
  QString NewCopy(const PlacementFile& file) const { return staging_ + "/new/" + file.item; }
  QString OldCopy(const PlacementFile& file) const { return staging_ + "/old/" + file.item; }

  QString programFolder_;
  QString staging_;
  PlacementRecord record_;
};

// The folders below the program folder that placing these files (and the archive's own
// folders) would make, parents first.
QStringList FoldersToMake(const QString& programFolder, const PlacementRecord& record);

// Step 6 after the step is recorded: the record (its placement is over), then the
// update folder with the archive and the staging folder.
void EndPlacement(const QString& programFolder);

// At StartAgent's start, before the update: a placement that an earlier run left is
// finished, or turned back when it was turning back or cannot be finished, and a
// finished one is recorded in FileVersionInfo.txt; what is left of an interrupted
// download or unpacking goes. `deferred` tells whether files wait in willUpdate: a
// run killed after it deferred one never started StartAgentPatch at its end.
struct RecoveredPlacement {
  bool found = false;
  bool placed = false;
  bool deferred = false;
};
RecoveredPlacement RecoverInterruptedPlacement(const QString& programFolder);

// A folder and everything below it; a link is removed, never followed.
void DeleteFolderTree(const QString& folder);
