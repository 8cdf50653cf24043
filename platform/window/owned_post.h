#pragma once
// Typed owned data over posted messages. The poster hands over a unique_ptr; the
// receiver's handler takes it back with TakePosted<T>(wParam). The payload is freed
// exactly once: by the handler's unique_ptr when the message is handled, or by the
// release of PostMessageOwned when the handle is unknown, the window is destroyed
// before dispatch or the program ends first. Raw WPARAM pointers stay only for what
// crosses processes (WM_COPYDATA).
//
//   qv::PostOwned(hwnd, UM_ADD_LINE, std::make_unique<CString>(line));
//   ...
//   LRESULT OnAddLine(WPARAM wParam, LPARAM) {
//     std::unique_ptr<CString> line = qv::TakePosted<CString>(wParam);
#include <memory>

#include "platform/window/window_api.h"

namespace qv {

template <class T>
BOOL PostOwned(HWND hwnd, UINT message, std::unique_ptr<T> payload, LPARAM lParam = 0) {
  return PostMessageWithPayload(hwnd, message, std::move(payload), lParam);
}

// Only in the handler of a message posted by PostOwned with the same T.
template <class T>
std::unique_ptr<T> TakePosted(WPARAM wParam) {
  return std::unique_ptr<T>(reinterpret_cast<T*>(wParam));
}

}  // namespace qv
