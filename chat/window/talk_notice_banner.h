#pragma once
// The room notice banner over a chat view's transcript and its fold button; the
// banner is made when the first notice comes (talk_view_notice.cpp).
#include <memory>

#include "ui/skin/skin_button.h"

class CChatNoticePreView;

struct TalkNoticeBanner {
  std::unique_ptr<CChatNoticePreView> banner;
  CUSkinButton foldButton;

  // Makes the banner and its button in the view the first time; the button takes the
  // title colour.
  void Ensure(CWnd* view, COLORREF titleColour);
};
