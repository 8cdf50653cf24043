#pragma once
// The users tab's sort menu (the sort button, 1010): its entries per layout, the
// entry the current order marks, and what each chosen entry sorts by. The first
// generation offers name, department, position (unless Client.ini [CLIENT]
// NO_SORT_POSITION is "Y") and phone, each up and down (CUSTOM_SORTING "Y" words
// them with arrows); the second generation offers name, position and department
// under a "--정렬--" title, the current one coloured, and a second choice of the same
// column turns its direction.
#include <optional>

#include "platform/menu.h"

// The order of the result list: a sort kind (1 name, 5 department, 6 position, 7
// phone, 8 duty), the list's column and its direction.
struct UsersSortState {
  int kind = 6;
  int column = 0;
  bool ascending = true;
};

struct UsersSortEntry {
  UINT id;
  const char* key;
  const char16_t* text;
  const char* customKey;
  const char16_t* customText;
  int column;
  int kind;
  bool ascending;
};

// The first generation's entries, 1000 to 1007, in menu order.
const UsersSortEntry* FirstGenerationSortEntries(int* count);

void BuildUsersSortMenu(CMenu& menu, bool secondGeneration, const UsersSortState& state);
// The order an answer of the menu gives; none for a cancel, the title or an id of
// no entry.
std::optional<UsersSortState> UsersSortChosen(UINT id, bool secondGeneration, const UsersSortState& state);
// The check picture of the second generation's menu (none in the first).
CString UsersSortCheckImage(bool secondGeneration);
