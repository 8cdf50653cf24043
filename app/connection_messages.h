#pragma once
// The main window's timers of its server connection and of the start-up after sign-in,
// and their delays. The messages it handles are in common/main_window_messages.h.
#include "platform/win_types.h"

// Timers of the main window.
constexpr UINT_PTR TIMER_RECONNECT_FIX = 1000;
constexpr UINT_PTR TIMER_TIME_REQUEST = 1001;
constexpr UINT_PTR TIMER_SEND_LOGIN = 1002;
constexpr UINT_PTR TIMER_SIGNIN_TIMEOUT = 2003;
constexpr UINT_PTR TIMER_RESERVED_NOTES = 2004;
constexpr UINT_PTR TIMER_STICKY_FOREGROUND = 2005;

constexpr UINT kSendLoginDelayMs = 2000;
constexpr UINT kTimeRequestPeriodMs = 60000;
constexpr int kProbePort = 18000;
constexpr int kProbeTimeoutMs = 3000;
