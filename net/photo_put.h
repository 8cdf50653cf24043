#pragma once
// The signed-in user's profile picture on the attachment file server. Replace:
// "puts\t<id>\t<length>", one reply of any content, the picture's bytes, then the
// server closes the connection once it holds the whole picture. Remove: "putP\t<id>\t0"
// and nothing more (no reply is read). Both lines in the ANSI code page, unterminated.
#include <QByteArray>
#include <atomic>
#include <cstdint>
#include <memory>

#include "net/file_transfer_mgr.h"
#include "platform/win_types.h"

struct PhotoPutJob {
  CString key;   // the signed-in user's id, under which the job is registered
  CString path;  // the picture; empty removes it
  std::atomic<int> cancel{0};
  std::atomic<HWND> owner{0};
  JobSocket socket{-1};
};

// "puts\t<id>\t<length>", or "putP\t<id>\t0" to remove (remove true).
QByteArray BuildPhotoPutLine(const CString& userId, std::uint64_t length, bool remove);

// The worker (runs on its own thread; owns and frees the job). A non-zero owner hears
// one UM_TRANSFER_DONE: wParam 1 when the picture was replaced (the server closed the
// connection after the whole picture) or the remove went, else 0; lParam 0.
void RunPhotoPutThread(std::unique_ptr<PhotoPutJob> job);
