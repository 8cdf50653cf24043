#pragma once
// The main window's messages and timers of its server connection and of the start-up
// after sign-in (WM_USER + n; the numbers are the main window's own).
#include "platform/win_types.h"

constexpr UINT UM_CONNECT = WM_USER + 39;
// To every open skinned frame: wParam 1 connected, 0 disconnected (the frame's
// UM_SERVER_STATE).
constexpr UINT UM_CONNECTION_STATE = WM_USER + 312;
constexpr UINT UM_GIVE_UP_RECONNECT = WM_USER + 899;  // the overlay's UM_GIVE_UP_RECONNECT_REQUEST
// Open to outside programs holding the main window's handle.
constexpr UINT UM_RESUME_LOGIN_TIMERS = WM_USER + 788;
constexpr UINT UM_DROP_CONNECTION = WM_USER + 789;
// The processor's sign-in time arms timer 2003 through this (wParam the milliseconds;
// 0 stops it), as it may do so from the receive thread.
constexpr UINT UM_ARM_SIGNIN_TIMER = WM_USER + 1178;
// The processor's "Passport" asks for the second factor (wParam heap user id).
constexpr UINT UM_START_SECOND_FACTOR = WM_USER + 1179;
// The reconnect thread's last attempt failed and no notice was there to take it.
constexpr UINT UM_RECONNECT_GAVE_UP = WM_USER + 1180;

constexpr UINT UM_CHECK_ACCOUNT = WM_USER + 519;
constexpr UINT UM_SHOW_CONSENT = WM_USER + 517;
constexpr UINT UM_PASSWORD_PROMPT = WM_USER + 516;
// To the login view: the sign-in password is still the initial password.
constexpr UINT UM_CHANGE_PASSWORD_FIRST = WM_USER + 886;
// To the main view: the post-login set-up starts (wParam the lock-mode flag).
constexpr UINT UM_PROCESS_LOGIN_MAINVIEW = WM_USER + 41;

// The main menu's logout command.
constexpr UINT ID_MENU_LOGOUT = 32791;
// The reconnect notice's give-up button.
constexpr UINT ID_WAIT_WINDOW_CANCEL = 1100;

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
