#include "webview/client_web_page.h"

#include <QTimer>
#include <QWebEngineCertificateError>

#include "webview/certificate_trust.h"

namespace {

void DecideOnCertificate(const QWebEngineCertificateError& error) {
  QWebEngineCertificateError decision = error;
  if (IsChainTrustedForHost(error.certificateChain(), error.url().host())) {
    decision.acceptCertificate();
  } else {
    decision.rejectCertificate();
  }
}

}  // namespace

CClientWebPage::CClientWebPage(QObject* parent) : QWebEnginePage(parent) {
  connect(this, &QWebEnginePage::certificateError, this, &DecideOnCertificate);
}

QWebEnginePage* CClientWebPage::createWindow(WebWindowType) {
  if (!newWindow) return nullptr;
  if (QWebEnginePage* page = newWindow()) return page;
  if (!elsewhere) return nullptr;
  return new CAddressCatchingPage(profile(), elsewhere);
}

CAddressCatchingPage::CAddressCatchingPage(QWebEngineProfile* profile, std::function<void(const QUrl& address)> caught)
    : QWebEnginePage(profile, nullptr), caught_(std::move(caught)) {}

bool CAddressCatchingPage::acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) {
  if (!isMainFrame || !caught_) return false;
  auto caught = std::move(caught_);
  caught_ = nullptr;
  caught(url);
  // The engine still holds the page for this call.
  QTimer::singleShot(0, this, [this] { deleteLater(); });
  return false;
}
