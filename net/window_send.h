#pragma once
// Sending (not posting) to a window from a worker thread. A text or a record travels
// owned (qv::SendOwned; the handler takes it with qv::TakePosted). The send blocks
// until the window's thread has handled the message; a window that is already gone
// gets nothing, and the payload is freed here.
#include <memory>

#include "platform/win_types.h"
#include "platform/window/owned_post.h"

LRESULT SendPlain(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// wParam an owned copy of the text.
LRESULT SendOwnedText(HWND hwnd, UINT message, const CString& text, LPARAM lParam = 0);
// lParam an owned copy of the text beside the message's own wParam.
LRESULT SendOwnedTextInLParam(HWND hwnd, UINT message, WPARAM wParam, const CString& text);
// wParam the owned record.
template <class T>
LRESULT SendOwnedRecord(HWND hwnd, UINT message, T record, LPARAM lParam = 0) {
  if (hwnd == 0 || !IsWindow(hwnd)) return 0;
  return qv::SendOwned(hwnd, message, std::make_unique<T>(std::move(record)), lParam);
}
