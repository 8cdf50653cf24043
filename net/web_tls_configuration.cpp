#include "net/web_tls_configuration.h"

#include <QList>
#include <QSslCertificate>
#include <map>
#include <mutex>

namespace qv::net {

namespace {

struct CKnownConfiguration {
  bool usable = false;
  QSslConfiguration configuration;
};

CKnownConfiguration MakeConfiguration(const std::string& caFile) {
  CKnownConfiguration made;
  made.configuration = QSslConfiguration::defaultConfiguration();
  made.configuration.setProtocol(QSsl::TlsV1_2OrLater);
  made.configuration.setPeerVerifyMode(QSslSocket::VerifyPeer);
  if (!caFile.empty()) {
    const QList<QSslCertificate> site = QSslCertificate::fromPath(QString::fromStdString(caFile), QSsl::Pem);
    if (site.isEmpty()) return made;
    // The site's roots alone: naming roots by list ends the toolkit's lookup of the
    // system's roots on demand, and holding all of those as a list too (288 of them
    // here) would keep 3 MB resident for the process's life.
    made.configuration.setCaCertificates(site);
  }
  made.usable = true;
  return made;
}

}  // namespace

bool WebTlsConfiguration(const std::string& caFile, QSslConfiguration& configuration, std::string* error) {
  static std::mutex lock;
  static std::map<std::string, CKnownConfiguration> known;
  std::lock_guard<std::mutex> hold(lock);
  auto found = known.find(caFile);
  if (found == known.end()) {
    // A CA file that cannot be read now is read again by the next exchange.
    CKnownConfiguration made = MakeConfiguration(caFile);
    if (!made.usable) {
      if (error) *error = "cannot read the CA file " + caFile;
      return false;
    }
    found = known.emplace(caFile, std::move(made)).first;
  }
  configuration = found->second.configuration;
  return true;
}

}  // namespace qv::net
