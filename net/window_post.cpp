#include "net/window_post.h"

#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"

BOOL PostPlain(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (hwnd == 0) return FALSE;
  return PostMessage(hwnd, message, wParam, lParam);
}

BOOL PostOwnedText(HWND hwnd, UINT message, const CString& text, LPARAM lParam) {
  if (hwnd == 0) return FALSE;
  return qv::PostOwned(hwnd, message, std::make_unique<CString>(text), lParam);
}

BOOL PostOwnedTextInLParam(HWND hwnd, UINT message, WPARAM wParam, const CString& text) {
  if (hwnd == 0) return FALSE;
  return qv::PostOwnedInLParam(hwnd, message, wParam, std::make_unique<CString>(text));
}
