#pragma once
// Who frees an owned payload once it has reached a live window. The typed posts and
// sends (owned_post.h) hand the payload over with a release; while the message is
// handled, this thread keeps a stack of the payloads being delivered (window,
// message, which parameter carries it). The handler that takes the payload
// (TakePosted) claims it. When the message instead ends in the base default window
// procedure (no message-map entry and no WindowProc override handled it), or a copy
// passed on raw was dropped unhandled, nobody will: the release runs once every
// delivery of the payload is over and nobody claimed it.
//
// A handler that passes the message's parameter on raw (PostMessage or SendMessage
// with the same wParam or lParam) hands the payload on with it: the posted copy
// carries the payload's ownership, a sent one is delivered under it, so the payload
// is freed only after the last of them, and never when any of them took it.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/win_types.h"

namespace qv {

enum class PayloadSlot { kWParam, kLParam };

// One payload handed over by a typed post or send. Its release runs, when the last
// holder lets go, exactly if the payload went unhandled somewhere and was never taken.
class PayloadOwnership {
 public:
  PayloadOwnership(std::uintptr_t value, std::function<void()> release);
  ~PayloadOwnership();
  PayloadOwnership(const PayloadOwnership&) = delete;
  PayloadOwnership& operator=(const PayloadOwnership&) = delete;
  std::uintptr_t Value() const { return value_; }
  void Claim() { claimed_ = true; }
  // A window's default procedure got it, or a message carrying it was dropped.
  void MarkUnhandled() { unhandled_ = true; }

 private:
  std::uintptr_t value_;
  std::function<void()> release_;
  std::atomic<bool> claimed_{false};
  std::atomic<bool> unhandled_{false};
};

// A payload as one message carries it: its ownership and the parameter it is in.
struct CarriedPayload {
  std::shared_ptr<PayloadOwnership> ownership;
  PayloadSlot slot = PayloadSlot::kWParam;
  explicit operator bool() const { return ownership != nullptr; }
};

CarriedPayload MakeCarriedPayload(WPARAM wParam, LPARAM lParam, PayloadSlot slot, std::function<void()> release);

// While alive, `payload` is being delivered to `hwnd` as `message` on this thread.
// An empty payload pushes nothing.
class PayloadDeliveryScope {
 public:
  PayloadDeliveryScope(HWND hwnd, UINT message, CarriedPayload payload);
  ~PayloadDeliveryScope();
  PayloadDeliveryScope(const PayloadDeliveryScope&) = delete;
  PayloadDeliveryScope& operator=(const PayloadDeliveryScope&) = delete;

 private:
  bool pushed_ = false;
};

// TakePosted's claim: the innermost payload being delivered with this value.
void ClaimDeliveredPayload(std::uintptr_t value);
// CWnd::DefWindowProc's note: the message being delivered to `hwnd` ends unhandled.
void NoteDefaultReached(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// The payload of a delivery in progress that an outgoing raw message passes on (its
// wParam or lParam is that payload), with the parameter it is in now; empty if none.
CarriedPayload PassedOnPayload(WPARAM wParam, LPARAM lParam);

}  // namespace qv
