// The SITE11 conference room keeps its notice lines ("$NOTIFICATION$" lines) apart
// from the transcript, in a chat-text edit with a skinned scroll bar beside it. Both
// start hidden.
#include "chat/window/talk_edit.h"
#include "chat/window/talk_view.h"
#include "common/site_code.h"
#include "ui/skin/rich_edit_scroll_bar.h"

namespace {

constexpr COLORREF kConferenceTextBackground = RGB(255, 255, 255);

}  // namespace

void CTalkView::CreateConferenceText() {
  if (!room_.conference || !IsSite11Edition()) return;
  children_.conferenceText = std::make_unique<CUTalkEdit>();
  if (!children_.conferenceText->Create(CRect(0, 0, 0, 0), this, ID_TALKVIEW_CONFERENCE_TEXT,
                                        kConferenceTextBackground)) {
    children_.conferenceText.reset();
    return;
  }
  children_.conferenceText->ShowWindow(SW_HIDE);
  children_.conferenceTextBar = std::make_unique<CURichEditScrollBar>();
  if (!children_.conferenceTextBar->Create(this, children_.conferenceText.get(), QStringLiteral("scrollbar_alpha.png"),
                                           CRect(0, 0, 0, 0), kConferenceTextBackground, FALSE)) {
    children_.conferenceTextBar.reset();
    return;
  }
  children_.conferenceTextBar->ShowWindow(SW_HIDE);
}

void CTalkView::ShowConferenceNotice(const CString& writerName, const CString& content, const CString& chatKey) {
  if (children_.conferenceText) children_.conferenceText->AppendEntry(writerName, content, chatKey);
}
