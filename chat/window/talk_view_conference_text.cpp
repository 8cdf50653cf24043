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
  if (!conference_ || !IsSite11Edition()) return;
  conferenceText_ = std::make_unique<CUTalkEdit>();
  if (!conferenceText_->Create(CRect(0, 0, 0, 0), this, ID_TALKVIEW_CONFERENCE_TEXT, kConferenceTextBackground)) {
    conferenceText_.reset();
    return;
  }
  conferenceText_->ShowWindow(SW_HIDE);
  conferenceTextBar_ = std::make_unique<CURichEditScrollBar>();
  if (!conferenceTextBar_->Create(this, conferenceText_.get(), QStringLiteral("scrollbar_alpha.png"), CRect(0, 0, 0, 0),
                                  kConferenceTextBackground, FALSE)) {
    conferenceTextBar_.reset();
    return;
  }
  conferenceTextBar_->ShowWindow(SW_HIDE);
}

void CTalkView::ShowConferenceNotice(const CString& writerName, const CString& content, const CString& chatKey) {
  if (conferenceText_) conferenceText_->AppendEntry(writerName, content, chatKey);
}
