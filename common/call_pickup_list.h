#pragma once
// The calls the web call service offers for pick-up, as its list arrived: each
// entry's display name, ringing phone and call id. The list worker posts one record
// to the main window, which hands a copy to the pick-up window it opens, so every
// window picks the ids of its own list.
#include <vector>

#include "platform/win_types.h"

struct CallPickupEntry {
  CString name;
  CString phone;
  CString callId;
};

struct CallPickupList {
  std::vector<CallPickupEntry> entries;
};
