#include "net/window_send.h"

#include "platform/window/window_api.h"

LRESULT SendPlain(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (hwnd == 0 || !IsWindow(hwnd)) return 0;
  return SendMessage(hwnd, message, wParam, lParam);
}

LRESULT SendOwnedText(HWND hwnd, UINT message, const CString& text, LPARAM lParam) {
  if (hwnd == 0 || !IsWindow(hwnd)) return 0;
  return qv::SendOwned(hwnd, message, std::make_unique<CString>(text), lParam);
}

LRESULT SendOwnedTextInLParam(HWND hwnd, UINT message, WPARAM wParam, const CString& text) {
  if (hwnd == 0 || !IsWindow(hwnd)) return 0;
  return qv::SendOwnedInLParam(hwnd, message, wParam, std::make_unique<CString>(text));
}
