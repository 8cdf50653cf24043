#pragma once
// The condition that limits a statement to the signed-in user's own rows: sOwnerId
// equal to one of the user's own ids, each a bound value.
#include "platform/win_types.h"

struct OwnerCondition {
  CString sql;          // "(sOwnerId=? OR sOwnerId=?)"
  CStringArray values;  // in placeholder order
};

// prefix is the table alias of a join ("A."), empty otherwise. The ids are
// OwnerConditionIds (common/id_list.h), the same as the literal form's; before sign-in
// the condition is "(1=0)" with no values and matches no row.
OwnerCondition MakeOwnerCondition(const CString& prefix = CString());
