#pragma once
// The organisation cache as the web-link openers read it: copies of the fields of
// a cached user taken under the cache's read lock, so replies arriving meanwhile
// cannot change them half-way.
#include "platform/win_types.h"

struct LinkUserRecord {
  bool found = false;
  CString partId;      // the department id
  CString info;        // "#"-separated details
  CString ninthField;  // the record's ninth text ("3": the telephony device rule)
};

// From the user list (the id map first).
LinkUserRecord FindLinkUserRecord(const CString& userId);
// From the id map only.
LinkUserRecord FindLinkUserInMap(const CString& userId);
// The upper department's id of a cached department; empty when it is not cached.
CString FindUpperDepartmentId(const CString& partId);
