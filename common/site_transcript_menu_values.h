#pragma once
// The edition switches of the transcript's and the member lists' right-click menus,
// drops and calls.
#include "platform/win_types.h"

struct SiteTranscriptMenuValues {
  bool copyRestricted = false;     // no copy, print, forward or "나에게" (the SITE38 edition)
  bool noticeMenu = false;         // the "공지" item of a line (SITE07, SITE32)
  bool site13Invites = false;      // department shortcuts invite; user shortcuts go to the room's window
  int telephonyMask = 0;           // bit 2: the participant menu's call items
  bool callRulesOff = false;       // switch D: the call items are not greyed by telephone states
  int remoteSupportBits = 0;       // bit 1: "원격 지원 받기" is offered
  bool folderSending = true;       // folders dropped on the transcript may be sent
  COLORREF confirmBoxColour = 0x8C4927;  // title colour of the remote-control questions
};
