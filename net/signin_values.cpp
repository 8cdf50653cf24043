#include "net/signin_values.h"

#include <atomic>
#include <mutex>

namespace {

struct SignInValues {
  std::mutex lock;
  CString ssoToken;
  bool loginModule = false;
  CString loginModuleCommand;
  bool nameLogin = false;
  bool secondFactor = false;
  CString encPassword;
  SignInSiteOptions site;
};

SignInValues& Values() {
  static SignInValues values;
  return values;
}

std::atomic<int> g_sessionLive{0};

}  // namespace

void SetSessionLive(int live) { g_sessionLive.store(live); }
int GetSessionLive() { return g_sessionLive.load(); }

void SetSsoToken(const CString& token) {
  std::lock_guard<std::mutex> hold(Values().lock);
  Values().ssoToken = token;
}

CString TakeSsoToken() {
  std::lock_guard<std::mutex> hold(Values().lock);
  CString token = Values().ssoToken;
  Values().ssoToken.clear();
  return token;
}

void SetLoginModuleSignIn(bool active, const CString& preparedCommand) {
  std::lock_guard<std::mutex> hold(Values().lock);
  Values().loginModule = active;
  Values().loginModuleCommand = preparedCommand;
}

bool IsLoginModuleSignIn() {
  std::lock_guard<std::mutex> hold(Values().lock);
  return Values().loginModule;
}

CString GetLoginModuleCommand() {
  std::lock_guard<std::mutex> hold(Values().lock);
  return Values().loginModuleCommand;
}

void ClearLoginModuleCommand() {
  std::lock_guard<std::mutex> hold(Values().lock);
  Values().loginModuleCommand.clear();
}

void SetNameLogin(bool on) {
  std::lock_guard<std::mutex> hold(Values().lock);
  Values().nameLogin = on;
}

bool IsNameLogin() {
  std::lock_guard<std::mutex> hold(Values().lock);
  return Values().nameLogin;
}

void SetSecondFactorRequired(bool on) {
  std::lock_guard<std::mutex> hold(Values().lock);
  Values().secondFactor = on;
}

bool IsSecondFactorRequired() {
  std::lock_guard<std::mutex> hold(Values().lock);
  return Values().secondFactor;
}

void SetEncPassword(const CString& value) {
  std::lock_guard<std::mutex> hold(Values().lock);
  Values().encPassword = value;
}

CString GetEncPassword() {
  std::lock_guard<std::mutex> hold(Values().lock);
  return Values().encPassword;
}

void SetSignInSiteOptions(const SignInSiteOptions& options) {
  std::lock_guard<std::mutex> hold(Values().lock);
  Values().site = options;
}

SignInSiteOptions GetSignInSiteOptions() {
  std::lock_guard<std::mutex> hold(Values().lock);
  return Values().site;
}
