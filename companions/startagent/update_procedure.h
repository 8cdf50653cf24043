#pragma once
// The update itself, on StartAgent's worker thread: the signed version list from the
// update server, the steps FileVersionInfo.txt does not record yet, each run in turn
// (a file, a zip archive or one INI value), each recorded once it is done, so that an
// interrupted update goes on where it stopped. Every downloaded byte is checked
// against the list's digest before it replaces anything: it is written beside its
// target as "<target>.download-<pid>" and renamed over the target only when it
// matches. A file in use (a running program of this user of that name, or a failed
// rename) goes to willUpdate/<folder>/ for StartAgentPatch. An archive is all or
// nothing: every item is checked and unpacked into a staging folder (in the step's
// scratch folder "update") before any of them moves into place under a placement
// record, which lets the next start finish a placement that a kill or a power cut
// interrupted (staged_placement.h); when one can be placed neither there nor in
// willUpdate the ones already placed are put back. The window hears of every stage by
// the messages of launcher_window_messages.h.
#include <atomic>

#include "platform/win_types.h"

// The run's values that StartAgent's exit steps read after the worker has ended.
struct UpdateOutcome {
  CString clientProgram;              // Launcher.xml's execute_file, set before the worker starts
  std::atomic<bool> deferred{false};  // a file went to willUpdate
};

struct UpdateJob {
  HWND window = 0;
  CString listUrl;
  CString programFolder;  // without a trailing '/'
  // Set when the window goes: the transfer ends, its temporary file is deleted and no
  // further step runs.
  const std::atomic<bool>* stop = nullptr;
  int stallTimeoutMs = 30000;  // a transfer without a byte for this long fails
  UpdateOutcome* outcome = nullptr;
};

// The whole update; returns when it has finished, failed or was stopped.
void RunUpdate(const UpdateJob& job);

// The address as the update exchange uses it: the text after the first "//" (past
// the first character), host[:port] up to the first "/", the rest the path; plain
// HTTP, port 80 unless given.
CString UpdateExchangeUrl(const CString& address);
