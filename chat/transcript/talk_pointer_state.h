#pragma once
// What the pointer over the transcript left pressed or shown: the pressed picture
// and click area, the tooltips of read counts and file names with the rectangles
// they belong to, the hovered cancel button, the hand cursor and the date tip beside
// the dragged scroll thumb.
#include "platform/geometry.h"
#include "ui/skin/date_tip.h"

struct TalkPointerState {
  int pressedPicture = -1;
  int pressedClickArea = -1;
  bool tooltipShown = false;
  CRect readTipRect;
  CRect fileTipRect;
  CRect hoveredCancelButton;
  bool handCursor = false;
  CDateTip dateTip;
};
