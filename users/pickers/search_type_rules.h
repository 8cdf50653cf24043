#pragma once
// The search rules every user search window shares: the search types (Client.ini
// [CLIENT] ADD_SEARCH_TYPE "name|value#..." or the seven built-in ones valued by their
// position), the digits-only rule of the phone types, the switches that lift the
// two-character minimum and the echo check, and the field a multi-field search names
// for the keyword.
#include "platform/win_types.h"
#include "users/pickers/search_keyword_rules.h"  // the phone types' digits-only rule

struct SEARCH_TYPES {
  CStringArray names;
  CStringArray values;
};

// The installed list, or the built-in one when the key is empty (or not read).
SEARCH_TYPES ReadSearchTypes(bool installedList = true);
// USE_TOTAL_SEARCH or MULTISEARCH: no minimum length, and rows whatever words they answer.
bool TotalOrMultiSearch();
// The keyword's field of a multi-field search: ADD_SEARCH_FIELD's item at the type's
// position, the built-in field of that position when the key is empty (or, for the
// pickers, when the list is too short), else empty; the second generation names
// "name" or the list's first item.
CString ComplexSearchField(int typePosition, bool secondGeneration, bool builtInWhenShort);
