#include "net/http_exchange.h"

#include <QByteArray>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>

#include "common/debug_log.h"
#include "common/settings_reader.h"
#include "net/connection_settings.h"
#include "net/exchange_connection.h"
#include "net/http_proxy_factory.h"
#include "net/http_text.h"
#include "net/web_tls_configuration.h"
#include "platform/threads.h"

namespace qv::net {

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kDefaultConnectTimeoutMs = 10000;
// A caller that bounds its exchange in no way still must not wait for ever on a
// server that took the request and says nothing.
constexpr int kDefaultStallTimeoutMs = 30000;
// How often a caller's stop request is looked at.
constexpr int kStopCheckMs = 200;
// The most reply bytes the toolkit holds before this side reads them.
constexpr qint64 kReadBufferBytes = 1024 * 1024;
// Decoded bytes after which the toolkit checks the ratio of a compressed reply.
constexpr qint64 kDecompressionCheckAfterBytes = 2 * 1024 * 1024;
constexpr qint64 kReadPieceBytes = 65536;
constexpr const char* kStoppedText = "Callback aborted";

int TimeoutSetting(const char* key, int fallback) {
  bool ok = false;
  const int value = ReadSetting("SETTING", key, "Client.ini", "").toInt(&ok);
  return ok && value > 0 ? value : fallback;
}

int ConnectTimeoutSetting() { return TimeoutSetting("HTTP_CONNECT_TIMEOUT_MS", kDefaultConnectTimeoutMs); }

// The caller's stall time-out; for a caller that set neither it nor a total one, the
// default (whole seconds, rounded up, as the caller's own).
int StallTimeoutMs(const HttpRequestSpec& request) {
  int ms = request.stallTimeoutMs;
  if (ms <= 0 && request.totalTimeoutMs <= 0) ms = TimeoutSetting("HTTP_STALL_TIMEOUT_MS", kDefaultStallTimeoutMs);
  return ms > 0 ? (ms + 999) / 1000 * 1000 : 0;
}

long long MsSince(Clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

bool HasSpaceOrControl(const std::string& text) {
  return std::any_of(text.begin(), text.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte <= 0x20 || byte == 0x7f;
  });
}

// The address to ask (an address without a scheme is taken as http); false, and why
// in `error`, for anything but an http or https address with a host.
bool ParseWebAddress(const std::string& text, QUrl& url, std::string& error) {
  if (text.empty() || HasSpaceOrControl(text)) {
    error = "URL rejected: Malformed input to a URL function";
    return false;
  }
  const std::size_t schemeEnd = text.find("://");
  const bool hasScheme = schemeEnd != std::string::npos && text.find_first_of("/?#") > schemeEnd;
  url = QUrl::fromEncoded(QByteArray::fromStdString(hasScheme ? text : "http://" + text));
  const std::string scheme = AsciiLower(hasScheme ? text.substr(0, schemeEnd) : std::string("http"));
  if (scheme != "http" && scheme != "https") {
    error = "Protocol \"" + scheme + "\" not supported";
    return false;
  }
  if (!url.isValid() || url.host().isEmpty()) {
    error = url.isValid() ? "URL rejected: No host part in the URL" : "URL rejected: " + url.errorString().toStdString();
    return false;
  }
  url = url.adjusted(QUrl::NormalizePathSegments | QUrl::RemoveFragment);
  if (url.path().isEmpty()) url.setPath(QStringLiteral("/"));
  return true;
}

QByteArray BasicCredentials(const QUrl& url) {
  const QString pair = url.userName(QUrl::FullyDecoded) + QLatin1Char(':') + url.password(QUrl::FullyDecoded);
  return "Basic " + pair.toUtf8().toBase64();
}

QByteArray Bytes(const std::string& text) { return QByteArray::fromStdString(text); }

// The request with its headers in the order the caller gave them.
QNetworkRequest ComposeRequest(const HttpRequestSpec& spec, QUrl url) {
  const CHttpHeaders& given = spec.headers;
  QNetworkRequest request;
  if (!url.userName().isEmpty() && !given.Has("Authorization")) request.setRawHeader("Authorization", BasicCredentials(url));
  url.setUserInfo(QString());
  request.setUrl(url);
  if (!given.Has("Accept")) request.setRawHeader("Accept", "*/*");
  for (const HttpHeaderLine& line : given.Lines()) {
    if (TrimmedAscii(line.value).empty()) continue;
    // The toolkit decodes only the codings it announced itself.
    if (spec.acceptCompressed && SameAsciiName(line.name, "Accept-Encoding")) continue;
    request.setRawHeader(Bytes(line.name), Bytes(line.value));
  }
  if (!spec.acceptCompressed && !given.Has("Accept-Encoding")) request.setRawHeader("Accept-Encoding", "identity");
  if (spec.method == "POST") {
    if (!given.Has("Content-Length")) request.setRawHeader("Content-Length", QByteArray::number(qsizetype(spec.body.size())));
    if (!given.Has("Content-Type")) request.setRawHeader("Content-Type", "application/x-www-form-urlencoded");
  }
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
  request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
  request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
  request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
  request.setDecompressedSafetyCheckThreshold(kDecompressionCheckAfterBytes);
  return request;
}

// An error the toolkit reports for an HTTP status of 400 or more: the reply is still
// the answer. The same codes with another status (a reply that failed to decode)
// are failures.
bool IsStatusError(QNetworkReply::NetworkError error, int status) {
  if (status < 400) return false;
  return (error >= QNetworkReply::ContentAccessDenied && error <= QNetworkReply::UnknownContentError) ||
         error == QNetworkReply::ProtocolInvalidOperationError ||
         (error >= QNetworkReply::InternalServerError && error <= QNetworkReply::UnknownServerError);
}

HttpReplyHead HeadOf(const QNetworkReply& reply) {
  HttpReplyHead head;
  head.status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  for (const QNetworkReply::RawHeaderPair& pair : reply.rawHeaderPairs()) {
    head.headers.Append(pair.first.toStdString(), pair.second.toStdString());
  }
  return head;
}

// One reply as it arrives: the head offered once, the body handed on in pieces and
// counted against the bound, and the limits of the exchange kept.
class CReplyWatch {
 public:
  CReplyWatch(const HttpRequestSpec& request, const HttpHeadSink& onHead, const HttpBodySink& onBody,
              QNetworkReply& reply)
      : request_(request),
        onHead_(onHead),
        onBody_(onBody),
        reply_(reply),
        start_(Clock::now()),
        connectMs_(request.connectTimeoutMs > 0 ? request.connectTimeoutMs : ConnectTimeoutSetting()),
        stallMs_(StallTimeoutMs(request)) {
    if (request.totalTimeoutMs > 0) connectMs_ = std::min(connectMs_, request.totalTimeoutMs);
  }

  // Runs the exchange to its end; "" when the reply came whole or the caller
  // stopped it, else why not.
  std::string Run() {
    QEventLoop loop;
    QObject::connect(&reply_, &QNetworkReply::finished, &loop, [&] {
      ReadAvailable();
      loop.quit();
    });
    QObject::connect(&reply_, &QNetworkReply::readyRead, &loop, [this] {
      Progressed();
      ReadAvailable();
    });
    QObject::connect(&reply_, &QNetworkReply::metaDataChanged, &loop, [this] {
      Progressed();
      // The head is whole: a caller that wants no more hears it without waiting for a body.
      if (!ended_ && Answered()) OfferHead();
    });
    QObject::connect(&reply_, &QNetworkReply::encrypted, &loop, [this] { Progressed(); });
    QObject::connect(&reply_, &QNetworkReply::requestSent, &loop, [this] { Progressed(); });
    QObject::connect(&reply_, &QNetworkReply::uploadProgress, &loop, [this](qint64 sent, qint64) {
      if (sent > 0) Progressed();
    });
    connectTimer_.setSingleShot(true);
    QObject::connect(&connectTimer_, &QTimer::timeout, &loop, [this] {
      GiveUp("Connection timed out after " + std::to_string(MsSince(start_)) + " milliseconds");
    });
    connectTimer_.start(connectMs_);
    QTimer totalTimer;
    totalTimer.setSingleShot(true);
    QObject::connect(&totalTimer, &QTimer::timeout, &loop, [this] {
      GiveUp("Operation timed out after " + std::to_string(MsSince(start_)) + " milliseconds with " +
             std::to_string(received_) + " bytes received");
    });
    if (request_.totalTimeoutMs > 0) totalTimer.start(request_.totalTimeoutMs);
    stallTimer_.setSingleShot(true);
    QObject::connect(&stallTimer_, &QTimer::timeout, &loop, [this] {
      GiveUp("Operation too slow. Less than 1 bytes/sec transferred the last " + std::to_string(stallMs_ / 1000) +
             " seconds");
    });
    QTimer stopTimer;
    QObject::connect(&stopTimer, &QTimer::timeout, &loop, [this] {
      if (request_.stop != nullptr && request_.stop->load()) GiveUp(kStoppedText);
    });
    if (request_.stop != nullptr) stopTimer.start(kStopCheckMs);
    if (!reply_.isFinished()) loop.exec();
    else ReadAvailable();
    return Outcome();
  }

  bool Answered() const { return reply_.attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid(); }
  int Status() const { return reply_.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(); }
  bool StoppedByCaller() const { return stoppedByCaller_; }
  bool PastBound() const { return pastBound_; }
  // Whether this side ended the reply before it was whole (a limit, a stop, a sink).
  bool Abandoned() const { return ended_; }

 private:
  std::string Outcome() {
    if (stoppedByCaller_) return std::string();
    if (!why_.empty()) return why_;
    const QNetworkReply::NetworkError error = reply_.error();
    if (error != QNetworkReply::NoError && !(Answered() && IsStatusError(error, Status()))) {
      return reply_.errorString().toStdString();
    }
    if (Answered()) OfferHead();
    return std::string();
  }

  void Progressed() {
    if (ended_) return;
    connectTimer_.stop();
    if (stallMs_ > 0) stallTimer_.start(stallMs_);
  }

  void GiveUp(const std::string& why) {
    if (ended_) return;
    ended_ = true;
    why_ = why;
    reply_.abort();
  }

  void StopForCaller() {
    ended_ = true;
    stoppedByCaller_ = true;
    reply_.abort();
  }

  // The head once, before the first body bytes; false when the caller stopped there.
  bool OfferHead() {
    if (headOffered_) return true;
    headOffered_ = true;
    if (onHead_ && !onHead_(HeadOf(reply_))) {
      StopForCaller();
      return false;
    }
    return true;
  }

  void ReadAvailable() {
    while (!ended_ && reply_.bytesAvailable() > 0) {
      if (!OfferHead()) return;
      const QByteArray piece = reply_.read(kReadPieceBytes);
      if (piece.isEmpty()) return;
      received_ += static_cast<std::size_t>(piece.size());
      if (Bound() > 0 && received_ > Bound()) {
        pastBound_ = true;
        return GiveUp("Reply larger than " + std::to_string(Bound()) + " bytes");
      }
      if (onBody_ && !onBody_(piece.constData(), static_cast<std::size_t>(piece.size()))) return StopForCaller();
    }
  }

  std::size_t Bound() const { return request_.maxReplyBytes; }

  const HttpRequestSpec& request_;
  const HttpHeadSink& onHead_;
  const HttpBodySink& onBody_;
  QNetworkReply& reply_;
  Clock::time_point start_;
  int connectMs_;
  int stallMs_;
  QTimer connectTimer_;
  QTimer stallTimer_;
  std::size_t received_ = 0;
  bool headOffered_ = false;
  bool stoppedByCaller_ = false;
  bool pastBound_ = false;
  bool ended_ = false;
  std::string why_;
};

// The system's proxy for the exchange, noting the proxy's port as one its connection
// may go to.
class CPortNotingProxyFactory : public CWebProxyFactory {
 public:
  explicit CPortNotingProxyFactory(CExchangeConnection& connection) : connection_(connection) {}
  QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery& query) override {
    const QList<QNetworkProxy> proxies = CWebProxyFactory::queryProxy(query);
    for (const QNetworkProxy& proxy : proxies) {
      if (proxy.type() != QNetworkProxy::NoProxy && proxy.type() != QNetworkProxy::DefaultProxy) {
        connection_.AddPeerPort(proxy.port());
      }
    }
    return proxies;
  }

 private:
  CExchangeConnection& connection_;
};

// One exchange from the address to the end of the reply; the outcome's fields but
// the error are filled in, the error is returned.
std::string Exchange(const HttpRequestSpec& request, const HttpHeadSink& onHead, const HttpBodySink& onBody,
                     HttpOutcome& outcome) {
  QUrl url;
  std::string error;
  if (!ParseWebAddress(request.url, url, error)) return error;
  QNetworkRequest composed = ComposeRequest(request, url);
  if (url.scheme() == QLatin1String("https")) {
    QSslConfiguration tls;
    if (!WebTlsConfiguration(ReadConnectionSettings().caFile, tls, &error)) return error;
    composed.setSslConfiguration(tls);
  }
  // Declared first, so that it outlives the manager and with it the connection.
  CExchangeConnection connection;
  connection.AddPeerPort(url.port(url.scheme() == QLatin1String("https") ? 443 : 80));
  QNetworkAccessManager manager;
  manager.setProxyFactory(new CPortNotingProxyFactory(connection));  // the manager owns it
  std::unique_ptr<QNetworkReply> reply(request.method == "POST" ? manager.post(composed, Bytes(request.body))
                                                                : manager.get(composed));
  reply->setReadBufferSize(kReadBufferBytes);
  QObject::connect(reply.get(), &QNetworkReply::requestSent, reply.get(), [&connection] { connection.Claim(); });
  CReplyWatch watch(request, onHead, onBody, *reply);
  error = watch.Run();
  // The toolkit was told to abort, but its thread may be stuck reading the connection
  // (net/exchange_connection.h): ended from here, the manager's end finds it free.
  if (watch.Abandoned()) connection.Reset();
  outcome.answered = watch.Answered();
  outcome.stoppedByCaller = watch.StoppedByCaller();
  outcome.pastBound = watch.PastBound();
  if (outcome.answered) outcome.head = HeadOf(*reply);
  return error;
}

}  // namespace

void AddLegacyPostHeaders(CHttpHeaders& headers, std::size_t bodyBytes, const std::string& host) {
  headers.AddIfAbsent("Accept", kLegacyAcceptTypes);
  headers.AddIfAbsent("Accept-Language", "en-us");
  headers.AddIfAbsent("Accept-Encoding", "gzip, deflate");
  headers.AddIfAbsent("User-Agent", "Mozilla/4.0");
  headers.AddIfAbsent("Content-Length", std::to_string(bodyBytes));
  headers.AddIfAbsent("Host", host);
}

HttpRequestSpec MakeLegacyPost(const std::string& url, const std::string& body, const std::string& host) {
  HttpRequestSpec request;
  request.method = "POST";
  request.url = url;
  request.body = body;
  request.acceptCompressed = true;
  AddLegacyPostHeaders(request.headers, body.size(), host);
  return request;
}

void CHttpHeaders::AddIfAbsent(const std::string& name, const std::string& value) {
  if (!Has(name)) lines_.push_back({name, value});
}

void CHttpHeaders::Append(const std::string& name, const std::string& value) { lines_.push_back({name, value}); }

bool CHttpHeaders::Has(const std::string& name) const {
  return std::any_of(lines_.begin(), lines_.end(), [&](const HttpHeaderLine& l) { return SameAsciiName(l.name, name); });
}

std::string CHttpHeaders::Find(const std::string& name) const {
  for (const HttpHeaderLine& line : lines_) {
    if (SameAsciiName(line.name, name)) return line.value;
  }
  return std::string();
}

long long HttpReplyHead::ContentLength() const {
  const std::string text = headers.Find("Content-Length");
  if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) return -1;
  return std::strtoll(text.c_str(), nullptr, 10);
}

std::string UrlForLog(const std::string& url) {
  std::string shown = url.substr(0, url.find_first_of("?#"));
  const std::size_t scheme = shown.find("://");
  const std::size_t hostStart = scheme == std::string::npos ? 0 : scheme + 3;
  const std::size_t at = shown.find('@', hostStart);
  const std::size_t slash = shown.find('/', hostStart);
  if (at != std::string::npos && (slash == std::string::npos || at < slash)) shown.erase(hostStart, at + 1 - hostStart);
  return shown;
}

HttpOutcome PerformHttp(const HttpRequestSpec& request, const HttpHeadSink& onHead, const HttpBodySink& onBody) {
  HttpOutcome outcome;
  outcome.error = Exchange(request, onHead, onBody, outcome);
  DebugLog("HTTP %s %s: %s\n", request.method, UrlForLog(request.url),
           outcome.error.empty() ? std::string("status ") + std::to_string(outcome.head.status) : outcome.error);
  return outcome;
}

HttpOutcome PerformHttpCollect(const HttpRequestSpec& request, std::string& body) {
  HttpRequestSpec bounded = request;
  if (bounded.maxReplyBytes == 0) bounded.maxReplyBytes = kCollectedReplyMaxBytes;
  return PerformHttp(bounded, HttpHeadSink(), [&body](const char* data, std::size_t size) {
    body.append(data, size);
    return true;
  });
}

namespace {

// Runs the exchange on a worker of its own and waits for it without an event loop;
// on this thread when no worker can be started.
HttpOutcome AwayFromThisThread(const std::function<HttpOutcome()>& exchange) {
  HttpOutcome outcome;
  qv::WorkerThread worker = qv::StartWorker(QStringLiteral("HttpExchange"), [&] { outcome = exchange(); });
  if (!worker.IsStarted()) return exchange();
  worker.Join();
  return outcome;
}

}  // namespace

HttpOutcome PerformHttpBlocking(const HttpRequestSpec& request, const HttpHeadSink& onHead, const HttpBodySink& onBody) {
  return AwayFromThisThread([&] { return PerformHttp(request, onHead, onBody); });
}

HttpOutcome PerformHttpCollectBlocking(const HttpRequestSpec& request, std::string& body) {
  return AwayFromThisThread([&] { return PerformHttpCollect(request, body); });
}

bool CFixedChunks::Add(const char* data, std::size_t length) {
  while (length > 0 && !stopped_) {
    const std::size_t take = std::min(length, size_ - pending_.size());
    pending_.append(data, take);
    data += take;
    length -= take;
    if (pending_.size() == size_) {
      stopped_ = !sink_(pending_.data(), pending_.size());
      pending_.clear();
    }
  }
  return !stopped_;
}

bool CFixedChunks::Finish() {
  if (!stopped_ && !pending_.empty()) stopped_ = !sink_(pending_.data(), pending_.size());
  pending_.clear();
  return !stopped_;
}

}  // namespace qv::net
