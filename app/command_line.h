#pragma once
// What the start chain put on the command line: the links and restart keywords of the
// first instance, and the launch payload behind the launch marker.
#include <cstdint>

#include "common/launch_marker.h"
#include "common/launch_values.h"
#include "platform/win_types.h"

// The placeholder the start chain writes where no key is given.
inline const char* const kNoKeyPlaceholder = "{825D00E2-ACF2-4963-A361-B47DD01B5324}";
// How far a payload's time stamp may lie from now, either way (exclusive).
inline constexpr std::int64_t kLaunchStampWindowMs = 300000;

struct StartKeywords {
  bool chatOrNoteLink = false;  // an mlp talk or message link: sign in first
  CString ssoLinkId;
  bool hasPassportLogin = false;
  CString passportLoginId;
  CString passportLoginPassword;
  int sdbResetRequested = 0;
  int sdbAutoLogin = 0;
};

// The command line without the program path.
StartKeywords ParseStartKeywords(const CString& commandLine);
// A store reset (SDB_RESET, SDB_PASSPORT_AUTOLOGIN) makes the run's first
// server-database request ask for everything; other keywords leave the request as it is.
void ApplyStoreResetKeyword(const StartKeywords& keywords);

struct LaunchPayload {
  bool expired = false;       // start-up must end with the session message
  bool markerLaunch = false;  // the payload carried a time stamp
  bool pairSet = false;
  CString loginId;
  CString loginKey;
};

// marker: the deciphered launch marker; flags: the launch payload flags; nowMs: the
// system clock in milliseconds since 1970.
LaunchPayload DecodeLaunchPayload(const CString& commandLine, const CString& marker, int flags, std::int64_t nowMs);

// Whether the command line begins with the marker; the rest after it.
CString StripLaunchMarker(const CString& commandLine, const CString& marker);
