// The reply bar and the newest-line balloon over the chat view's transcript: a reply's
// start, end and cancel, the placing of both strips, and the balloon's two jumps.
#include "chat/window/talk_replies.h"

#include "chat/transcript/talk_view.h"
#include "chat/window/talk_overlays.h"
#include "chat/window/talk_send_panel.h"
#include "chat/window/talk_view.h"
#include "common/site_code.h"
#include "common/text_resources.h"
#include "platform/window/owned_post.h"
#include "storage/talk_record.h"

namespace {

constexpr COLORREF kInputHintColour = RGB(0x33, 0x33, 0x33);

CString TalkHint() {
  return CResourceMgr::GetInstance().GetString("ST_TALK_HINT", QStringLiteral(u"대화를 입력해주세요"));
}
CString ReplyHint() {
  return CResourceMgr::GetInstance().GetString("ST_REPLY_HINT", QStringLiteral(u"답장을 입력해주세요"));
}

}  // namespace

TalkReplies::TalkReplies(CTalkView& view, TalkViewChildren& children) : view_(view), children_(children) {}

TalkReplies::~TalkReplies() = default;

// The handler captures this object, so it must be removed before the object goes; Destroy does
// that.
void TalkReplies::WatchNewestRow() {
  if (children_.transcript) children_.transcript->SetNewestRowShownHandler([this] { HideBalloon(); });
}

// Creates the bar on first use, and only once the view has a window. A failed creation is undone,
// so the result is null and the next call tries again. A new bar has an empty rectangle, hence the
// layout request.
CReplyTalkView* TalkReplies::ReplyBar() {
  if (!replyBar_ && view_.m_hWnd != 0) {
    replyBar_ = std::make_unique<CReplyTalkView>();
    if (!replyBar_->CreateBar(&view_)) replyBar_.reset();
    view_.RelayoutOverlays();
  }
  return replyBar_.get();
}

CLastTalkView* TalkReplies::Balloon() {
  if (!balloon_ && view_.m_hWnd != 0) {
    balloon_ = std::make_unique<CLastTalkView>();
    if (!balloon_->CreateBar(&view_, IsSite11Edition())) balloon_.reset();
    view_.RelayoutOverlays();
  }
  return balloon_.get();
}

// The handler goes first, so that the transcript can no longer call into a balloon being
// destroyed.
void TalkReplies::Destroy() {
  if (children_.transcript) children_.transcript->SetNewestRowShownHandler({});
  replyBar_.reset();
  balloon_.reset();
}

void TalkReplies::Reposition(const CRect& transcript) {
  if (replyBar_) replyBar_->Reposition(transcript, 0);
  // In the SITE11 look the lift of 54 is the bar's height of 44 plus 10: over an owner 600 high
  // the reply bar spans 547 to 591 and the balloon 493 to 537.
  if (balloon_) balloon_->Reposition(transcript, replyMode_ ? kBalloonLiftOverReply : 0);
}

// The mode is set before any layout, because Reposition chooses the balloon's height by it. The
// focus is set last, so the user can type the answer at once. Without a send panel window the bar
// still appears.
void TalkReplies::Start(const TalkReplyTarget& target) {
  replyMode_ = true;
  if (children_.sendPanel && children_.sendPanel->m_hWnd != 0) {
    children_.sendPanel->InputBox().SetHintText(ReplyHint(), kInputHintColour);
    view_.ClearHintText();
    children_.sendPanel->SetReply(target.senderId, target.senderName, target.quote, target.timeKey, target.chatKey);
  }
  if (CReplyTalkView* bar = ReplyBar()) bar->SetReplyTarget(target.senderName, target.quote);
  view_.Relayout();
  view_.RelayoutOverlays();
  if (children_.sendPanel && children_.sendPanel->m_hWnd != 0) children_.sendPanel->InputBox().SetFocus();
}

// Leaves the reply held by the send panel alone; Cancel is the way that drops it too.
void TalkReplies::End() {
  replyMode_ = false;
  if (replyBar_) replyBar_->Dismiss();
  if (children_.sendPanel && children_.sendPanel->m_hWnd != 0) {
    children_.sendPanel->InputBox().SetHintText(TalkHint(), kInputHintColour);
    view_.ClearHintText();
  }
  view_.Relayout();
  view_.RelayoutOverlays();
}

void TalkReplies::Cancel() {
  // Saved first because End clears the flag; the panel's reply is dropped only if one was under
  // way.
  const bool wasReplying = replyMode_;
  End();
  if (wasReplying && children_.sendPanel && children_.sendPanel->m_hWnd != 0) children_.sendPanel->CancelReply();
}

// A reply names the line it answers ("<REPLY " line id "|" ...): the transcript
// keeps the row that was chosen for it under that id.
void TalkReplies::KeepRepliedRow(const CString& line) {
  if (!children_.transcript || !line.startsWith(QLatin1String("<REPLY"))) return;
  // Skips the seven characters of "<REPLY ", so "<REPLY 42|..." yields the id "42". An empty id,
  // with the bar in first place, is ignored.
  const CString reference = line.mid(7);
  const qsizetype bar = reference.indexOf(QLatin1Char('|'));
  if (bar > 0) children_.transcript->TakePendingRow(reference.left(bar));
}

void TalkReplies::ShowBalloonFor(const TALK_RECORD& line) {
  if (Balloon() == nullptr) return;
  // Remembers the last row only for the first line of a series; later lines keep it until the
  // balloon goes or a jump uses it. An empty transcript gives -1, which still means none.
  if (IsSite11Edition() && lastReadRow_ < 0 && children_.transcript)
    lastReadRow_ = children_.transcript->GetRowCount() - 1;
  balloon_->ShowNewestLine(line.content, line.talkerName, line.talkerId);
  view_.RelayoutOverlays();
}

// The balloon goes once the newest line is in sight again.
void TalkReplies::HideBalloonAtEnd() {
  if (children_.transcript && children_.transcript->IsLastRowShown()) HideBalloon();
}

void TalkReplies::HideBalloon() {
  // Does nothing when the balloon is not up, so repeated calls from the transcript cost little and
  // leave lastReadRow_ alone.
  if (!balloon_ || !balloon_->IsShown()) return;
  balloon_->Hide();
  lastReadRow_ = -1;
}

// wParam: an owned text of five TAB fields (sender id, sender name, time key, text,
// chat key); E_FAIL with fewer.
LRESULT TalkReplies::OnStartReply(WPARAM wParam, LPARAM) {
  bool ok = false;
  const TalkReplyTarget target = ParseTalkReplyRequest(qv::TakePostedValue<CString>(wParam), &ok);
  if (!ok) return kTalkRequestRefused;
  Start(target);
  return 0;
}

void TalkReplies::OnCancelReply() { Cancel(); }

LRESULT TalkReplies::OnCancelRequest(WPARAM wParam, LPARAM) {
  // Goes through the view's command queue instead of cancelling directly, so the strip's click is
  // finished first. A nonzero wParam is ignored.
  if (wParam == 0) view_.PostMessage(WM_COMMAND, ID_TALKVIEW_CANCEL_REPLY, 0);
  return 0;
}

// Forgets the last-read row too, since the jump to the end closes the series; the next line in the
// SITE11 look sets a new one.
LRESULT TalkReplies::OnBalloonClicked(WPARAM, LPARAM) {
  if (balloon_) balloon_->Hide();
  lastReadRow_ = -1;
  if (children_.transcript && children_.transcript->GetSafeHwnd() != 0)
    children_.transcript->PostMessage(UM_LIST_SCROLL_TO_END, 0, 0);
  return 0;
}

LRESULT TalkReplies::OnGotoLastRead(WPARAM, LPARAM) {
  if (lastReadRow_ < 0 || !children_.transcript) return 0;
  // The row is copied and cleared, and the balloon hidden, before scrolling: if the scroll brings
  // the newest row into sight, the handler finds nothing left to hide.
  const int row = lastReadRow_;
  lastReadRow_ = -1;
  if (balloon_) balloon_->Hide();
  children_.transcript->ScrollToRow(row, FALSE);
  return 0;
}
