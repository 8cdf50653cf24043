#pragma once
// A send whose parameters carry heap payloads that the receiving handler frees. When
// the handler never runs (no such window, or it is destroyed while the send waits),
// nobody would: the release function runs exactly in that case, on the sender's
// thread, after the send returns.
#include <functional>

#include "platform/win_types.h"
#include "platform/window/payload_delivery.h"

LRESULT SendMessageOwned(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, const std::function<void()>& release);
// The typed sends' form (owned_post.h): `slot` names the parameter that holds the
// payload; it is also freed when the window's handler does not take it
// (payload_delivery.h), on this thread, after the send returns.
LRESULT SendMessageCarrying(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, qv::PayloadSlot slot,
                            std::function<void()> release);
