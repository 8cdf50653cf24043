#pragma once
// The restarts the exit starts, and the hand-over of the password to the successor.
//
// A restart never puts the password on the successor's command line, where every
// local user can read it: the keyword keeps its form with an empty password field,
// and the password travels in a file of the user's private runtime folder, readable
// by the user only, read once and deleted by the successor. A file older than five
// minutes, or written for another id, is ignored (and deleted).
#include <cstdint>
#include <vector>

#include "platform/win_types.h"

struct RestartFlags {
  bool relogin = false;
  bool storeRelogin = false;
  bool storeReset = false;
};

struct RestartState {
  RestartFlags flags;
  bool signedIn = false;
  bool passportSignIn = false;
  CString userId;
  CString password;
};

struct RestartStart {
  CString argument;          // empty: the successor waits at the login view
  CString handedPassword;    // empty: no password file
};

// One start per set flag, in the order relogin, store relogin, store reset.
std::vector<RestartStart> BuildRestartStarts(const RestartState& state);

inline constexpr std::int64_t kPasswordHandoffMaxAgeMs = 5 * 60 * 1000;

// The file's path for this installation (by its lock name).
CString PasswordHandoffPath(const CString& lockName);
// False when the private folder or the file cannot be had.
bool WritePasswordHandoff(const CString& lockName, const CString& userId, const CString& password,
                          std::int64_t nowMs);
// The password written for userId, or empty; the file is deleted either way.
CString TakePasswordHandoff(const CString& lockName, const CString& userId, std::int64_t nowMs);

// Starts the successor with the argument when it is not empty: the program folder's
// Launcher when it is there (so that StartAgent updates the folder first), else this
// program.
bool StartSuccessor(const CString& argument);
