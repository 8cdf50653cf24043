// The chat page's web strip: an embedded page along the bottom that shows the address
// the server announces (BROWSER_SLOGAN). The page's browser, and with it the web layer,
// is made only when the first address to show arrives, never with the page itself.
#include "chat/rooms/sub_talk_web_strip.h"

#include "common/site_profile_values.h"
#include "net/session_config_values.h"
#include "ui/web/web_page_request.h"
#include "ui/web/web_tab_view.h"

namespace {

bool WebStripOn() {
  return qv::SiteProfile().Get(&SiteProfileValues::talkWebStrip) != 0 || SessionConfig().banner.load() != 0;
}

}  // namespace

void CSubTalkView::StartWebStripObserver() {
  webStripObserver_ = std::make_unique<WebStripObserver>(GetSafeHwnd());
  GETSINGLE(CBroadCaster).AddSloganObserver(webStripObserver_.get());
}

void CSubTalkView::StopWebStripObserver() {
  if (webStripObserver_) GETSINGLE(CBroadCaster).RemoveSloganObserver(webStripObserver_.get());
  webStripObserver_.reset();
}

LRESULT CSubTalkView::OnWebStripUrl(WPARAM, LPARAM lParam) {
  SetWebPageUrl(qv::TakePostedValue<CString>(lParam));
  return 0;
}

void CSubTalkView::SetWebPageUrl(const CString& address) {
  if (!webStrip_ && !address.isEmpty()) {
    auto browser = std::make_unique<CUBrowser>();
    if (!browser->CreateTabPage(this, kWebStripId)) return;
    browser->ShowWindow(SW_SHOW);
    webStrip_ = std::move(browser);
  }
  if (address == webStripUrl_) return;
  webStripUrl_ = address;
  webStripLoaded_ = false;
  NavigateWebPage();
}

void CSubTalkView::NavigateWebPage() {
  if (webStripLoaded_ || !webStrip_) return;
  if (!webStripUrl_.isEmpty()) webStrip_->PostNavigate(webStripUrl_, WebPageBearerHeaderBlock(webStripUrl_));
  webStripLoaded_ = true;
  CRect client;
  GetClientRect(&client);
  PostMessage(WM_SIZE, 0, MAKELPARAM(client.Width(), client.Height()));
}

int CSubTalkView::PlaceWebStrip(int width, int height, int reserved) {
  if (!webStrip_ || webStrip_->GetSafeHwnd() == 0) return reserved;
  if (webStripUrl_.isEmpty() || !WebStripOn()) {
    webStrip_->ShowWindow(SW_HIDE);
    return reserved;
  }
  const int strip = qv::SiteProfile().Get(&SiteProfileValues::talkWebStripHeight);
  // The outside web view took the full width; both are the one built-in page here.
  if (qv::SiteProfile().Get(&SiteProfileValues::useDllBrowser) != 0) {
    webStrip_->MoveWindow(0, height - reserved - strip, width, strip, TRUE);
  } else {
    webStrip_->MoveWindow(5, height - reserved - strip - 5, std::max(width - 10, 0), strip, TRUE);
  }
  webStrip_->ShowWindow(SW_SHOW);
  return reserved + strip + 1;
}
