#pragma once
// Typed owned data over posted or sent messages. The poster hands over a unique_ptr;
// the receiver's handler takes it back with TakePosted<T>(wParam). The payload is
// freed exactly once: by the handler's unique_ptr when the message is handled, or by
// the release of PostMessageOwned/SendMessageOwned when the handle is unknown, the
// window is destroyed before dispatch or the program ends first. Raw WPARAM pointers
// stay only for what crosses processes (WM_COPYDATA).
//
//   qv::PostOwned(hwnd, UM_ADD_LINE, std::make_unique<CString>(line));
//   ...
//   LRESULT OnAddLine(WPARAM wParam, LPARAM) {
//     std::unique_ptr<CString> line = qv::TakePosted<CString>(wParam);
//
// A message that carries two values carries one record of both (named fields), never
// a second pointer in lParam.
#include <memory>
#include <utility>

#include "platform/window/send_owned.h"
#include "platform/window/window_api.h"

namespace qv {

template <class T>
BOOL PostOwned(HWND hwnd, UINT message, std::unique_ptr<T> payload, LPARAM lParam = 0) {
  return PostMessageWithPayload(hwnd, message, std::move(payload), lParam);
}

// The same over a send: the handler runs before this returns, or the payload is
// freed here when it never runs.
template <class T>
LRESULT SendOwned(HWND hwnd, UINT message, std::unique_ptr<T> payload, LPARAM lParam = 0) {
  T* raw = payload.release();
  return SendMessageOwned(hwnd, message, reinterpret_cast<WPARAM>(raw), lParam, [raw] { delete raw; });
}

// Only in the handler of a message posted or sent by PostOwned/SendOwned with the
// same T (null when the sender put 0 in wParam).
template <class T>
std::unique_ptr<T> TakePosted(WPARAM wParam) {
  return std::unique_ptr<T>(reinterpret_cast<T*>(wParam));
}

// The posted value itself, or an empty T when the sender put 0 in wParam.
template <class T>
T TakePostedValue(WPARAM wParam) {
  std::unique_ptr<T> payload = TakePosted<T>(wParam);
  return payload ? std::move(*payload) : T{};
}

}  // namespace qv
