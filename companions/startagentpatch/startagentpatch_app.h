#pragma once
// StartAgentPatch finishes an update whose files were in use: once no StartAgent
// window is left (looked for once a second, without limit), it moves the tree below
// willUpdate over the program folder, deepest folders first, and then starts the
// background service as StartAgent does. Its arguments are ignored.
//
// Each file is renamed over its target, so the old file stays whole until the new
// one is in place; a file that cannot move stays in willUpdate, with its folders,
// for the next run.
#include "platform/win_types.h"

class CStartAgentPatchApp {
 public:
  // Waits for StartAgent and moves the deferred files; false, so that no loop runs.
  bool InitInstance();
  int ExitInstance();
  // Tests only: the pause between looks for StartAgent's window.
  void SetPollIntervalMs(int ms) { pollIntervalMs_ = ms; }

 private:
  int pollIntervalMs_ = 1000;
};

// Moves every entry below `source` to the same place below `destination`, sub-folders
// first, and removes each source folder that is left empty.
void MoveDeferredUpdateTree(const CString& source, const CString& destination);
