#pragma once
// The chat page's listener for the server's web-strip address.
#include "chat/rooms/sub_talk_view.h"
#include "common/text_convert.h"
#include "ui/web/web_tab_view.h"

// Announcements may come on the receive thread: the address is posted to the page.
class CSubTalkView::WebStripObserver : public CSloganInterface {
 public:
  explicit WebStripObserver(HWND page) : page_(page) {}
  void SetSloganText(const CString&) override {}
  void SetWebBannerUrl(const CString& address) override {
    char16_t* text = NewHeapStringCopy(address);
    if (!::PostMessage(page_, UM_TALK_WEB_STRIP_URL, 0, reinterpret_cast<LPARAM>(text))) delete[] text;
  }

 private:
  HWND page_;
};
