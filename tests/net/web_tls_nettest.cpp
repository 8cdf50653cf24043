// HTTPS exchanges against a scripted TLS peer whose certificate the development
// server's CA signed, so that the one thing wrong with it is the thing under test: a
// redirect from https to plain http is the answer and is never followed, and an
// expired or not yet valid certificate, or a peer that speaks only TLS 1.0 or 1.1, is
// refused before a request goes out.
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QFile>
#include <cstdio>
#include <future>
#include <string>
#include <thread>

#include "net/http_exchange.h"
#include "support/loopback_listener.h"
#include "web_test_fixture.h"

namespace {

using qv::net::HttpOutcome;
using qv::net::HttpRequestSpec;

constexpr long kDay = 24 * 3600;

struct CertificateShape {
  long validFrom = -kDay;  // seconds from now
  long validTo = kDay;
  int newestVersion = 0;   // the newest TLS version the peer speaks; 0: any
};

EVP_PKEY* ReadKey(const QString& path) {
  FILE* file = std::fopen(QFile::encodeName(path).constData(), "r");
  if (file == nullptr) return nullptr;
  EVP_PKEY* key = PEM_read_PrivateKey(file, nullptr, nullptr, nullptr);
  std::fclose(file);
  return key;
}

X509* ReadCertificate(const QString& path) {
  FILE* file = std::fopen(QFile::encodeName(path).constData(), "r");
  if (file == nullptr) return nullptr;
  X509* certificate = PEM_read_X509(file, nullptr, nullptr, nullptr);
  std::fclose(file);
  return certificate;
}

// A server context for 127.0.0.1 with a new key and a certificate of the given
// validity, signed by the CA whose files are given; nullptr when they cannot be read.
SSL_CTX* NewPeerContext(const QString& caCertPath, const QString& caKeyPath, const CertificateShape& shape) {
  EVP_PKEY* caKey = ReadKey(caKeyPath);
  X509* ca = ReadCertificate(caCertPath);
  EVP_PKEY* key = EVP_EC_gen("P-256");
  X509* certificate = X509_new();
  SSL_CTX* context = nullptr;
  if (caKey != nullptr && ca != nullptr && key != nullptr && certificate != nullptr) {
    X509_set_version(certificate, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate), 4242);
    X509_gmtime_adj(X509_getm_notBefore(certificate), shape.validFrom);
    X509_gmtime_adj(X509_getm_notAfter(certificate), shape.validTo);
    X509_set_pubkey(certificate, key);
    X509_NAME_add_entry_by_txt(X509_get_subject_name(certificate), "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    X509_set_issuer_name(certificate, X509_get_subject_name(ca));
    X509V3_CTX names;
    X509V3_set_ctx_nodb(&names);
    X509V3_set_ctx(&names, ca, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* altName = X509V3_EXT_conf_nid(nullptr, &names, NID_subject_alt_name, "IP:127.0.0.1");
    if (altName != nullptr && X509_add_ext(certificate, altName, -1) == 1 &&
        X509_sign(certificate, caKey, EVP_sha256()) != 0) {
      context = SSL_CTX_new(TLS_server_method());
    }
    X509_EXTENSION_free(altName);
  }
  if (context != nullptr) {
    SSL_CTX_use_certificate(context, certificate);
    SSL_CTX_use_PrivateKey(context, key);
    if (shape.newestVersion != 0) {
      // The old versions need the lowest security level to be spoken at all.
      SSL_CTX_set_security_level(context, 0);
      SSL_CTX_set_min_proto_version(context, TLS1_VERSION);
      SSL_CTX_set_max_proto_version(context, shape.newestVersion);
    }
  }
  X509_free(certificate);
  EVP_PKEY_free(key);
  X509_free(ca);
  EVP_PKEY_free(caKey);
  return context;
}

// Takes one connection on loopback, shakes hands as the server, reads the request
// head and sends `reply`, then waits for the client to leave. Whether a request came
// is kept.
class CScriptedTlsPeer {
 public:
  CScriptedTlsPeer(SSL_CTX* context, std::string reply)
      : context_(context), listener_(qvtest::ListenOnLoopback(1)), reply_(std::move(reply)) {
    thread_ = std::thread([this] { Serve(); });
  }
  ~CScriptedTlsPeer() {
    shutdown(listener_.fd, SHUT_RDWR);  // wakes an accept that never got a connection
    thread_.join();
    close(listener_.fd);
    SSL_CTX_free(context_);
  }
  std::string Url() const { return "https://127.0.0.1:" + std::to_string(listener_.port) + "/svc"; }
  // The request head the peer read ("" when the handshake failed), once it has.
  std::string Request() { return request_.get_future().get(); }

 private:
  void Serve() {
    const int fd = accept(listener_.fd, nullptr, nullptr);
    if (fd < 0) return request_.set_value(std::string());
    const timeval patience{20, 0};  // a client that never goes cannot hold the test
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof(patience));
    SSL* tls = SSL_new(context_);
    SSL_set_fd(tls, fd);
    std::string request;
    if (SSL_accept(tls) != 1) {
      request_.set_value(request);
    } else {
      char buffer[4096];
      int read = 0;
      while (request.find("\r\n\r\n") == std::string::npos && (read = SSL_read(tls, buffer, sizeof(buffer))) > 0) {
        request.append(buffer, static_cast<std::size_t>(read));
      }
      request_.set_value(request);
      SSL_write(tls, reply_.data(), static_cast<int>(reply_.size()));
      while (SSL_read(tls, buffer, sizeof(buffer)) > 0) {
      }
    }
    SSL_free(tls);
    close(fd);
  }

  SSL_CTX* context_;
  qvtest::LoopbackListener listener_;
  std::string reply_;
  std::promise<std::string> request_;
  std::thread thread_;
};

class WebTlsTest : public webtest::WebServerTest {
 protected:
  void SetUp() override { StartServer(); }
  SSL_CTX* PeerContext(const CertificateShape& shape = {}) const {
    return NewPeerContext(DataFile("ca.pem"), DataFile("ca-key.pem"), shape);
  }
  static HttpOutcome Get(const std::string& url) {
    HttpRequestSpec request;
    request.url = url;
    request.totalTimeoutMs = 15000;
    std::string body;
    return qv::net::PerformHttpCollect(request, body);
  }
};

TEST_F(WebTlsTest, AnHttpsRedirectToHttpIsTheAnswerAndIsNotFollowed) {
  const std::string plain = Http().toStdString() + "/url/request";
  SSL_CTX* context = PeerContext();
  ASSERT_NE(context, nullptr);
  CScriptedTlsPeer peer(context, "HTTP/1.1 302 Found\r\nLocation: " + plain + "\r\nContent-Length: 0\r\n\r\n");
  const HttpOutcome outcome = Get(peer.Url());
  ASSERT_TRUE(outcome.Completed()) << outcome.error;
  EXPECT_EQ(outcome.head.status, 302);
  EXPECT_EQ(outcome.head.headers.Find("Location"), plain);
  EXPECT_EQ(peer.Request().rfind("GET /svc HTTP/1.1\r\n", 0), 0u);
  EXPECT_TRUE(LoggedRequests().empty()) << "the plain http address was asked";
}

TEST_F(WebTlsTest, ExpiredCertificatesAndOldTlsVersionsAreRefused) {
  struct Case {
    const char* name;
    CertificateShape shape;
    const char* why;  // in the outcome's error
  };
  const Case cases[] = {
      {"expired", {-2 * kDay, -kDay, 0}, "expired"},
      {"not yet valid", {kDay, 2 * kDay, 0}, "not yet valid"},
      {"TLS 1.0", {-kDay, kDay, TLS1_VERSION}, "protocol version"},
      {"TLS 1.1", {-kDay, kDay, TLS1_1_VERSION}, "protocol version"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SSL_CTX* context = PeerContext(c.shape);
    ASSERT_NE(context, nullptr);
    CScriptedTlsPeer peer(context, "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok");
    const HttpOutcome outcome = Get(peer.Url());
    EXPECT_FALSE(outcome.answered);
    EXPECT_NE(outcome.error.find(c.why), std::string::npos) << outcome.error;
    EXPECT_EQ(peer.Request(), "");
  }
}

}  // namespace
