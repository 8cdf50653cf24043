// The embedded web sign-on page: [LOGINVIEW] SSO_LOGIN_URL shown inside the view when
// the web view is available; the page's own sign-on ends in the sign-in.
#include <QWidget>

#include "common/settings_reader.h"
#include "common/web_layer.h"
#include "login/login_view.h"
#include "platform/window/window_api.h"

void CLoginView::OpenWebSignOnPage() {
  const CString address = ReadSetting("LOGINVIEW", "SSO_LOGIN_URL", "Client.ini", CString());
  if (webViewHandle_ != 0 && webView_ != nullptr) {
    webView_->Navigate(address, false, QByteArray());
    return;
  }
  QWidget* parent = GetWidget();
  if (parent == nullptr) return;
  const WebLayerEntries* web = WebLayer();
  if (web == nullptr) return;
  webView_ = web->newPage();
  QWidget* page = webView_->Widget();
  page->setParent(parent);
  page->setWindowFlags(Qt::Widget);
  webView_->Navigate(address, false, QByteArray());
  page->show();
  webViewHandle_ = 1;
  CRect client;
  GetClientRect(&client);
  PostMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.Width(), client.Height()));
}

void CLoginView::PlaceWebSignOnPage(int cx, int cy) {
  if (webView_ == nullptr) return;
  // Below the title-bar buttons, over the rest of the view.
  webView_->Widget()->setGeometry(0, 30, cx, std::max(0, cy - 30));
}
