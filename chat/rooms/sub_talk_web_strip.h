#pragma once
// The chat page's listener for the server's web-strip address.
#include "chat/rooms/sub_talk_view.h"
#include "platform/window/owned_post.h"
#include "ui/web/web_tab_view.h"

// Announcements may come on the receive thread: the address is posted to the page.
class CSubTalkView::WebStripObserver : public CSloganInterface {
 public:
  explicit WebStripObserver(HWND page) : page_(page) {}
  void SetSloganText(const CString&) override {}
  void SetWebBannerUrl(const CString& address) override {
    qv::PostOwnedInLParam(page_, UM_TALK_WEB_STRIP_URL, 0, std::make_unique<CString>(address));
  }

 private:
  HWND page_;
};
