#pragma once
// CUDllBrowser: the web tab page whose page the outside web-view library draws in a
// window of its own inside this page; the page sizes that window, tells the library
// what to load and passes script calls on. It answers the web tab messages as
// CUBrowser does, except that a host navigates it by Navigate (no request headers).
#include <memory>

#include "ui/skin/navi_tab.h"
#include "ui/web/web_view_library.h"

class CBrowserPopup;

class CUDllBrowser : public CNaviTabView {
 public:
  CUDllBrowser();
  ~CUDllBrowser() override;

  // Nothing for an empty address. Keeps the library's web view; the first one is sized
  // at once (WM_SIZE posted).
  void Navigate(const CString& url);
  // The library's answer; 0 without the entry.
  int ExecJScript(const CString& name, const CStringArray& arguments);
  HWND WebViewWindow() const { return webView_; }
  CBrowserPopup* DeskPage() const { return deskPage_.get(); }

 protected:
  LRESULT OnBrowserCallScript(WPARAM wParam, LPARAM lParam);
  LRESULT OnBrowserRelay(WPARAM wParam, LPARAM lParam);
  LRESULT OnBrowserOpenDesk(WPARAM wParam, LPARAM lParam);
  void OnSize(UINT type, int cx, int cy);
  void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  void AskForWebView(const CString& url);
  HWND webView_ = 0;
  std::unique_ptr<CBrowserPopup> deskPage_;
};
