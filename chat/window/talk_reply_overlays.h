#pragma once
// The strips over a chat view's transcript: the reply bar of the line being answered
// (and whether a reply is being written), and the newest-line balloon with the row its
// second jump goes to. Both bars are made the first time they are needed.
#include <memory>

class CReplyTalkView;
class CLastTalkView;

struct TalkReplyOverlays {
  bool replyMode = false;
  int lastReadRow = -1;  // the SITE11 balloon's second jump
  std::unique_ptr<CReplyTalkView> replyBar;
  std::unique_ptr<CLastTalkView> balloon;
};
