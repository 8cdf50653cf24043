#include "users/tab/users_banner.h"

#include "common/broadcaster.h"
#include "common/site_profile_values.h"
#include "net/session_config_values.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"
#include "ui/web/web_page_request.h"
#include "ui/web/web_tab_view.h"

namespace {

constexpr UINT kBannerViewId = 9999;

int SiteBannerHeight() { return qv::SiteProfile().Get(&SiteProfileValues::usersWebBannerHeight); }

}  // namespace

class CUsersBanner::Observer : public CSloganInterface {
 public:
  Observer(HWND page, UINT message) : page_(page), message_(message) {}
  void SetSloganText(const CString&) override {}
  void SetWebBannerUrl(const CString& address) override {
    qv::PostOwned(page_, message_, std::make_unique<CString>(address));
  }

 private:
  HWND page_;
  UINT message_;
};

CUsersBanner::CUsersBanner() = default;

CUsersBanner::~CUsersBanner() { Destroy(); }

bool CUsersBanner::Create(CWnd* page, UINT announceMessage) {
  page_ = page;
  browser_ = std::make_unique<CUBrowser>();
  if (!browser_->CreateTabPage(page, kBannerViewId)) {
    browser_.reset();
    return false;
  }
  browser_->ShowWindow(SW_HIDE);
  observer_ = std::make_unique<Observer>(page->GetSafeHwnd(), announceMessage);
  GETSINGLE(CBroadCaster).AddSloganObserver(observer_.get());
  return true;
}

void CUsersBanner::Destroy() {
  if (observer_) GETSINGLE(CBroadCaster).RemoveSloganObserver(observer_.get());
  observer_.reset();
  if (browser_ && browser_->GetSafeHwnd() != 0) browser_->DestroyWindow();
  browser_.reset();
}

void CUsersBanner::SetUrl(const CString& address) {
  if (address == url_) return;
  url_ = address;
  navigated_ = false;
  Navigate();
}

void CUsersBanner::Navigate() {
  if (navigated_) return;
  if (!url_.isEmpty() && browser_ && browser_->GetSafeHwnd() != 0)
    browser_->PostNavigate(url_, WebPageBearerHeaderBlock(url_));
  navigated_ = true;  // an empty address too: nothing to load until a new one comes
  if (page_ == nullptr || page_->GetSafeHwnd() == 0) return;
  CRect client;
  page_->GetClientRect(&client);
  page_->PostMessage(WM_SIZE, 0, MAKELPARAM(client.Width(), client.Height()));
}

int CUsersBanner::ReservedHeight() const {
  const bool shows = browser_ && browser_->GetSafeHwnd() != 0 && !url_.isEmpty() &&
                     SessionConfig().banner.load() != 0 && SiteBannerHeight() > 0;
  return shows ? SiteBannerHeight() : 0;
}

void CUsersBanner::Place(int width, int height) {
  if (!browser_ || browser_->GetSafeHwnd() == 0) return;
  const int strip = ReservedHeight();
  if (strip == 0) {
    browser_->ShowWindow(SW_HIDE);
    return;
  }
  browser_->MoveWindow(0, height - strip, width, strip, TRUE);
  browser_->ShowWindow(SW_SHOW);
}
