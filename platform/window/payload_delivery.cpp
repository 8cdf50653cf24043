// The payloads being delivered on this thread, and who frees them afterwards. A raw
// pass to no window (an unknown or destroyed handle) counts as unhandled (the sends
// and posts of window_api.cpp mark it); one to another process's window does not, as
// only the numbers travel there.
#include "platform/window/payload_delivery.h"

#include <utility>
#include <vector>

namespace qv {
namespace {

struct Delivery {
  HWND hwnd;
  UINT message;
  CarriedPayload payload;
};

// Nested deliveries (a handler that sends, or runs a modal loop) stack up; the
// innermost is last.
thread_local std::vector<Delivery> t_deliveries;

std::uintptr_t ParameterIn(PayloadSlot slot, WPARAM wParam, LPARAM lParam) {
  return slot == PayloadSlot::kWParam ? static_cast<std::uintptr_t>(wParam) : static_cast<std::uintptr_t>(lParam);
}

}  // namespace

PayloadOwnership::PayloadOwnership(std::uintptr_t value, std::function<void()> release)
    : value_(value), release_(std::move(release)) {}

PayloadOwnership::~PayloadOwnership() {
  if (unhandled_ && !claimed_ && release_) release_();
}

CarriedPayload MakeCarriedPayload(WPARAM wParam, LPARAM lParam, PayloadSlot slot, std::function<void()> release) {
  const std::uintptr_t value = ParameterIn(slot, wParam, lParam);
  if (value == 0) return {};  // nothing to free
  return CarriedPayload{std::make_shared<PayloadOwnership>(value, std::move(release)), slot};
}

PayloadDeliveryScope::PayloadDeliveryScope(HWND hwnd, UINT message, CarriedPayload payload) {
  if (!payload) return;
  t_deliveries.push_back(Delivery{hwnd, message, std::move(payload)});
  pushed_ = true;
}

PayloadDeliveryScope::~PayloadDeliveryScope() {
  if (!pushed_) return;
  // Off the stack first: the release may run here, and what it frees may post or send.
  CarriedPayload done = std::move(t_deliveries.back().payload);
  t_deliveries.pop_back();
}

void ClaimDeliveredPayload(std::uintptr_t value) {
  if (value == 0) return;
  for (auto it = t_deliveries.rbegin(); it != t_deliveries.rend(); ++it) {
    if (it->payload.ownership->Value() == value) {
      it->payload.ownership->Claim();
      return;
    }
  }
}

void NoteDefaultReached(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  for (auto it = t_deliveries.rbegin(); it != t_deliveries.rend(); ++it) {
    const CarriedPayload& payload = it->payload;
    if (it->hwnd == hwnd && it->message == message &&
        ParameterIn(payload.slot, wParam, lParam) == payload.ownership->Value()) {
      payload.ownership->MarkUnhandled();
      return;
    }
  }
}

CarriedPayload PassedOnPayload(WPARAM wParam, LPARAM lParam) {
  for (auto it = t_deliveries.rbegin(); it != t_deliveries.rend(); ++it) {
    const std::uintptr_t value = it->payload.ownership->Value();
    if (static_cast<std::uintptr_t>(wParam) == value) return CarriedPayload{it->payload.ownership, PayloadSlot::kWParam};
    if (static_cast<std::uintptr_t>(lParam) == value) return CarriedPayload{it->payload.ownership, PayloadSlot::kLParam};
  }
  return {};
}

}  // namespace qv
