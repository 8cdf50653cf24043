#pragma once
// Window messages that the server connection and the command processor send to the
// client's windows. The numbers are the receiving windows' own and stay as they are;
// each receiver frees the heap texts it is given, as noted per message.
#include "platform/win_types.h"

// To the main window: the connection is up / has ended (wParam 0, lParam 0).
constexpr UINT UM_SOCKET_CONNECTED = WM_USER + 33;
constexpr UINT UM_SOCKET_CLOSED = WM_USER + 35;
// To the main window: close the connection that was opened for an account request.
constexpr UINT UM_DISCONNECT = WM_USER + 40;
// To the main window: the same id signed in elsewhere (wParam 0 or the address, an
// owned CString).
constexpr UINT UM_DUAL_LOGIN = WM_USER + 279;
// To the main window: show a notice (wParam an owned CString, lParam 0).
constexpr UINT UM_NOTICE_TEXT = WM_USER + 327;

// To the login view: the outcome of a sign-in (wParam a SignInResult, lParam an owned
// CString or 0).
constexpr UINT UM_LOGIN_RESULT = WM_USER + 34;
// Sent to the login view: wParam the address of the confirmed id (valid during the call).
constexpr UINT UM_LOGIN_ID = WM_USER + 293;
// Sent to the login view: lParam the address of the array of candidate ids.
constexpr UINT UM_MULTI_USER = WM_USER + 322;
// To the login view: account requests (wParam 1 success, 0 failure; lParam an owned
// CString or 0).
constexpr UINT UM_PASSWORD_CHANGE_RESULT = WM_USER + 550;
constexpr UINT UM_VERIFY_RESULT = WM_USER + 777;
constexpr UINT UM_OTP_REQUEST_RESULT = WM_USER + 785;
constexpr UINT UM_OTP_VERIFY_RESULT = WM_USER + 787;

// To the certificate registration window while it is open (lParam an owned CString,
// qv::PostOwnedInLParam, for the failure).
constexpr UINT UM_GPKI_REGISTERED = WM_USER + 545;
constexpr UINT UM_GPKI_REGISTER_FAILED = WM_USER + 546;

// To the main view.
constexpr UINT UM_EXTERNAL_COUNT = WM_USER + 520;   // wParam an owned ExternalCount
// An outside system's counter as the server reports it: the system's name and its count.
struct ExternalCount {
  CString name;
  CString count;
};
constexpr UINT UM_UNLOCK_RESULT = WM_USER + 1056;   // wParam 1 when the password was accepted

// To a second-generation note window named by a "UserCountResponse": wParam the count.
constexpr UINT UM_USER_COUNT = WM_USER + 770;

// The codes of UM_LOGIN_RESULT.
enum SignInResult : WPARAM {
  SIGNIN_NO_USER = 1,
  SIGNIN_WRONG_PASSWORD = 2,
  SIGNIN_ACCEPTED = 5,
  SIGNIN_SERVER_TEXT = 6,
  SIGNIN_NOT_REGISTERED = 7,
  SIGNIN_LOCKED = 8,
};

// The session's configuration replies, to the main window: the configuration has
// ended (posted, 0, 0), the server clock was set (posted, 0, 0), the note protocol
// version (sent, wParam 2) and the emergency message (sent, no action).
constexpr UINT UM_LOGGED_IN = WM_USER + 393;
constexpr UINT UM_SERVER_TIME = WM_USER + 324;
// The note protocol version goes to the main window as UM_RECREATE_NOTE_TAB (common/main_window_messages.h).
constexpr UINT UM_EMERGENCY = WM_USER + 600;
// To the main view: open the groupware home page (wParam the URL, an owned CString).
constexpr UINT UM_GROUPWARE_HOME = WM_USER + 258;
