#pragma once
// The list upload of the attachment file server: the files of one key sent one after
// another, one TCP connection each, in the end-marker form of the PUTA dialogue:
// "PUTA\t<key>\t<name>\tM", one reply of any content, the bytes, "finish\f", then the
// server's "ok\t<bytes stored>\f", which must name the count the client sent.
#include <QByteArray>
#include <atomic>
#include <memory>

#include "net/file_transfer_mgr.h"
#include "platform/win_types.h"

struct FileListUploadJob {
  CString key;
  CStringArray paths;   // local paths; each goes up under its own file name
  CString picturePath;  // sent first as "default.png" when not empty
  std::atomic<HWND> owner{0};
  std::atomic<int> cancel{0};
  JobSocket socket{-1};
};

// The announcement line, sent alone with no terminator.
QByteArray BuildPutaLine(const CString& key, const CString& remoteName);

// The worker (runs on its own thread; owns and frees the job). The owner hears
// UM_UPLOAD_STARTED (lParam the file's path, lent for the call) as each file
// starts, UM_UPLOAD_PROGRESS (percent of the whole list, lParam the owned key) on each
// change, and at the end UM_TRANSFER_DONE (1 when the whole list went, every listed
// file opened and at least one was confirmed, else 0; lParam the owned key). A listed file that does not open is not sent, the others still go, and
// the end is 0: a note must not go out without one of its documents.
void RunFileListUploadThread(std::unique_ptr<FileListUploadJob> job);
