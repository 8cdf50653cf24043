#include "net/http_exchange.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <memory>

#include "common/debug_log.h"
#include "common/settings_reader.h"
#include "net/connection_settings.h"
#include "net/http_reply_parser.h"
#include "net/http_request_head.h"
#include "net/http_stream.h"
#include "net/http_text.h"
#include "net/http_url.h"

namespace qv::net {

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kDefaultConnectTimeoutMs = 10000;
// The longest single wait: time-outs and a stop request are looked at after each.
constexpr int kWaitSliceMs = 200;
// The request body goes out in pieces of this size, each one counting as progress.
constexpr std::size_t kWritePieceBytes = 16384;
constexpr std::size_t kReadBufferBytes = 16384;

int ConnectTimeoutSetting() {
  bool ok = false;
  const int value = ReadSetting("SETTING", "HTTP_CONNECT_TIMEOUT_MS", "Client.ini", "").toInt(&ok);
  return ok && value > 0 ? value : kDefaultConnectTimeoutMs;
}

long long MsSince(Clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

// The limits of one exchange, from its start: the connect phase, the whole exchange,
// the longest quiet spell once connected, and the caller's stop request.
class CExchangeClock {
 public:
  explicit CExchangeClock(const HttpRequestSpec& request)
      : start_(Clock::now()),
        connectMs_(request.connectTimeoutMs > 0 ? request.connectTimeoutMs : ConnectTimeoutSetting()),
        totalMs_(request.totalTimeoutMs),
        stallMs_(request.stallTimeoutMs > 0 ? (request.stallTimeoutMs + 999) / 1000 * 1000 : 0),
        stop_(request.stop),
        lastProgress_(start_) {}

  int ConnectMs() const { return totalMs_ > 0 ? std::min(connectMs_, totalMs_) : connectMs_; }

  // While connecting: the reason to give up, "" to go on.
  std::string ConnectOver() const {
    if (Stopped()) return kStopped;
    if (MsSince(start_) >= ConnectMs()) return "Connection timed out after " + std::to_string(MsSince(start_)) + " milliseconds";
    return std::string();
  }

  // Once connected: the reason to give up, "" to go on.
  std::string TransferOver(long long bytesReceived) const {
    if (Stopped()) return kStopped;
    if (totalMs_ > 0 && MsSince(start_) >= totalMs_) {
      return "Operation timed out after " + std::to_string(MsSince(start_)) + " milliseconds with " +
             std::to_string(bytesReceived) + " bytes received";
    }
    if (stallMs_ > 0 && MsSince(lastProgress_) >= stallMs_) {
      return "Operation too slow. Less than 1 bytes/sec transferred the last " + std::to_string(stallMs_ / 1000) +
             " seconds";
    }
    return std::string();
  }

  void Progressed() { lastProgress_ = Clock::now(); }

  // How long the next wait may last.
  int NextWaitMs() const {
    long long wait = kWaitSliceMs;
    if (totalMs_ > 0) wait = std::min<long long>(wait, totalMs_ - MsSince(start_));
    if (stallMs_ > 0) wait = std::min<long long>(wait, stallMs_ - MsSince(lastProgress_));
    return static_cast<int>(std::max<long long>(wait, 1));
  }

  static constexpr const char* kStopped = "Callback aborted";

 private:
  bool Stopped() const { return stop_ != nullptr && stop_->load(); }

  Clock::time_point start_;
  int connectMs_;
  int totalMs_;
  int stallMs_;
  const std::atomic<bool>* stop_;
  Clock::time_point lastProgress_;
};

// Sends the head and the body; "" when all went out, else why not.
std::string SendRequest(CHttpStream& stream, const std::string& head, const std::string& body, CExchangeClock& clock) {
  std::string why;
  const HttpGiveUpCheck giveUp = [&] {
    why = clock.TransferOver(0);
    return !why.empty();
  };
  const auto send = [&](const char* data, std::size_t size) {
    for (std::size_t sent = 0; sent < size; sent += kWritePieceBytes) {
      if (!stream.Write(data + sent, std::min(kWritePieceBytes, size - sent), giveUp)) return false;
      clock.Progressed();
    }
    return true;
  };
  if (send(head.data(), head.size()) && send(body.data(), body.size())) return std::string();
  return why.empty() ? "Failed sending the request" : why;
}

// Reads the reply into the parser until it ends; "" when it ended as framed (or a
// sink stopped it), else why not.
std::string ReceiveReply(CHttpStream& stream, CHttpReplyParser& parser, CExchangeClock& clock) {
  std::unique_ptr<char[]> buffer(new char[kReadBufferBytes]);
  long long received = 0;
  while (!parser.Finished()) {
    const std::string over = clock.TransferOver(received);
    if (!over.empty()) return over;
    const long n = stream.Read(buffer.get(), kReadBufferBytes, clock.NextWaitMs());
    if (n == CHttpStream::kNothingYet) continue;
    if (n == CHttpStream::kFailed) return parser.StatusSeen() ? "Failure when receiving data from the peer" : "Recv failure";
    if (n == CHttpStream::kClosed) return parser.EndOfStream() ? std::string() : parser.Error();
    clock.Progressed();
    received += n;
    if (!parser.Add(buffer.get(), static_cast<std::size_t>(n))) return parser.Stopped() ? std::string() : parser.Error();
  }
  return std::string();
}

// One exchange from the address to the end of the reply; the outcome's fields but
// the error are filled in, the error is returned.
std::string Exchange(const HttpRequestSpec& request, const HttpHeadSink& onHead, const HttpBodySink& onBody,
                     HttpOutcome& outcome) {
  HttpUrlParts url;
  std::string error;
  if (!ParseHttpUrl(request.url, url, &error)) return error;
  CExchangeClock clock(request);
  const HttpGiveUpCheck connectOver = [&] { return !(error = clock.ConnectOver()).empty(); };
  std::unique_ptr<CHttpStream> stream =
      OpenHttpStream(url, ReadConnectionSettings().caFile, clock.ConnectMs(), connectOver, &error);
  if (!stream) {
    const std::string over = clock.ConnectOver();
    return over.empty() ? error : over;
  }
  clock.Progressed();
  error = SendRequest(*stream, ComposeRequestHead(request, url), request.method == "POST" ? request.body : std::string(),
                      clock);
  if (!error.empty()) return error;

  CHttpReplyParser parser(request.acceptCompressed, onHead, onBody);
  error = ReceiveReply(*stream, parser, clock);
  outcome.answered = parser.StatusSeen();
  if (outcome.answered && error.empty() && !parser.Stopped()) parser.OfferHead();
  outcome.stoppedByCaller = parser.Stopped();
  outcome.head = parser.Head();
  return outcome.stoppedByCaller ? std::string() : error;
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
  return PerformHttp(request, HttpHeadSink(), [&body](const char* data, std::size_t size) {
    body.append(data, size);
    return true;
  });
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
