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
  if (children_.transcript) children_.transcript->SetNewestRowShownHandler([this] { HideBalloon(); });
}

CReplyTalkView* CTalkView::ReplyBar() {
  if (!overlays_.replyBar && m_hWnd != 0) {
    overlays_.replyBar = std::make_unique<CReplyTalkView>();
    if (!overlays_.replyBar->CreateBar(this)) overlays_.replyBar.reset();
    RelayoutOverlays();
  }
  return overlays_.replyBar.get();
}

CLastTalkView* CTalkView::Balloon() {
  if (!overlays_.balloon && m_hWnd != 0) {
    overlays_.balloon = std::make_unique<CLastTalkView>();
    if (!overlays_.balloon->CreateBar(this, IsSite11Edition())) overlays_.balloon.reset();
    RelayoutOverlays();
  }
  return overlays_.balloon.get();
}

void CTalkView::DestroyOverlays() {
  if (children_.transcript) children_.transcript->SetNewestRowShownHandler({});
  overlays_.replyBar.reset();
  overlays_.balloon.reset();
}

void CTalkView::RelayoutOverlays() {
  if (!children_.transcript || children_.transcript->GetSafeHwnd() == 0) return;
  CRect rect;
  children_.transcript->GetWindowRect(&rect);
  ScreenToClient(&rect);
  if (overlays_.replyBar) overlays_.replyBar->Reposition(rect, 0);
  if (overlays_.balloon) overlays_.balloon->Reposition(rect, overlays_.replyMode ? kBalloonLiftOverReply : 0);
  // The notice banner across the transcript's top (less its scroll bar), its fold
  // button at the right.
  if (notice_.banner && notice_.banner->GetSafeHwnd() != 0) {
    const int top = 72 + (search_.barShown ? 43 : 0);
    const int width = rect.Width() - children_.transcript->GetScrollBarWidth();
    notice_.banner->MoveWindow(rect.left, top, std::max(0, width), CChatNoticePreView::kHeight, TRUE);
    if (notice_.banner->IsLineShown()) notice_.banner->ShowWindow(SW_SHOW);
    if (notice_.foldButton.m_hWnd != 0) {
      const int w = std::max(20, notice_.foldButton.GetImageWidth());
      const int h = std::max(20, notice_.foldButton.GetImageHeight());
      notice_.foldButton.MoveWindow(rect.left + std::max(0, width) - w - 8, top + 8, w, h, TRUE);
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
  overlays_.replyMode = true;
  if (children_.sendPanel && children_.sendPanel->m_hWnd != 0) {
    children_.sendPanel->InputBox().SetHintText(ReplyHint(), kInputHintColour);
    ClearHintText();
    children_.sendPanel->SetReply(target.senderId, target.senderName, target.quote, target.timeKey, target.chatKey);
  }
  if (CReplyTalkView* bar = ReplyBar()) bar->SetReplyTarget(target.senderName, target.quote);
  Relayout();
  RelayoutOverlays();
  if (children_.sendPanel && children_.sendPanel->m_hWnd != 0) children_.sendPanel->InputBox().SetFocus();
  return 0;
}

// Reply mode off: the talk hint back, the bar gone, the panel without a target.
void CTalkView::EndReplyState() {
  overlays_.replyMode = false;
  if (overlays_.replyBar) overlays_.replyBar->Dismiss();
  if (children_.sendPanel && children_.sendPanel->m_hWnd != 0) {
    children_.sendPanel->InputBox().SetHintText(TalkHint(), kInputHintColour);
    ClearHintText();
  }
  Relayout();
  RelayoutOverlays();
}

void CTalkView::OnCancelReply() {
  const bool wasReplying = overlays_.replyMode;
  EndReplyState();
  if (wasReplying && children_.sendPanel && children_.sendPanel->m_hWnd != 0) children_.sendPanel->CancelReply();
}

LRESULT CTalkView::OnCancelReplyRequest(WPARAM wParam, LPARAM) {
  if (wParam == 0) PostMessage(WM_COMMAND, ID_TALKVIEW_CANCEL_REPLY, 0);
  return 0;
}

LRESULT CTalkView::OnBalloonClicked(WPARAM, LPARAM) {
  if (overlays_.balloon) overlays_.balloon->Hide();
  overlays_.lastReadRow = -1;
  if (children_.transcript && children_.transcript->GetSafeHwnd() != 0)
    children_.transcript->PostMessage(UM_LIST_SCROLL_TO_END, 0, 0);
  return 0;
}

LRESULT CTalkView::OnGotoLastRead(WPARAM, LPARAM) {
  if (overlays_.lastReadRow < 0 || !children_.transcript) return 0;
  const int row = overlays_.lastReadRow;
  overlays_.lastReadRow = -1;
  if (overlays_.balloon) overlays_.balloon->Hide();
  children_.transcript->ScrollToRow(row, FALSE);
  return 0;
}

// The balloon goes once the newest line is in sight again.
void CTalkView::HideBalloonAtEnd() {
  if (children_.transcript && children_.transcript->IsLastRowShown()) HideBalloon();
}

void CTalkView::HideBalloon() {
  if (!overlays_.balloon || !overlays_.balloon->IsShown()) return;
  overlays_.balloon->Hide();
  overlays_.lastReadRow = -1;
}
