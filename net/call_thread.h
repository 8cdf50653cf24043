#pragma once
// CCallThread: one POST to a web call or phone service on a worker thread of its
// own. Only the status matters: 200 closes the owner (the phone dialog that asked),
// anything else brings the main window to the front. A failed exchange ends quietly.
#include <cstdint>

#include "platform/win_types.h"

struct CCallThread {
  CString host;                    // without scheme and port
  int port = 0;
  CString path;                    // from the first "/" after the host
  CString body;                    // the URL's query part
  CString bearerToken;             // "Authorization: Bearer ..." when not empty
  std::uint32_t requestFlags = 0;  // kRequestFlag...; secure: HTTPS
  HWND owner = 0;                  // closed on success; may be 0
  UINT resultMessage = 0;          // set: the owner gets it with the status (0 failed) instead

  void Start() const;
  void Run() const;
};
