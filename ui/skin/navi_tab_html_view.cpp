/*
 * Hosts a web page inside a tab window and makes it only when it is first needed. Both navigation
 * calls go through EnsureWebPage, which creates the page, parents its widget to this window and
 * fits it; later size messages fit it again. page_ is used only while pageWidget_ is non-null,
 * because the widget can vanish on its own.
 */
#include "ui/skin/navi_tab_html_view.h"

#include <QWidget>

#include "common/web_layer.h"
#include "common/window_handles.h"
#include "platform/draw/window_dc.h"

BEGIN_MESSAGE_MAP(CNaviTabHtmlView, CWnd)
  ON_WM_PAINT()
  ON_WM_SIZE()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CNaviTabHtmlView::CNaviTabHtmlView() = default;

CNaviTabHtmlView::~CNaviTabHtmlView() {
  // Destroyed while this object is still a CNaviTabHtmlView, so OnDestroy can still clean up the
  // widget.
  if (GetSafeHwnd() != 0) DestroyWindow();
}

BOOL CNaviTabHtmlView::CreateTabPage(CWnd* parent, UINT id) {
  if (!CreateEx(0, QStringLiteral("QvNaviTabHtmlView"), CString(), WS_CHILD | WS_CLIPCHILDREN, CRect(), parent, id))
    return FALSE;
  ShowWindow(SW_HIDE);
  return TRUE;
}

IWebPage* CNaviTabHtmlView::WebPage() const { return pageWidget_.isNull() ? nullptr : page_; }

IWebPage* CNaviTabHtmlView::EnsureWebPage() {
  if (IWebPage* page = WebPage()) return page;
  if (GetWidget() == nullptr) return nullptr;
  const WebLayerEntries* web = WebLayer();
  if (web == nullptr) return nullptr;
  page_ = web->newPage();
  pageWidget_ = page_->Widget();
  // A child widget now, no longer a window of its own.
  pageWidget_->setParent(GetWidget());
  // Size messages that came before the widget existed had nothing to fit.
  FitWebPage();
  pageWidget_->show();
  // Called before the caller navigates, so a subclass has its handlers set for the first load.
  OnWebPageMade(page_);
  return page_;
}

void CNaviTabHtmlView::FitWebPage() {
  if (pageWidget_.isNull()) return;
  CRect client;
  GetClientRect(&client);
  pageWidget_->setGeometry(0, 0, client.Width(), client.Height());
}

BOOL CNaviTabHtmlView::Navigate(const CString& address, bool post, const QByteArray& postData) {
  IWebPage* page = EnsureWebPage();
  if (page == nullptr) return FALSE;
  page->Navigate(address, post, postData);
  return TRUE;
}

BOOL CNaviTabHtmlView::NavigateWithHeaders(const CString& address, const WebRequestHeaders& headers) {
  IWebPage* page = EnsureWebPage();
  if (page == nullptr) return FALSE;
  page->NavigateWithHeaders(address, headers);
  return TRUE;
}

void CNaviTabHtmlView::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  dc.FillSolidRect(&client, RGB(255, 255, 255));
}

void CNaviTabHtmlView::OnSize(UINT, int, int) { FitWebPage(); }

void CNaviTabHtmlView::OnDestroy() {
  // A script request must not find the handle of a page that is gone.
  if (GetGroupwareWebViewWindow() == GetSafeHwnd()) SetGroupwareWebViewWindow(0);
  // Harmless when the widget has already gone, as the QPointer is then null.
  delete pageWidget_.data();
  page_ = nullptr;
  CWnd::OnDestroy();
}
