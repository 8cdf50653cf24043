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
// a second pointer in lParam. Where wParam holds a number of the message's own (a
// list bit, a read flag), the payload travels in lParam: PostOwnedInLParam,
// SendOwnedInLParam, and TakePosted<T>(lParam) in the handler.
#include <memory>
#include <type_traits>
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

template <class T>
BOOL PostOwnedInLParam(HWND hwnd, UINT message, WPARAM wParam, std::unique_ptr<T> payload) {
  T* raw = payload.release();
  return PostMessageOwned(hwnd, message, wParam, reinterpret_cast<LPARAM>(raw), [raw] { delete raw; });
}

template <class T>
LRESULT SendOwnedInLParam(HWND hwnd, UINT message, WPARAM wParam, std::unique_ptr<T> payload) {
  T* raw = payload.release();
  return SendMessageOwned(hwnd, message, wParam, reinterpret_cast<LPARAM>(raw), [raw] { delete raw; });
}

// Only in the handler of a message posted or sent by the forms above with the same
// T, given the parameter that carries it (null when the sender put 0 there).
template <class T, class Param>
std::unique_ptr<T> TakePosted(Param param) {
  static_assert(std::is_integral_v<Param>, "a message parameter");
  return std::unique_ptr<T>(reinterpret_cast<T*>(param));
}

// The posted value itself, or an empty T when the sender put 0 there.
template <class T, class Param>
T TakePostedValue(Param param) {
  std::unique_ptr<T> payload = TakePosted<T>(param);
  return payload ? std::move(*payload) : T{};
}

}  // namespace qv
