#pragma once
// The list download of the attachment file server: several files of one job fetched
// one after another into one folder, one connection each, with the single download's
// GETA dialogue (never with the option Y). The owner hears one percentage of the whole
// list and one end. A file the server says nothing about is skipped; any other failure
// ends the list, and files that arrived before it (or around a skipped one) count. A
// file cut short leaves nothing in the folder (see net/part_file.h).
#include <QByteArray>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "net/file_transfer_mgr.h"
#include "platform/win_types.h"

struct MultiFileDownloadJob {
  CString key;
  CStringArray serverKeys;   // the first GETA argument of each file
  CStringArray serverNames;  // the second
  CStringArray localNames;   // the name each file takes in the folder
  CString folder;
  std::atomic<int> cancel{0};
  std::atomic<HWND> owner{0};
  bool openWhenDone = false;         // open each finished file with the desktop's handler
  std::vector<std::uint64_t> sizes;  // byte counts for the progress total; may be empty
  JobSocket socket{-1};
};

// The end's lParam when nothing arrived and the server said nothing: the program's
// own text, never freed by the receiver.
const char16_t* NoFileOnServerText();

// The worker (runs on its own thread; owns and frees the job). The owner hears
// UM_DOWNLOAD_PROGRESS (wParam the whole list's percent, only with sizes given and on a
// change; lParam the current file's server name, lent for the call) and one
// UM_DOWNLOAD_DONE: wParam 1 when at least one file arrived, else 0 with lParam
// NoFileOnServerText() when the server's last reply text was empty, otherwise 0.
void RunMultiFileDownloadThread(std::unique_ptr<MultiFileDownloadJob> job);
