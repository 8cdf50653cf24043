#pragma once
// What the chat view's layout keeps between two passes: the header's size, whether the
// room-name bar shows, the input height the splitter chose, the title text's place and
// its tooltip, and the title bar's active flag.
#include "platform/geometry.h"
#include "platform/win_types.h"

struct TalkViewLayoutState {
  bool fullHeader = true;
  bool roomNameBarShown = false;
  int inputHeight = -1;  // negative: the style's default
  bool inputMaximumReached = false;  // the last splitter request was clamped
  CRect titleTextRect;
  bool titleTooltipAdded = false;
  bool backgroundManaged = false;  // the tool buttons paint over the room's background picture
  bool titleActive = false;

  // The input height chosen with the splitter, else the style's default
  // (talk_view_layout.cpp).
  int InputHeight() const;
};
