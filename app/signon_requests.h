#pragma once
// What the sign-on and launch requests post to the login view (its own numbers).
#include "platform/win_types.h"

namespace signon {
inline constexpr UINT kProcessLogin = WM_USER + 41;      // wParam heap id, lParam heap key
inline constexpr UINT kLaunchPairReady = WM_USER + 353;  // put the launch pair in the fields
inline constexpr UINT kLaunchLogin = WM_USER + 654;      // a launch command is pending
inline constexpr UINT kModuleSignOn = WM_USER + 864;     // ask the login module who is signed on
inline constexpr UINT kLoginNotice = WM_USER + 1044;     // wParam heap notice text
inline constexpr UINT kSignOnToken = WM_USER + 1065;     // wParam heap token
// The key of the launch pair when no password is known.
inline constexpr char16_t kPasswordMarker = u'\b';
// The prefix in Client.ini [LOGINVIEW] LOGIN_DLL that names the site's sign-on
// module (ten characters; the module file follows it).
inline constexpr char kSignOnModulePrefix[] = "SSOAGENT::";

// What a request for an account does to the current sign-in.
enum class AccountSwitch {
  kHandOff,          // nobody or the same account offline: sign in as asked
  kDrop,             // the same account is connected, or another is and the site keeps it
  kSwitchThenHandOff // another account is connected: end that sign-in first
};
// requested: the account asked for (empty: none named); keepCurrent: the request
// honours Client.ini [LOGINOPTION] USE_NONE_ACTIVE_TYPE "NONE_DISCONNECT".
AccountSwitch DecideAccountSwitch(const CString& requested, bool online, const CString& ownId, bool keepCurrent);
}  // namespace signon
