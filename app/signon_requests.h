#pragma once
// The account switch of the sign-on and launch requests. What they post to the login
// view is in login/login_messages.h.
#include "platform/win_types.h"

namespace signon {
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
