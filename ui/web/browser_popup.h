#pragma once
// CBrowserPopup: a page loaded in a child window of no size, so that it never takes
// room; signing a browser on to a site in the background, or holding a page whose
// functions a feature calls. Unless passive it tells its parent when the page
// completes (UM_PAGE_COMPLETE) and lets the parent call the page's functions.
#include "ui/skin/navi_tab_html_view.h"
#include "ui/web/script_bridge.h"

// To the parent, sent: wParam the completed address (const char16_t*, valid during the
// call only), lParam the CBrowserPopup.
constexpr UINT UM_PAGE_COMPLETE = WM_USER + 823;

class CBrowserPopup : public CNaviTabHtmlView {
 public:
  // A zero-size child of parent that will load url (passive: no notice, no calls).
  virtual BOOL CreateHidden(CWnd* parent, const CString& url, int passive);
  // Loads the kept address: the caller shows the window, then runs this.
  void OnInitialUpdate();

  BOOL CallScript(const CString& name, const CStringArray& arguments, QVariant* result, BOOL showError) {
    return bridge_.CallScript(name, arguments, result, showError);
  }
  BOOL CallScript(const CString& name, const CStringArray& arguments,
                  std::function<void(bool ran, const QVariant& result)> done, BOOL showError) {
    return bridge_.CallScript(name, arguments, std::move(done), showError);
  }
  CString Url() const { return url_; }
  int Passive() const { return passive_; }
  int Completions() const { return completions_; }

 protected:
  void OnWebPageMade(IWebPage* page) override;

 private:
  void OnPageCompleted(IWebPage* page, const CString& address);
  CString url_;
  int passive_ = 0;
  int completions_ = 0;
  CScriptBridge bridge_;
};
