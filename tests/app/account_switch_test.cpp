// What a request for an account does to the sign-in that runs.
#include <gtest/gtest.h>

#include "app/signon_requests.h"

namespace {

using signon::AccountSwitch;

TEST(AccountSwitchTest, AnotherConnectedAccountIsEndedUnlessTheSiteKeepsIt) {
  struct Case {
    const char* what;
    const char* requested;
    bool online;
    // While online, this turns a request for "lee" from kSwitchThenHandOff into kDrop; offline,
    // "lee" gives kHandOff with either value.
    bool keep;
    AccountSwitch result;
  };
  const Case cases[] = {
      {"offline: sign in as asked", "lee", false, false, AccountSwitch::kHandOff},
      {"offline with the keep option: still signs in", "lee", false, true, AccountSwitch::kHandOff},
      {"offline, no account named", "", false, false, AccountSwitch::kHandOff},
      {"connected as that account", "kim", true, false, AccountSwitch::kDrop},
      {"connected, no account named", "", true, false, AccountSwitch::kDrop},
      {"connected as another", "lee", true, false, AccountSwitch::kSwitchThenHandOff},
      {"connected as another, NONE_DISCONNECT", "lee", true, true, AccountSwitch::kDrop},
      {"ids differ only in case: another", "KIM", true, false, AccountSwitch::kSwitchThenHandOff},
  };
  // Each row runs against "kim" as the current account, so "KIM" counts as a different one and
  // ends the session. EXPECT_EQ lets the later rows run after a mismatch, and the text in what
  // tells which row failed.
  for (const Case& c : cases) EXPECT_EQ(signon::DecideAccountSwitch(c.requested, c.online, "kim", c.keep), c.result) << c.what;
}

}  // namespace
