#pragma once
// Typed owned data over posted or sent messages. The poster hands over a unique_ptr;
// the receiver's handler takes it back with TakePosted<T>(wParam). The payload is
// freed exactly once: by the handler's unique_ptr when the message is handled, or by
// the post's or send's release when the handle is unknown, the window is destroyed
// before dispatch, the program ends first, or the message reaches a live window that
// does not take it (it ends in the default window procedure; payload_delivery.h). A
// handler that passes the message's parameter on raw passes the payload on with it.
// Raw WPARAM pointers stay only for what crosses processes (WM_COPYDATA).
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
#include <cstdint>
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
  return SendMessageCarrying(hwnd, message, reinterpret_cast<WPARAM>(raw), lParam, PayloadSlot::kWParam,
                             [raw] { delete raw; });
}

template <class T>
BOOL PostOwnedInLParam(HWND hwnd, UINT message, WPARAM wParam, std::unique_ptr<T> payload) {
  T* raw = payload.release();
  return PostMessageCarrying(hwnd, message, wParam, reinterpret_cast<LPARAM>(raw), PayloadSlot::kLParam,
                             [raw] { delete raw; });
}

template <class T>
LRESULT SendOwnedInLParam(HWND hwnd, UINT message, WPARAM wParam, std::unique_ptr<T> payload) {
  T* raw = payload.release();
  return SendMessageCarrying(hwnd, message, wParam, reinterpret_cast<LPARAM>(raw), PayloadSlot::kLParam,
                             [raw] { delete raw; });
}

// Only in the handler of a message posted or sent by the forms above with the same
// T, given the parameter that carries it (null when the sender put 0 there).
template <class T, class Param>
std::unique_ptr<T> TakePosted(Param param) {
  static_assert(std::is_integral_v<Param>, "a message parameter");
  ClaimDeliveredPayload(static_cast<std::uintptr_t>(param));
  return std::unique_ptr<T>(reinterpret_cast<T*>(param));
}

// The posted value itself, or an empty T when the sender put 0 there.
template <class T, class Param>
T TakePostedValue(Param param) {
  std::unique_ptr<T> payload = TakePosted<T>(param);
  return payload ? std::move(*payload) : T{};
}

}  // namespace qv
