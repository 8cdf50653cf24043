#pragma once
// CHttpFileThread: opens one quick-menu URL with a GET on a worker thread of its own.
// A JSON reply is a message for the main window; any other reply is a link to open
// in the browser. A status other than 200, or a reply longer than a short answer can
// be, tells the owner (the quick-menu bar) that the server could not be reached.
#include <cstdint>

#include "platform/win_types.h"

struct CHttpFileThread {
  CString url;                     // the complete URL
  std::uint32_t requestFlags = 0;  // kRequestFlag...
  HWND owner = 0;

  void Start() const;
  void Run() const;
};

// The notice of a failed quick-menu request.
CString FailConnectNoticeText();
