#pragma once
// The condition that limits a statement to the signed-in user's own rows: sOwnerId
// equal to one of the user's own ids, each a bound value.
#include "platform/win_types.h"

struct OwnerCondition {
  CString sql;          // "(sOwnerId=? OR sOwnerId=?)"
  CStringArray values;  // in placeholder order
};

// prefix is the table alias of a join ("A."), empty otherwise. Before sign-in (no
// own ids) the condition matches the empty owner only.
OwnerCondition MakeOwnerCondition(const CString& prefix = CString());
