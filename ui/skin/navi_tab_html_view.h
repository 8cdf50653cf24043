#pragma once
// CNaviTabHtmlView: the tab-page base of the pages that are a web page. Its window is
// a white child of the main view like every page; the web page inside it is the
// client's web window (common/web_layer.h), made a child of the page by the first
// Navigate. Creating the page therefore loads no web engine: the web layer comes
// with the first address the page is given. The main view sees it, like every page,
// only as a CNaviTab.
#include <QByteArray>
#include <QPointer>

#include "common/web_layer.h"
#include "platform/window/wnd.h"
#include "ui/skin/navi_tab.h"

class QWidget;

class CNaviTabHtmlView : public CWnd, public CNaviTab {
 public:
  CNaviTabHtmlView();
  ~CNaviTabHtmlView() override;

  // Creates the page as the factory does: a hidden white child of parent.
  BOOL CreateTabPage(CWnd* parent, UINT id = 0);

  void ShowTab(int showCommand) override { ShowWindow(showCommand); }
  LRESULT SendTabMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    return SendMessage(message, wParam, lParam);
  }
  void MoveTab(const RECT& rect, BOOL repaint) override {
    MoveWindow(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, repaint);
  }
  HWND TabWindow() const override { return GetSafeHwnd(); }
  virtual BOOL PostTabMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return ::PostMessage(GetSafeHwnd(), message, wParam, lParam);
  }

  // GET of the address, or POST of the body as a form. The first call loads the web
  // layer and puts its page over the whole client area. FALSE when the page has no
  // window or the web layer cannot be loaded.
  BOOL Navigate(const CString& address, bool post = false, const QByteArray& postData = QByteArray());
  // A GET of the address with request headers, the web layer loaded as by Navigate.
  BOOL NavigateWithHeaders(const CString& address, const WebRequestHeaders& headers);
  // The web page inside, null before the first Navigate.
  IWebPage* WebPage() const;
  // The web page, made (and the web layer loaded) now when there is none yet; null
  // when the page has no window or the web layer cannot be loaded.
  IWebPage* EnsureWebPage();

 protected:
  // The web page was just made a child of this page: a subclass sets its handlers.
  virtual void OnWebPageMade(IWebPage* page) { (void)page; }
  void OnPaint();
  void OnSize(UINT type, int cx, int cy);
  void OnDestroy();
  DECLARE_MESSAGE_MAP()

 private:
  void FitWebPage();

  IWebPage* page_ = nullptr;
  // The page's widget, which clears itself should the page close on its own.
  QPointer<QWidget> pageWidget_;
};
