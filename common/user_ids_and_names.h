#pragma once
// Users as a posted message carries them, one owned record (qv::PostOwned): their ids
// and names in the same order, comma-joined where there are several; or, for an opener
// that asked with a key of its own, their ids and that key.
#include "platform/win_types.h"

struct UserIdsAndNames {
  CString ids;
  CString names;
};

struct UserIdsForKey {
  CString ids;
  CString key;
};
