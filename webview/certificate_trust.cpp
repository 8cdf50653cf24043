#include "webview/certificate_trust.h"

#include <QSslConfiguration>
#include <QSslError>

bool TrustCertificateAuthorities(const QString& caFile) {
  const QList<QSslCertificate> authorities = QSslCertificate::fromPath(caFile, QSsl::Pem);
  if (authorities.isEmpty()) return false;
  // The verification below reads the default configuration's authorities.
  QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
  configuration.addCaCertificates(authorities);
  QSslConfiguration::setDefaultConfiguration(configuration);
  return true;
}

bool IsChainTrustedForHost(const QList<QSslCertificate>& chain, const QString& host) {
  return !chain.isEmpty() && !host.isEmpty() && QSslCertificate::verify(chain, host).isEmpty();
}
