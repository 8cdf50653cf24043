#pragma once
// CUBrowser: the embedded web page of a tab page (the main view's groupware and
// web-view tabs, the more tab's web part). Beside the plain web page it navigates by
// posted message with request headers (the organisation's pages get the Bearer
// block), calls the page's functions by posted message, opens the hidden desk page
// once, opens the page's new windows in the client's own pop-up (CreateNewBrowser
// "Y") or the desktop's browser, shows no context menu and lets the outer window see
// every key typed in the page first.
#include <memory>

#include "ui/skin/navi_tab_html_view.h"
#include "ui/web/script_bridge.h"

class CBrowserPopup;

class CUBrowser : public CNaviTabHtmlView {
 public:
  CUBrowser();
  ~CUBrowser() override;

  // Posts UM_BROWSER_NAVIGATE to this page with heap copies of both texts.
  BOOL PostNavigate(const CString& url, const CString& headers);
  CBrowserPopup* DeskPage() const { return deskPage_.get(); }
  CScriptBridge& Bridge() { return bridge_; }

  // The new-window size of BROWSERSIZE "w:h" (800 by 600 without a ":").
  static CSize NewWindowSize(const CString& browserSize);

 protected:
  void OnWebPageMade(IWebPage* page) override;
  LRESULT OnBrowserNavigate(WPARAM wParam, LPARAM lParam);
  LRESULT OnBrowserCallScript(WPARAM wParam, LPARAM lParam);
  LRESULT OnBrowserRelay(WPARAM wParam, LPARAM lParam);
  LRESULT OnBrowserOpenDesk(WPARAM wParam, LPARAM lParam);
  void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  void OnPageCompleted(IWebPage* page, const CString& address);
  IWebPage* OpenNewWindow();
  bool OnPageKey(QKeyEvent* event);
  CScriptBridge bridge_;
  std::unique_ptr<CBrowserPopup> deskPage_;
};
