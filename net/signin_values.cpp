#include "net/signin_values.h"

#include <atomic>
#include <utility>

#include "common/debug_log.h"
#include "common/guarded_value.h"

namespace {

struct SignInValues {
  CString ssoToken;
  bool loginModule = false;
  CString loginModuleCommand;
  bool nameLogin = false;
  bool secondFactor = true;  // pending until a second factor succeeds
  CString encPassword;
  SignInSiteOptions site;
};

qv::CGuardedValue<SignInValues>& Values() {
  static qv::CGuardedValue<SignInValues> values;
  return values;
}

std::atomic<int> g_sessionLive{0};

}  // namespace

namespace {
std::atomic<bool> g_signedIn{false};
}  // namespace

void SetSignedInFlag(bool on) { g_signedIn.store(on); }
bool IsSignedInFlag() { return g_signedIn.load(); }

void SetSessionLive(int live) { g_sessionLive.store(live); }
int GetSessionLive() { return g_sessionLive.load(); }

void SetSsoToken(const CString& token) { Values().Set(&SignInValues::ssoToken, token); }

CString TakeSsoToken() {
  return Values().With([](SignInValues& v) { return std::exchange(v.ssoToken, CString()); });
}

void SetLoginModuleSignIn(bool active, const CString& preparedCommand) {
  Values().With([&](SignInValues& v) {
    v.loginModule = active;
    v.loginModuleCommand = preparedCommand;
  });
  // The module's line carries its credentials in fields only it knows.
  RegisterSecretCommand(preparedCommand);
}

bool IsLoginModuleSignIn() { return Values().Get(&SignInValues::loginModule); }
CString GetLoginModuleCommand() { return Values().Get(&SignInValues::loginModuleCommand); }
void ClearLoginModuleCommand() { Values().Set(&SignInValues::loginModuleCommand, CString()); }

void SetNameLogin(bool on) { Values().Set(&SignInValues::nameLogin, on); }
bool IsNameLogin() { return Values().Get(&SignInValues::nameLogin); }

void SetSecondFactorRequired(bool on) { Values().Set(&SignInValues::secondFactor, on); }
bool IsSecondFactorRequired() { return Values().Get(&SignInValues::secondFactor); }

void SetEncPassword(const CString& value) { Values().Set(&SignInValues::encPassword, value); }
CString GetEncPassword() { return Values().Get(&SignInValues::encPassword); }

void SetSignInSiteOptions(const SignInSiteOptions& options) { Values().Set(&SignInValues::site, options); }
SignInSiteOptions GetSignInSiteOptions() { return Values().Get(&SignInValues::site); }
