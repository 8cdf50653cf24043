// The chat view's overlays: the reply request's five fields read, and the strips and
// the notice banner placed over the transcript.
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

void CTalkView::RelayoutOverlays() {
  if (!children_.transcript || children_.transcript->GetSafeHwnd() == 0) return;
  CRect rect;
  children_.transcript->GetWindowRect(&rect);
  ScreenToClient(&rect);
  replies_.Reposition(rect);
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
