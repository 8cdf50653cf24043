#include "storage/notice_windows.h"

#include <vector>

#include "platform/window/window_api.h"
#include "storage/note_targets.h"

int CloseNoticeWindowsOfKey(int kind, const CString& key) {
  std::vector<HWND> matching;
  for (const OpenNotice& notice : OpenNoticeSnapshot())
    if (notice.kind == kind && notice.key == key) matching.push_back(notice.hwnd);
  // The list is a copy: a toast that closes leaves the list, not this walk.
  for (const HWND toast : matching) SendMessage(toast, WM_CLOSE, 0, 0);
  return static_cast<int>(matching.size());
}

bool CloseFirstNoticeWindowOfKey(int kind, const CString& key) {
  const HWND window = FindOpenNotice(kind, key);
  if (window == 0) return false;
  SendMessage(window, WM_CLOSE, 0, 0);
  return true;
}

int PostCloseToNoticeWindowsOfKind(int kind) {
  const std::vector<HWND> toasts = OpenNoticesOfKind(kind);
  for (const HWND toast : toasts) PostMessage(toast, WM_CLOSE, 0, 0);
  return static_cast<int>(toasts.size());
}
