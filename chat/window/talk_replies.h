#pragma once
// TalkReplies: the strips over a chat view's transcript and their rules. It owns the
// reply bar of the line being answered and whether a reply is being written, and the
// newest-line balloon with the row its second jump goes to; both bars are made the
// first time they are needed. It starts and ends a reply (the input's hint, the bar,
// the panel's target), keeps the replied row, places both bars over the transcript,
// shows the balloon for a line from another member and hides it once the newest line
// is in sight, and takes the reply's start and cancel and the balloon's two jumps. It
// reaches the transcript and the input panel through the children it is handed and
// acts on the window through the view.
#include <memory>

#include "chat/window/talk_view_children.h"
#include "platform/geometry.h"
#include "platform/win_types.h"

class CTalkView;
class CReplyTalkView;
class CLastTalkView;
struct TALK_RECORD;
struct TalkReplyTarget;

class TalkReplies {
 public:
  TalkReplies(CTalkView& view, TalkViewChildren& children);
  ~TalkReplies();

  bool IsReplyMode() const { return replyMode_; }
  // Made the first time they are asked for: most openings show neither.
  CReplyTalkView* ReplyBar();
  CLastTalkView* Balloon();

  // The transcript tells when its newest row comes into sight; the bars go with the window.
  void WatchNewestRow();
  void Destroy();
  // Both bars over the transcript's bottom (its rectangle in the view's coordinates).
  void Reposition(const CRect& transcript);

  void Start(const TalkReplyTarget& target);
  // Reply mode off: the talk hint back, the bar gone, the panel without a target.
  void End();
  // The user's cancel: End, and the panel forgets its target when a reply was on.
  void Cancel();
  // A line about to be sent that answers another: the transcript keeps the row chosen for it.
  void KeepRepliedRow(const CString& line);

  void ShowBalloonFor(const TALK_RECORD& line);
  void HideBalloonAtEnd();
  void HideBalloon();

  // A reply started on a transcript line (UM_START_REPLY: an owned text of five TAB
  // fields); E_FAIL with fewer.
  LRESULT OnStartReply(WPARAM wParam, LPARAM lParam);
  // Command 1029: the user's cancel.
  void OnCancelReply();
  // The reply bar's close (UM_CANCEL_REPLY) and the balloon's two jumps.
  LRESULT OnCancelRequest(WPARAM wParam, LPARAM lParam);
  LRESULT OnBalloonClicked(WPARAM wParam, LPARAM lParam);
  LRESULT OnGotoLastRead(WPARAM wParam, LPARAM lParam);

 private:
  CTalkView& view_;
  TalkViewChildren& children_;
  bool replyMode_ = false;
  int lastReadRow_ = -1;  // the SITE11 balloon's second jump
  std::unique_ptr<CReplyTalkView> replyBar_;
  std::unique_ptr<CLastTalkView> balloon_;
};
