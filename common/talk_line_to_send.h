#pragma once
// A line for a chat view to send (UM_SEND_TALK, an owned record in wParam): the text,
// and an attachment line's second text. Beside it lParam says 0 for a typed line (it
// takes the font tag) or 1 for a line sent unchanged.
#include <optional>

#include "platform/win_types.h"

struct TalkLineToSend {
  CString line;
  // An attachment line's second text: the local path of its file, or the name of a
  // cloud link.
  std::optional<CString> attachment;
};
