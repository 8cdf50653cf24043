// CSubMessageView2's web page along the bottom of the tab: the page the server
// names (BROWSER_SLOGAN, shown with USE_BANNER "Y"). The address reaches the slogan
// observers on the receive thread; the tab takes it on its own thread, creates its
// web view once and navigates each new address once.
#include "common/broadcaster.h"
#include "common/settings_reader.h"
#include "common/site_profile_values.h"
#include "common/text_convert.h"
#include "net/session_config_values.h"
#include "notes/box/sub_message_view.h"
#include "notes/box/sub_message_view2.h"
#include "platform/window/owned_post.h"
#include "ui/web/web_page_request.h"
#include "ui/web/web_tab_view.h"

namespace {

constexpr UINT kWebPageId = 9999;

class BannerAddressObserver : public CSloganInterface {
 public:
  explicit BannerAddressObserver(HWND tab) : tab_(tab) {}
  void SetSloganText(const CString&) override {}
  void SetWebBannerUrl(const CString& address) override {
    qv::PostOwnedInLParam(tab_, UM_NOTE_TAB_BANNER_URL, 0, std::make_unique<CString>(address));
  }

 private:
  HWND tab_;
};

bool BannerOn() { return SessionConfig().banner.load() != 0; }

}  // namespace

void CSubMessageView2::CreateWebPage() {
  bannerObserver_ = std::make_unique<BannerAddressObserver>(GetSafeHwnd());
  GETSINGLE(CBroadCaster).AddSloganObserver(bannerObserver_.get());
  ShowBannerPage(CString());
}

void CSubMessageView2::DestroyWebPage() {
  if (bannerObserver_) GETSINGLE(CBroadCaster).RemoveSloganObserver(bannerObserver_.get());
  bannerObserver_.reset();
  if (browser_ && browser_->GetSafeHwnd() != 0) browser_->DestroyWindow();
  browser_.reset();
}

LRESULT CSubMessageView2::OnBannerAddress(WPARAM, LPARAM lParam) {
  ShowBannerPage(qv::TakePostedValue<CString>(lParam));
  return 0;
}

void CSubMessageView2::ShowBannerPage(const CString& address) {
  if (!browser_) {
    browser_ = std::make_unique<CUBrowser>();
    if (!browser_->CreateTabPage(this, kWebPageId)) {
      browser_.reset();
    } else {
      browser_->ShowWindow(SW_SHOW);
    }
  }
  if (address == webPageUrl_) return;
  webPageUrl_ = address;
  webPageShown_ = false;
  NavigateWebPage();
}

// The organisation's bearer block travels only to https pages and only when the
// installation holds its secret; the block itself is never logged.
void CSubMessageView2::NavigateWebPage() {
  if (webPageShown_) return;
  if (!webPageUrl_.isEmpty() && browser_ && browser_->GetSafeHwnd() != 0)
    browser_->PostNavigate(webPageUrl_, WebPageBearerHeaderBlock(webPageUrl_));
  webPageShown_ = true;
  CRect client;
  GetClientRect(&client);
  PostMessage(WM_SIZE, 0, MAKELPARAM(client.Width(), client.Height()));
}

int CSubMessageView2::WebPageHeight() const {
  if (!BannerOn() || webPageUrl_.isEmpty() || !browser_ || browser_->GetSafeHwnd() == 0) return 0;
  return qv::SiteProfile().Get(&SiteProfileValues::noteBannerHeight) + 1;
}

void CSubMessageView2::PlaceWebPage(int cx, int cy, int bottom) {
  if (!browser_ || browser_->GetSafeHwnd() == 0) return;
  const int height = WebPageHeight();
  if (height == 0) {
    browser_->ShowWindow(SW_HIDE);
    return;
  }
  browser_->ShowWindow(SW_SHOW);
  browser_->MoveWindow(5, cy - height - bottom + 1, std::max(cx - 10, 0), std::max(height - 7, 0));
}
