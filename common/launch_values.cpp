#include "common/launch_values.h"

#include "common/guarded_value.h"

namespace {
qv::CGuardedValue<LaunchValues>& Values() {
  static qv::CGuardedValue<LaunchValues> values;
  return values;
}
}  // namespace

namespace qv {
LaunchValues GetLaunchValues() { return Values().Get(); }
void SetLaunchValues(const LaunchValues& values) { Values().Set(values); }
}  // namespace qv

CString GetSsoLinkId() { return Values().Get(&LaunchValues::ssoLinkId); }
CString GetPassportLoginId() { return Values().Get(&LaunchValues::passportLoginId); }
CString GetPassportLoginPassword() { return Values().Get(&LaunchValues::passportLoginPassword); }
int GetSdbResetRequested() { return Values().Get(&LaunchValues::sdbResetRequested); }
void SetSdbResetRequested(int value) { Values().Set(&LaunchValues::sdbResetRequested, value); }
int GetSdbAutoLogin() { return Values().Get(&LaunchValues::sdbAutoLogin); }
void SetSdbAutoLogin(int value) { Values().Set(&LaunchValues::sdbAutoLogin, value); }
int GetMarkerLaunch() { return Values().Get(&LaunchValues::markerLaunch); }
void SetMarkerLaunch(int value) { Values().Set(&LaunchValues::markerLaunch, value); }

namespace {
struct SessionFlags {
  CString startCommandLine;
  bool passportSignIn = false;
  bool mainViewShown = false;
  bool shuttingDown = false;
};
qv::CGuardedValue<SessionFlags>& Flags() {
  static qv::CGuardedValue<SessionFlags> flags;
  return flags;
}
}  // namespace

CString GetStartCommandLine() { return Flags().Get(&SessionFlags::startCommandLine); }
void SetStartCommandLine(const CString& commandLine) { Flags().Set(&SessionFlags::startCommandLine, commandLine); }
void SetPassportSignInFlag(bool on) { Flags().Set(&SessionFlags::passportSignIn, on); }
bool IsPassportSignInFlag() { return Flags().Get(&SessionFlags::passportSignIn); }
void SetMainViewShownFlag(bool on) { Flags().Set(&SessionFlags::mainViewShown, on); }
bool IsMainViewShownFlag() { return Flags().Get(&SessionFlags::mainViewShown); }
void SetShuttingDownFlag(bool on) { Flags().Set(&SessionFlags::shuttingDown, on); }
bool IsShuttingDownFlag() { return Flags().Get(&SessionFlags::shuttingDown); }
