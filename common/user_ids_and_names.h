#pragma once
// Users as a posted message carries them, one owned record (qv::PostOwned): their ids
// and names in the same order, comma-joined where there are several.
#include "platform/win_types.h"

struct UserIdsAndNames {
  CString ids;
  CString names;
};
