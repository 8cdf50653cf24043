#pragma once
// What the transcript's paints keep between them: the areas the last paint left on
// screen (talk_hit_areas.h), the boxes of the drawn rows, the frame states of the
// animations and their timers, the reply button beside the hovered line, and the
// replay of a clicked emoticon.
#include <map>
#include <memory>
#include <vector>

#include "chat/transcript/talk_hit_areas.h"

struct TalkPaintAreas {
  ReusedAreas<ClickArea> click;
  ReusedAreas<ProgressArea> progress;
  ReusedAreas<PictureArea> picture;
  ReusedAreas<FileNameArea> fileName;
  ReusedAreas<ReplyQuoteArea> replyQuote;
  ReusedAreas<EmoticonArea> emoticon;
  std::vector<std::unique_ptr<RowBox>> rowGeometry;
  std::map<QString, AnimationState> animationStates;
  UINT_PTR animationTimerCounter = 2000;
  CRect replyButtonRect;
  int replyButtonRow = -1;
  int replyButtonState = 0;
  bool isReplyLine = false;  // the row being drawn is a reply
  // a replay of a clicked emoticon
  struct Replay {
    bool active = false;
    CRect rect;
    int row = -1;
    int frame = 0;
    int scrollAtStart = 0;
    CString key;
  } replay;
};
