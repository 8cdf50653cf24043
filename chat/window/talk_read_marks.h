#pragma once
// The read receipts a chat view still owes: the mark ids of lines that came while the
// room was not in front, and whether the opening's receipts went out.
#include "platform/win_types.h"

struct TalkReadMarks {
  CStringArray pending;
  bool openingDone = false;
};
