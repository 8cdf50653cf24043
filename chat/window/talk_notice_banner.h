#pragma once
// The room notice banner over a chat view's transcript and its fold button; the
// banner is made when the first notice comes.
#include <memory>

#include "ui/skin/skin_button.h"

class CChatNoticePreView;

struct TalkNoticeBanner {
  std::unique_ptr<CChatNoticePreView> banner;
  CUSkinButton foldButton;
};
