#pragma once
// The window messages, timers and the sign-on marker of the login form. Numbers are
// the login view's own (WM_USER-based); texts and pairs travel as owned payloads
// (qv::PostOwned, taken with qv::TakePosted in the handler).
#include "platform/win_types.h"

// An ID with its password, as a sign-in or a password change takes them.
struct LoginPair {
  CString id;
  CString password;
};

// Posted to the login view: wParam an owned LoginPair; starts a sign-in.
constexpr UINT UM_PROCESS_LOGIN = WM_USER + 41;
// Posted to the login view when a sign-on link waits (0, 0).
constexpr UINT UM_LAUNCH_LOGIN = WM_USER + 654;
// Posted to the login view: put the launch login pair into the id and password fields
// and start the one-second login timer (0, 0).
constexpr UINT UM_LAUNCH_PAIR_READY = WM_USER + 353;
// Posted to the login view: sign in with the sign-on token (wParam an owned CString).
constexpr UINT UM_SIGNON_TOKEN = WM_USER + 1065;
// Posted to the login view: ask the login module who is signed on and sign in (0, 0).
constexpr UINT UM_MODULE_SIGNON = WM_USER + 864;
// Posted to the login view: show the text as its notice (wParam an owned CString).
constexpr UINT UM_LOGIN_NOTICE = WM_USER + 1044;
// Sent to the login view to start the web sign-on without the embedded page (0, 0).
constexpr UINT UM_WEB_SIGNON = WM_USER + 1049;
// The embedded sign-on page's answer: wParam not 0 = no answer, lParam the sender's
// wide text (valid during the call).
constexpr UINT UM_SITE_WEB_LOGIN_REPLY = WM_USER + 1057;
// From the main view after a sign-in (0, 0): the particular module's user token.
constexpr UINT UM_CREATE_USER_TOKEN = WM_USER + 1080;
// From the main view's logout: wParam the signed-in user's ID, an owned CString.
constexpr UINT UM_MODULE_LOGOUT = WM_USER + 408;
// Posted by the login module: wParam an owned LoginPair, the ID and its new password.
constexpr UINT UM_MODULE_CHANGE_PASSWORD = WM_USER + 649;
// From the main window's request intake: the login module's result (an owned CString)
// and close.
constexpr UINT UM_LOGIN_MODULE_RESULT = WM_USER + 329;
constexpr UINT UM_LOGIN_MODULE_CLOSE = WM_USER + 389;
// From the main window's start after sign-in: the password is still the initial password.
constexpr UINT UM_CHANGE_PASSWORD_FIRST = WM_USER + 886;

// The saved login options the login module sets.
constexpr UINT UM_SET_AUTO_LOGIN = WM_USER + 5426;
constexpr UINT UM_SET_AUTO_LOGIN_VALUE = WM_USER + 793;
constexpr UINT UM_SET_SAVE_PASSWORD = WM_USER + 918;
constexpr UINT UM_SET_LOCK_LOGIN = WM_USER + 822;
constexpr UINT UM_SET_SAVE_ID = WM_USER + 1078;
constexpr UINT UM_SET_LAST_LOGIN_ID = WM_USER + 855;
constexpr UINT UM_SET_LAST_LOGIN_PASSWORD = WM_USER + 1041;
constexpr UINT UM_SET_LAST_LOGIN_PKI = WM_USER + 856;
constexpr UINT UM_SET_SAVED_PASSWORD = WM_USER + 551;
constexpr UINT UM_RELOAD_LOGIN_ID_LIST = WM_USER + 1045;
// To the main window from the settings pages: apply the changed auto-login choices.
constexpr UINT UM_AUTOLOGIN_SETTINGS = WM_USER + 409;

// The login module's account requests and the values it changes.
constexpr UINT UM_OTP_REQUEST = WM_USER + 784;
constexpr UINT UM_VERIFY_REQUEST = WM_USER + 776;
constexpr UINT UM_VERIFY_OTP_REQUEST = WM_USER + 786;
constexpr UINT UM_SHOW_AUTHENTICATION_VIEW = WM_USER + 849;
constexpr UINT UM_SEND_SERVER_LINE = WM_USER + 537;
constexpr UINT UM_SET_MESSENGER_SERVER = WM_USER + 662;
constexpr UINT UM_SET_FILE_SERVER = WM_USER + 663;
constexpr UINT UM_SET_CLOUD_SERVER = WM_USER + 664;
constexpr UINT UM_RELOAD_SERVER_DATABASE = WM_USER + 888;
constexpr UINT UM_ADD_MANAGED_WINDOW = WM_USER + 818;
// The answers (UM_VERIFY_RESULT +777, UM_OTP_REQUEST_RESULT +785, UM_OTP_VERIFY_RESULT
// +787) are the protocol's constants of net/net_messages.h.

// The view's timers: automatic sign-in (1000 ms) and the web sign-on wait (3000 ms).
constexpr UINT_PTR kAutoLoginTimer = 1000;
constexpr UINT kAutoLoginTimerMs = 1000;
constexpr UINT_PTR kWebSignOnWaitTimer = 1003;
constexpr UINT kWebSignOnWaitTimerMs = 3000;

// kSignOnPasswordMarker (U+0008, the password of a sign-on source) is the start
// chain's, in common/launch_values.h.
#include "common/launch_values.h"
