#pragma once
// A send whose parameters carry heap payloads that the receiving handler frees. When
// the handler never runs (no such window, or it is destroyed while the send waits),
// nobody would: the release function runs exactly in that case, on the sender's
// thread, after the send returns.
#include <functional>

#include "platform/win_types.h"

LRESULT SendMessageOwned(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, const std::function<void()>& release);
