#include "net/window_post.h"

#include "common/text_convert.h"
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

BOOL PostHeapTextInWParam(HWND hwnd, UINT message, const CString& text) {
  if (hwnd == 0) return FALSE;
  char16_t* copy = NewHeapStringCopy(text);
  return PostMessageOwned(hwnd, message, reinterpret_cast<WPARAM>(copy), 0, [copy] { delete[] copy; });
}

BOOL PostHeapTextPair(HWND hwnd, UINT message, const CString& first, const CString& second) {
  if (hwnd == 0) return FALSE;
  char16_t* a = NewHeapStringCopy(first);
  char16_t* b = NewHeapStringCopy(second);
  return PostMessageOwned(hwnd, message, reinterpret_cast<WPARAM>(a), reinterpret_cast<LPARAM>(b), [a, b] {
    delete[] a;
    delete[] b;
  });
}
