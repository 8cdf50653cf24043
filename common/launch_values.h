#pragma once
// What the start chain asked for on the command line: the sign-on link's id, the
// restart's id and password, the store reset and automatic sign-in requests, and
// whether a fresh launch payload started the program. Start-up writes them, the login
// view and the protocol read and clear them.
#include "platform/win_types.h"

// The one character that stands in the password position when no password is given
// (the start chain's, and the sign-on sources' password).
inline constexpr char16_t kSignOnPasswordMarker = u'\b';

struct LaunchValues {
  CString ssoLinkId;
  CString passportLoginId;
  CString passportLoginPassword;
  int sdbResetRequested = 0;
  int sdbAutoLogin = 0;
  int markerLaunch = 0;
  // The launch login pair of the application object.
  CString launchLoginId;
  CString launchLoginKey;
};

namespace qv {
LaunchValues GetLaunchValues();
void SetLaunchValues(const LaunchValues& values);
}  // namespace qv

CString GetSsoLinkId();
CString GetPassportLoginId();
CString GetPassportLoginPassword();
int GetSdbResetRequested();
void SetSdbResetRequested(int value);
int GetSdbAutoLogin();
void SetSdbAutoLogin(int value);
int GetMarkerLaunch();
void SetMarkerLaunch(int value);

// The raw command line of the start (the login view reads it).
CString GetStartCommandLine();
void SetStartCommandLine(const CString& commandLine);

// Set while the session was signed in through a passport sign-in (a restart then
// does not sign in again by itself).
void SetPassportSignInFlag(bool on);
bool IsPassportSignInFlag();

// 1 while the main view is the visible view of the main window.
void SetMainViewShownFlag(bool on);
bool IsMainViewShownFlag();

// Set by the main window's destruction: the program is shutting down.
void SetShuttingDownFlag(bool on);
bool IsShuttingDownFlag();
