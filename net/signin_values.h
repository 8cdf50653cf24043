#pragma once
// Sign-in values that the login view, the login module and the per-site set-up give the
// connection before it signs in, and the session-live flag. Several threads read and
// write them (the user-interface thread, the receive thread), so each is guarded.
#include "platform/win_types.h"

// 1 while a session is live: the receive thread hands frames to the processor, and the
// send queue accepts commands, only then. The connection sets it when it comes up; the
// main window also sets and clears it.
void SetSessionLive(int live);
int GetSessionLive();

// The signed-in flag: set when the server's configuration has ended ("CONFIG_END"),
// cleared when the main window handles the connection's end (UM_SOCKET_CLOSED), not
// when the socket closes: between the two it still names the session that was.
void SetSignedInFlag(bool on);
bool IsSignedInFlag();

// A single-sign-on token; when set, the next sign-in uses it (once) instead of a password.
void SetSsoToken(const CString& token);
CString TakeSsoToken();

// The outside login module's own sign-in: its flag and its prepared command.
void SetLoginModuleSignIn(bool active, const CString& preparedCommand);
bool IsLoginModuleSignIn();
CString GetLoginModuleCommand();
void ClearLoginModuleCommand();

// Sign-in by name or employee number instead of by id.
void SetNameLogin(bool on);
bool IsNameLogin();

// The second-factor step that the login view asks for after "Passport".
void SetSecondFactorRequired(bool on);
bool IsSecondFactorRequired();

// The enciphered password the server sends ("ENCPASSWORD").
void SetEncPassword(const CString& value);
CString GetEncPassword();

// Per-site switches of the sign-in (all off unless the site's set-up turns them on).
struct SignInSiteOptions {
  bool passwordFree = false;      // the password field carries U+0008
  bool extraField = false;        // the extra sign-in field is appended
  bool companyPrefix = false;     // ids carry a three-character company prefix
  bool addressReport = false;     // send "SetMyInfo" after "Passport"
  bool addressInMyInfo = false;   // "SetMyInfo" carries the PC's address
  bool channelSync = false;       // ask for the channel and notification lists after "Passport"
  bool alternateSync = false;
  bool hiFirst = false;           // with the mirror on, send "HI" before the sync request
  bool noteFolders = false;       // reload the note folders after "Passport"
};
void SetSignInSiteOptions(const SignInSiteOptions& options);
SignInSiteOptions GetSignInSiteOptions();
