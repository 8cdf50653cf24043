#pragma once
// The organisation cache of the local store as the common helpers read it: the
// presence and information record of a cached user. The start-up installs the
// lookup; without it every user reads as not cached.
#include <functional>
#include <optional>

#include "platform/win_types.h"

struct DirectoryUser {
  CString userId;
  CString presence;  // "0" for an absent user
  CString info;      // "#"-separated: name, position, department, ...
};

using DirectoryUserLookup = std::function<std::optional<DirectoryUser>(const CString& userId)>;
void SetDirectoryUserLookup(DirectoryUserLookup lookup);
bool HasDirectoryUserLookup();
std::optional<DirectoryUser> FindDirectoryUser(const CString& userId);

// The display name of a cached user (the first field of its record), else fallback.
CString GetDirectoryUserName(const CString& userId, const CString& fallback);
