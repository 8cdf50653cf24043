#pragma once
// The records of the organisation cache: a person as one list entry (User) and a
// node that holds people (Part: a department, a buddy folder, a common or agency
// group). The cache owns every record and keeps it until the program ends, so a
// pointer taken from it stays valid for the whole run.
#include <cstdint>

#include "platform/win_types.h"

struct User {
  CString id;            // 1  user id, the key of every map
  CString partId;        // 2  department, folder or group the entry is listed under
  CString status;        // 3  presence code: "0" offline .. "5" in a meeting
  CString info;          // 4  "#"-separated: 0 name, 1 position, 2 department name, ...
  CString order;         // 5  sort key within the parent
  CString extra;         // 6  field 5 of the server's user line, as received
  CString nickname;      // 7
  CString mobileStatus;  // 8
  CString phoneStatus;   // 9  telephone 1 (info field 22)
  CString tooltip;       // 10
  CString text11;        // 11
  std::int16_t talkAvailability = 2;     // 12
  std::int16_t messageAvailability = 2;  // 13
  std::int32_t infoPublic = 1;           // 14
  std::int32_t flags = 0;                // 15
  CString phoneStatus2;                  // 16 telephone 2 (info field 23)
  CString phoneStatus3;                  // 17 telephone 3 (info field 24)
  CString awayMessage;                   // 18 shown while away ("2")
  CString busyMessage;                   // 19 shown while busy ("3")
  std::int16_t remoteAvailability = 1;   // 20 0: remote control not available
};

struct Part {
  CString id;         // 1
  CString parentId;   // 2
  CString name;       // 3
  CString order;      // 4
  CString code;       // 5
  CString text6;      // 6
  std::int32_t state = 0;           // 7
  std::int32_t childrenLoaded = 0;  // 8 1 when it arrived during a whole-tree load
  std::int32_t flags = 0;           // 9
  CString tooltip;    // 10
  CString text11;     // 11
  CString lineText5;  // 12
  CString lineText6;  // 13
  CString lineText7;  // 14
  CString lineText8;  // 15
  CString agencyName; // 16
};
