#pragma once
// The shared records of the organisation cache: a user and a department (or buddy
// group). The cache that holds a record owns it.
#include <cstdint>

#include "platform/win_types.h"

struct User {
  CString userId;
  CString deptId;
  CString presence = "0";  // "0" for an absent user
  CString info;            // "#"-separated as the server sent it
  CString deviceKind;      // compared with "3" by the telephony device rule
  std::int16_t talkAvailability = 2;
  std::int16_t messageAvailability = 2;
  std::int32_t remoteAvailability = 1;  // the low 16 bits are read
  int infoPublic = 0;
};

struct Part {
  CString partId;
  CString parentId = "0";  // "0" for a top department
  CString name;
};
