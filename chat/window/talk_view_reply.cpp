// The chat view's reply and newest-line overlays: a reply started on a transcript
// line (UM_START_REPLY), its cancel (the bar's close, command 1029, the panel's own
// close), the placing of both strips over the transcript's bottom, and the balloon's
// two jumps.
#include "chat/window/talk_view.h"
#include "chat/extras/chat_notice_preview.h"

#include <algorithm>

#include "chat/transcript/talk_view.h"
#include "chat/window/talk_overlays.h"
#include "chat/window/talk_send_panel.h"
#include "chat/window/talk_view_options.h"
#include "common/site_code.h"
#include "common/text_convert.h"
#include "common/text_resources.h"
#include "platform/window/owned_post.h"

namespace {

constexpr COLORREF kInputHintColour = RGB(0x33, 0x33, 0x33);


CString TalkHint() {
  return CResourceMgr::GetInstance().GetString("ST_TALK_HINT", QStringLiteral(u"대화를 입력해주세요"));
}
CString ReplyHint() {
  return CResourceMgr::GetInstance().GetString("ST_REPLY_HINT", QStringLiteral(u"답장을 입력해주세요"));
}

}  // namespace

TalkReplyTarget ParseTalkReplyRequest(const CString& text, bool* ok) {
  const CStringArray parts = text.split(QLatin1Char('\t'));
  TalkReplyTarget target;
  *ok = parts.size() >= 5;
  if (!*ok) return target;
  target.senderId = parts[0];
  target.senderName = parts[1];
  target.timeKey = parts[2];
  target.chatKey = parts[4];
  CString quote = parts[3];
  quote.replace(QLatin1String("{GRAVE}"), QLatin1String("`"));
  target.quote = StripLeadingLineMarkup(quote);
  return target;
}

void CTalkView::CreateOverlays() {
  if (transcript_) transcript_->SetNewestRowShownHandler([this] { HideBalloon(); });
}

CReplyTalkView* CTalkView::ReplyBar() {
  if (!replyBar_ && m_hWnd != 0) {
    replyBar_ = std::make_unique<CReplyTalkView>();
    if (!replyBar_->CreateBar(this)) replyBar_.reset();
    RelayoutOverlays();
  }
  return replyBar_.get();
}

CLastTalkView* CTalkView::Balloon() {
  if (!balloon_ && m_hWnd != 0) {
    balloon_ = std::make_unique<CLastTalkView>();
    if (!balloon_->CreateBar(this, IsSite11Edition())) balloon_.reset();
    RelayoutOverlays();
  }
  return balloon_.get();
}

void CTalkView::DestroyOverlays() {
  if (transcript_) transcript_->SetNewestRowShownHandler({});
  replyBar_.reset();
  balloon_.reset();
}

void CTalkView::RelayoutOverlays() {
  if (!transcript_ || transcript_->GetSafeHwnd() == 0) return;
  CRect rect;
  transcript_->GetWindowRect(&rect);
  ScreenToClient(&rect);
  if (replyBar_) replyBar_->Reposition(rect, 0);
  if (balloon_) balloon_->Reposition(rect, replyMode_ ? kBalloonLiftOverReply : 0);
  // The notice banner across the transcript's top (less its scroll bar), its fold
  // button at the right.
  if (noticeBanner_ && noticeBanner_->GetSafeHwnd() != 0) {
    const int top = 72 + (searchBarShown_ ? 43 : 0);
    const int width = rect.Width() - transcript_->GetScrollBarWidth();
    noticeBanner_->MoveWindow(rect.left, top, std::max(0, width), CChatNoticePreView::kHeight, TRUE);
    if (noticeBanner_->IsLineShown()) noticeBanner_->ShowWindow(SW_SHOW);
    if (noticeFoldButton_.m_hWnd != 0) {
      const int w = std::max(20, noticeFoldButton_.GetImageWidth());
      const int h = std::max(20, noticeFoldButton_.GetImageHeight());
      noticeFoldButton_.MoveWindow(rect.left + std::max(0, width) - w - 8, top + 8, w, h, TRUE);
    }
  }
}

LRESULT CTalkView::OnRelayoutOverlays(WPARAM, LPARAM) {
  RelayoutOverlays();
  return 0;
}

// wParam: an owned text of five TAB fields (sender id, sender name, time key, text,
// chat key); E_FAIL with fewer.
LRESULT CTalkView::OnStartReply(WPARAM wParam, LPARAM) {
  bool ok = false;
  const TalkReplyTarget target = ParseTalkReplyRequest(qv::TakePostedValue<CString>(wParam), &ok);
  if (!ok) return kTalkRequestRefused;
  replyMode_ = true;
  if (sendPanel_ && sendPanel_->m_hWnd != 0) {
    sendPanel_->InputBox().SetHintText(ReplyHint(), kInputHintColour);
    ClearHintText();
    sendPanel_->SetReply(target.senderId, target.senderName, target.quote, target.timeKey, target.chatKey);
  }
  if (CReplyTalkView* bar = ReplyBar()) bar->SetReplyTarget(target.senderName, target.quote);
  Relayout();
  RelayoutOverlays();
  if (sendPanel_ && sendPanel_->m_hWnd != 0) sendPanel_->InputBox().SetFocus();
  return 0;
}

// Reply mode off: the talk hint back, the bar gone, the panel without a target.
void CTalkView::EndReplyState() {
  replyMode_ = false;
  if (replyBar_) replyBar_->Dismiss();
  if (sendPanel_ && sendPanel_->m_hWnd != 0) {
    sendPanel_->InputBox().SetHintText(TalkHint(), kInputHintColour);
    ClearHintText();
  }
  Relayout();
  RelayoutOverlays();
}

void CTalkView::OnCancelReply() {
  const bool wasReplying = replyMode_;
  EndReplyState();
  if (wasReplying && sendPanel_ && sendPanel_->m_hWnd != 0) sendPanel_->CancelReply();
}

LRESULT CTalkView::OnCancelReplyRequest(WPARAM wParam, LPARAM) {
  if (wParam == 0) PostMessage(WM_COMMAND, ID_TALKVIEW_CANCEL_REPLY, 0);
  return 0;
}

LRESULT CTalkView::OnBalloonClicked(WPARAM, LPARAM) {
  if (balloon_) balloon_->Hide();
  lastReadRow_ = -1;
  if (transcript_ && transcript_->GetSafeHwnd() != 0) transcript_->PostMessage(UM_LIST_SCROLL_TO_END, 0, 0);
  return 0;
}

LRESULT CTalkView::OnGotoLastRead(WPARAM, LPARAM) {
  if (lastReadRow_ < 0 || !transcript_) return 0;
  const int row = lastReadRow_;
  lastReadRow_ = -1;
  if (balloon_) balloon_->Hide();
  transcript_->ScrollToRow(row, FALSE);
  return 0;
}

// The balloon goes once the newest line is in sight again.
void CTalkView::HideBalloonAtEnd() {
  if (transcript_ && transcript_->IsLastRowShown()) HideBalloon();
}

void CTalkView::HideBalloon() {
  if (!balloon_ || !balloon_->IsShown()) return;
  balloon_->Hide();
  lastReadRow_ = -1;
}
