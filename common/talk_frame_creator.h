#pragma once
// The one thing the chat-room openers need of the chat-room frame: make a frame, open
// the room in it and hand back its window. The frame installs its creator at start-up;
// without one an opener logs the request and opens nothing. User-interface thread.
#include <functional>

#include "platform/geometry.h"
#include "platform/win_types.h"

class CWnd;

// What the opener computed for the new frame.
struct TALK_FRAME_OPEN {
  CRect rect;            // where the frame goes (screen coordinates)
  CString roomId;
  CString memberIds;     // comma-separated
  CString memberNames;   // comma-separated, parallel to the ids
  CString title;         // the room name the opener knew (may be empty)
  int newRoom = 0;       // the new-room value (1: show the room-name bar)
  int roomOptions = 0;   // the room-kind bits (2: a large group room)
  int thirdValue = 0;
  bool notYetActivated = false;  // opened minimised in SITE11: the first activation runs later
  bool hideMemberPanel = false;  // the notice room's window starts without its member panel
  bool conference = false;       // a conference room's window (kind 35, its keep-alive and leave)
  int memberLimit = 0;           // a conference room's member limit (0: none)
  bool readOnly = false;         // a stored conference room, opened to be read
};

// Creates the frame, opens the room in it (CTalkWindow::OpenRoom with the values 1 and
// 1 and three zeros before the new-room value) and returns it, not yet shown; null
// when it failed.
using TalkFrameCreator = std::function<CWnd*(const TALK_FRAME_OPEN&)>;

void InstallTalkFrameCreator(TalkFrameCreator creator);
bool HasTalkFrameCreator();
// The frame from the installed creator; null without one.
CWnd* CreateTalkFrame(const TALK_FRAME_OPEN& open);
