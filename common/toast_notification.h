#pragma once
// Notice pop-ups near the tray, asked of the main window.
#include "platform/win_types.h"

// To the main window: wParam a heap NOTICE_RECORD that the receiver deletes.
constexpr UINT UM_SHOW_TOAST = WM_USER + 392;
// To the main window or a frame, posted (0, 0): show it and flash it in the taskbar.
constexpr UINT UM_FLASH_WINDOW = WM_USER + 320;

struct NOTICE_RECORD {
  WORD kind = 0;
  CString a;
  CString b;
  CString c;
  CString d;  // the message text
  int first = 0;
  int second = 0;
  int third = 0;
  CString e;
  CString f;
  int fourth = 0;
  int fifth = 0;  // the notice pop-up variant of the window factory
  int sixth = 0;
};

// Posts a notice pop-up to the main window, unless notifications are not ready yet
// or lock mode is on. "#" in the message text shows as a blank; the SITE11 edition
// shows only the text before the first "#".
void PostToastNotification(WORD kind, const CString& a, const CString& b, const CString& c, const CString& d,
                           const CString& e, const CString& f, int fourth, int fifth, int sixth);
