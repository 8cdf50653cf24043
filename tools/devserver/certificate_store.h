#pragma once
// The development server's certificates. At its first start in a data folder it makes
// its own certificate authority and a server certificate for the host it listens on,
// and keeps them in the folder: ca.pem (what a client must trust), ca-key.pem,
// server.pem and server-key.pem. Later starts reuse them; a server certificate that
// does not name the host is made again.
#include <openssl/ssl.h>

#include <QString>
#include <string>

namespace devserver {

struct CertificatePaths {
  QString caCert;
  QString caKey;
  QString serverCert;
  QString serverKey;
};
CertificatePaths CertificatePathsIn(const QString& dataDir);

// Makes sure the folder holds a CA and a server certificate valid for `host`.
bool EnsureCertificates(const QString& dataDir, const std::string& host, std::string* error);

// A server context with the folder's certificate and key, TLS 1.2 or newer.
SSL_CTX* NewServerContext(const QString& dataDir, std::string* error);

}  // namespace devserver
