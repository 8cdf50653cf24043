#pragma once
// For test windows that record a message's raw parameters and let it go on to the
// default procedure: the test takes the owned payload from the record later, so the
// window keeps it, and the platform must not free it when the delivery ends.
#include <cstdint>

#include "platform/window/payload_delivery.h"

namespace qvtest {

inline void KeepRecordedPayloads(WPARAM wParam, LPARAM lParam) {
  qv::ClaimDeliveredPayload(static_cast<std::uintptr_t>(wParam));
  qv::ClaimDeliveredPayload(static_cast<std::uintptr_t>(lParam));
}

}  // namespace qvtest
