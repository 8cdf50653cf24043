#include "tools/devserver/certificate_store.h"

#include <arpa/inet.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <cstdio>
#include <memory>

#include "net/tls_channel.h"

namespace devserver {

namespace {

constexpr long kValidDays = 3650;

struct KeyFree { void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); } };
struct CertFree { void operator()(X509* c) const { X509_free(c); } };
using KeyPtr = std::unique_ptr<EVP_PKEY, KeyFree>;
using CertPtr = std::unique_ptr<X509, CertFree>;

std::string Local8(const QString& path) { return QFile::encodeName(path).toStdString(); }

bool IsDottedAddress(const std::string& host) {
  in_addr unused{};
  return inet_pton(AF_INET, host.c_str(), &unused) == 1;
}

KeyPtr NewKey() { return KeyPtr(EVP_EC_gen("P-256")); }

bool AddExtension(X509* cert, X509* issuer, int nid, const char* value) {
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
  X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
  if (ext == nullptr) return false;
  const bool added = X509_add_ext(cert, ext, -1) == 1;
  X509_EXTENSION_free(ext);
  return added;
}

CertPtr NewCertificate(EVP_PKEY* subjectKey, const std::string& commonName, long serial) {
  CertPtr cert(X509_new());
  if (!cert) return nullptr;
  X509_set_version(cert.get(), 2);
  ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), serial);
  X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
  X509_gmtime_adj(X509_getm_notAfter(cert.get()), kValidDays * 24 * 3600);
  X509_set_pubkey(cert.get(), subjectKey);
  X509_NAME* name = X509_get_subject_name(cert.get());
  X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>("QuorvexDesk development server"), -1, -1, 0);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>(commonName.c_str()), -1, -1, 0);
  return cert;
}

CertPtr MakeCaCertificate(EVP_PKEY* caKey) {
  CertPtr cert = NewCertificate(caKey, "QuorvexDesk development CA", 1);
  if (!cert) return nullptr;
  X509_set_issuer_name(cert.get(), X509_get_subject_name(cert.get()));
  if (!AddExtension(cert.get(), cert.get(), NID_basic_constraints, "critical,CA:TRUE") ||
      !AddExtension(cert.get(), cert.get(), NID_key_usage, "critical,keyCertSign,cRLSign") ||
      !AddExtension(cert.get(), cert.get(), NID_subject_key_identifier, "hash") ||
      X509_sign(cert.get(), caKey, EVP_sha256()) == 0) {
    return nullptr;
  }
  return cert;
}

CertPtr MakeServerCertificate(EVP_PKEY* serverKey, X509* caCert, EVP_PKEY* caKey, const std::string& host) {
  CertPtr cert = NewCertificate(serverKey, host, static_cast<long>(time(nullptr)));
  if (!cert) return nullptr;
  X509_set_issuer_name(cert.get(), X509_get_subject_name(caCert));
  const std::string altName = (IsDottedAddress(host) ? "IP:" : "DNS:") + host;
  if (!AddExtension(cert.get(), caCert, NID_basic_constraints, "critical,CA:FALSE") ||
      !AddExtension(cert.get(), caCert, NID_key_usage, "critical,digitalSignature,keyEncipherment") ||
      !AddExtension(cert.get(), caCert, NID_ext_key_usage, "serverAuth") ||
      !AddExtension(cert.get(), caCert, NID_subject_alt_name, altName.c_str()) ||
      !AddExtension(cert.get(), caCert, NID_authority_key_identifier, "keyid:always") ||
      X509_sign(cert.get(), caKey, EVP_sha256()) == 0) {
    return nullptr;
  }
  return cert;
}

bool WriteKey(const QString& path, EVP_PKEY* key) {
  FILE* file = fopen(Local8(path).c_str(), "wb");
  if (file == nullptr) return false;
  fchmod(fileno(file), 0600);
  const bool ok = PEM_write_PrivateKey(file, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
  return fclose(file) == 0 && ok;
}

bool WriteCert(const QString& path, X509* cert) {
  FILE* file = fopen(Local8(path).c_str(), "wb");
  if (file == nullptr) return false;
  const bool ok = PEM_write_X509(file, cert) == 1;
  return fclose(file) == 0 && ok;
}

// One PEM object read by readPem (PEM_read_PrivateKey, PEM_read_X509); null when the
// file cannot be opened or holds no such object.
template <typename Owner, typename ReadPem>
Owner ReadPemFile(const QString& path, ReadPem readPem) {
  FILE* file = fopen(Local8(path).c_str(), "rb");
  if (file == nullptr) return nullptr;
  Owner object(readPem(file, nullptr, nullptr, nullptr));
  fclose(file);
  return object;
}

KeyPtr ReadKey(const QString& path) { return ReadPemFile<KeyPtr>(path, PEM_read_PrivateKey); }
CertPtr ReadCert(const QString& path) { return ReadPemFile<CertPtr>(path, PEM_read_X509); }

bool NamesHost(X509* cert, const std::string& host) {
  if (IsDottedAddress(host)) return X509_check_ip_asc(cert, host.c_str(), 0) == 1;
  return X509_check_host(cert, host.c_str(), host.size(), 0, nullptr) == 1;
}

bool LoadOrMakeCa(const CertificatePaths& paths, KeyPtr& caKey, CertPtr& caCert, bool& made, std::string* error) {
  caKey = ReadKey(paths.caKey);
  caCert = ReadCert(paths.caCert);
  made = false;
  if (caKey && caCert && X509_check_private_key(caCert.get(), caKey.get()) == 1) return true;
  caKey = NewKey();
  caCert = caKey ? MakeCaCertificate(caKey.get()) : nullptr;
  if (!caCert || !WriteKey(paths.caKey, caKey.get()) || !WriteCert(paths.caCert, caCert.get())) {
    if (error) *error = "cannot make the certificate authority: " + qv::net::LastTlsError();
    return false;
  }
  made = true;
  return true;
}

}  // namespace

CertificatePaths CertificatePathsIn(const QString& dataDir) {
  const QDir dir(dataDir);
  return {dir.filePath("ca.pem"), dir.filePath("ca-key.pem"), dir.filePath("server.pem"),
          dir.filePath("server-key.pem")};
}

bool EnsureCertificates(const QString& dataDir, const std::string& host, std::string* error) {
  const CertificatePaths paths = CertificatePathsIn(dataDir);
  KeyPtr caKey;
  CertPtr caCert;
  bool caMade = false;
  if (!LoadOrMakeCa(paths, caKey, caCert, caMade, error)) return false;

  if (!caMade) {
    CertPtr existing = ReadCert(paths.serverCert);
    KeyPtr existingKey = ReadKey(paths.serverKey);
    if (existing && existingKey && X509_check_private_key(existing.get(), existingKey.get()) == 1 &&
        NamesHost(existing.get(), host) && X509_verify(existing.get(), caKey.get()) == 1) {
      return true;
    }
  }
  KeyPtr serverKey = NewKey();
  CertPtr serverCert = serverKey ? MakeServerCertificate(serverKey.get(), caCert.get(), caKey.get(), host) : nullptr;
  if (!serverCert || !WriteKey(paths.serverKey, serverKey.get()) || !WriteCert(paths.serverCert, serverCert.get())) {
    if (error) *error = "cannot make the server certificate: " + qv::net::LastTlsError();
    return false;
  }
  return true;
}

SSL_CTX* NewServerContext(const QString& dataDir, std::string* error) {
  const CertificatePaths paths = CertificatePathsIn(dataDir);
  SSL_CTX* context = SSL_CTX_new(TLS_server_method());
  if (context == nullptr) {
    if (error) *error = "cannot create the TLS context: " + qv::net::LastTlsError();
    return nullptr;
  }
  SSL_CTX_set_min_proto_version(context, TLS1_2_VERSION);
  if (SSL_CTX_use_certificate_file(context, Local8(paths.serverCert).c_str(), SSL_FILETYPE_PEM) != 1 ||
      SSL_CTX_use_PrivateKey_file(context, Local8(paths.serverKey).c_str(), SSL_FILETYPE_PEM) != 1 ||
      SSL_CTX_check_private_key(context) != 1) {
    if (error) *error = "cannot load the server certificate: " + qv::net::LastTlsError();
    SSL_CTX_free(context);
    return nullptr;
  }
  return context;
}

}  // namespace devserver
