#include "net/window_send.h"

#include "common/text_convert.h"
#include "platform/window/window_api.h"

namespace {

WPARAM HeapCopy(const CString& text) { return reinterpret_cast<WPARAM>(NewHeapStringCopy(text)); }

}  // namespace

LRESULT SendPlain(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (hwnd == 0 || !IsWindow(hwnd)) return 0;
  return SendMessage(hwnd, message, wParam, lParam);
}

LRESULT SendWithHeapText(HWND hwnd, UINT message, WPARAM wParam, const CString& text) {
  if (hwnd == 0 || !IsWindow(hwnd)) return 0;
  return SendMessage(hwnd, message, wParam, static_cast<LPARAM>(HeapCopy(text)));
}

LRESULT SendHeapTextInWParam(HWND hwnd, UINT message, const CString& text) {
  if (hwnd == 0 || !IsWindow(hwnd)) return 0;
  return SendMessage(hwnd, message, HeapCopy(text), 0);
}

LRESULT SendHeapTextPair(HWND hwnd, UINT message, const CString& first, const CString& second) {
  if (hwnd == 0 || !IsWindow(hwnd)) return 0;
  return SendMessage(hwnd, message, HeapCopy(first), static_cast<LPARAM>(HeapCopy(second)));
}
