// One web exchange against a scripted peer on loopback: a large form body arrives
// whole, a reply in pieces is read whole, coded replies are decoded only when asked
// for, a redirect is the answer, the reply's bound holds (also for a reply that
// inflates), a sink can stop the reply, and the limits hold: a silent server, a
// server that stalls mid-body, a TLS handshake that never comes, a caller that set no
// limit (the default stall time-out), and a stop request while connecting or waiting.
// A head that never ends, given up on, leaves nothing reading it and its memory goes
// back.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QByteArray>
#include <atomic>
#include <future>
#include <random>
#include <string>
#include <thread>

#include "net/http_exchange.h"
#include "platform/heap_release.h"
#include "support/endless_head_peer.h"
#include "support/loopback_listener.h"
#include "support/process_figures.h"
#include "support/program_folders.h"
#include "support/sanitized_build.h"

namespace {

using qv::net::HttpOutcome;
using qv::net::HttpRequestSpec;

// Takes one connection, reads the request head and its Content-Length body, sends
// `reply`, then closes, or when `hold` keeps the connection until the client ends it.
class CScriptedPeer {
 public:
  CScriptedPeer(std::string reply, bool hold, bool readRequest = true)
      : listener_(qvtest::ListenOnLoopback(1)), reply_(std::move(reply)), hold_(hold), readRequest_(readRequest) {
    thread_ = std::thread([this] { Serve(); });
  }
  ~CScriptedPeer() {
    thread_.join();
    close(listener_.fd);
  }

  std::string Url(const char* scheme = "http") const {
    return std::string(scheme) + "://127.0.0.1:" + std::to_string(listener_.port) + "/svc";
  }
  // The request as it arrived, once it has.
  std::string Request() { return request_.get_future().get(); }
  std::shared_future<void> RequestSeen() { return seen_; }

 private:
  void Serve() {
    const int fd = accept(listener_.fd, nullptr, nullptr);
    if (fd < 0) return;
    std::string request;
    if (readRequest_) request = ReadRequest(fd);
    seenPromise_.set_value();
    request_.set_value(request);
    if (!reply_.empty()) send(fd, reply_.data(), reply_.size(), MSG_NOSIGNAL);
    if (hold_) {
      char sink[4096];
      while (recv(fd, sink, sizeof(sink), 0) > 0) {
      }
    }
    close(fd);
  }

  static std::string ReadRequest(int fd) {
    std::string bytes;
    char buffer[65536];
    std::size_t headEnd = std::string::npos;
    std::size_t total = std::string::npos;
    while (total == std::string::npos || bytes.size() < total) {
      const ssize_t n = recv(fd, buffer, sizeof(buffer), 0);
      if (n <= 0) break;
      bytes.append(buffer, static_cast<std::size_t>(n));
      if (headEnd == std::string::npos && (headEnd = bytes.find("\r\n\r\n")) != std::string::npos) {
        const std::size_t at = bytes.find("Content-Length: ");
        const std::size_t length = at < headEnd ? std::stoul(bytes.substr(at + 16)) : 0;
        total = headEnd + 4 + length;
      }
    }
    return bytes;
  }

  qvtest::LoopbackListener listener_;
  std::string reply_;
  bool hold_;
  bool readRequest_;
  std::promise<std::string> request_;
  std::promise<void> seenPromise_;
  std::shared_future<void> seen_ = seenPromise_.get_future().share();
  std::thread thread_;
};

TEST(HttpExchangeTest, ALargeFormBodyGoesOutWholeAndAChunkedReplyComesBack) {
  const std::string body(3 * 1024 * 1024 + 17, 'q');
  CScriptedPeer peer("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n2\r\nde\r\n0\r\n\r\n", false);
  HttpRequestSpec request = qv::net::MakeLegacyPost(peer.Url(), body, "127.0.0.1");
  request.acceptCompressed = false;
  std::string reply;
  const HttpOutcome outcome = qv::net::PerformHttpCollect(request, reply);
  EXPECT_TRUE(outcome.Completed()) << outcome.error;
  EXPECT_EQ(outcome.head.status, 200);
  EXPECT_EQ(reply, "abcde");
  const std::string sent = peer.Request();
  EXPECT_EQ(sent.rfind("POST /svc HTTP/1.1\r\n", 0), 0u) << sent.substr(0, 200);
  EXPECT_NE(sent.find("\r\nHost: 127.0.0.1\r\n"), std::string::npos) << sent.substr(0, 400);
  EXPECT_EQ(sent.find("Expect:"), std::string::npos);
  ASSERT_GE(sent.size(), body.size());
  EXPECT_EQ(sent.substr(sent.size() - body.size()), body);
}

// A reply whose body is `body` in the "deflate" coding.
std::string DeflatedReply(const QByteArray& body, const std::string& extraHeaders = std::string()) {
  const QByteArray coded = qCompress(body).mid(4);  // the zlib stream, without Qt's length prefix
  return "HTTP/1.1 200 OK\r\nContent-Encoding: deflate\r\nContent-Length: " + std::to_string(coded.size()) + "\r\n" +
         extraHeaders + "\r\n" + coded.toStdString();
}

TEST(HttpExchangeTest, CodedRepliesAreDecodedOnlyWhenAskedFor) {
  const QByteArray text = "a compressed answer, decoded on the way in";
  for (const bool asked : {true, false}) {
    SCOPED_TRACE(asked ? "asked" : "not asked");
    CScriptedPeer peer(DeflatedReply(text), false);
    HttpRequestSpec request;
    request.url = peer.Url();
    request.acceptCompressed = asked;
    std::string body;
    const HttpOutcome outcome = qv::net::PerformHttpCollect(request, body);
    ASSERT_TRUE(outcome.Completed()) << outcome.error;
    if (asked) {
      EXPECT_EQ(body, text.toStdString());
    } else {
      EXPECT_EQ(body, qCompress(text).mid(4).toStdString());
    }
    const std::string sent = peer.Request();
    EXPECT_EQ(sent.find("Accept-Encoding: identity") != std::string::npos, !asked) << sent;
  }
}

TEST(HttpExchangeTest, ARedirectIsTheAnswerAndIsNotFollowed) {
  for (const char* scheme : {"http", "https"}) {
    SCOPED_TRACE(scheme);
    // The peer takes one connection only: a followed redirect would find nobody.
    CScriptedPeer peer("HTTP/1.1 302 Found\r\nLocation: " + std::string(scheme) +
                           "://127.0.0.1:1/elsewhere\r\nContent-Length: 0\r\n\r\n",
                       false);
    HttpRequestSpec request;
    request.url = peer.Url();
    request.totalTimeoutMs = 10000;
    std::string body;
    const HttpOutcome outcome = qv::net::PerformHttpCollect(request, body);
    EXPECT_TRUE(outcome.Completed()) << outcome.error;
    EXPECT_EQ(outcome.head.status, 302);
    EXPECT_EQ(outcome.head.headers.Find("Location"), std::string(scheme) + "://127.0.0.1:1/elsewhere");
  }
}

TEST(HttpExchangeTest, AReplyPastTheCallersBoundEndsTheExchange) {
  struct Case {
    const char* name;
    std::string reply;
    std::size_t bound;
    bool compressed;
  };
  QByteArray digits(4 * 1024 * 1024, '0');  // codes to about half its size
  std::mt19937 random(137);
  for (char& digit : digits) digit = "0123456789abcdef"[random() % 16];
  const std::vector<Case> cases = {
      {"plain", "HTTP/1.1 200 OK\r\nContent-Length: 5000\r\n\r\n" + std::string(5000, 'x'), 4096, false},
      {"chunked without end", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n" + [] {
         std::string chunks;
         for (int i = 0; i < 64; ++i) chunks += "400\r\n" + std::string(1024, 'y') + "\r\n";
         return chunks;
       }(), 16384, false},
      {"inflating", DeflatedReply(digits), 1024 * 1024, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CScriptedPeer peer(c.reply, true);
    HttpRequestSpec request;
    request.url = peer.Url();
    request.maxReplyBytes = c.bound;
    request.acceptCompressed = c.compressed;
    request.totalTimeoutMs = 20000;
    std::string body;
    const HttpOutcome outcome = qv::net::PerformHttpCollect(request, body);
    EXPECT_FALSE(outcome.Completed());
    EXPECT_TRUE(outcome.pastBound);
    EXPECT_EQ(outcome.error.rfind("Reply larger than", 0), 0u) << outcome.error;
    EXPECT_LE(body.size(), c.bound);
  }
}

TEST(HttpExchangeTest, AReplyThatInflatesByFarMoreThanTextDoesIsRefused) {
  CScriptedPeer peer(DeflatedReply(QByteArray(8 * 1024 * 1024, '\0')), true);  // a few kilobytes on the wire
  HttpRequestSpec request;
  request.url = peer.Url();
  request.acceptCompressed = true;
  request.totalTimeoutMs = 20000;
  std::string body;
  const HttpOutcome outcome = qv::net::PerformHttpCollect(request, body);
  EXPECT_FALSE(outcome.Completed());
  EXPECT_FALSE(outcome.error.empty());
  EXPECT_LT(body.size(), 8u * 1024 * 1024);
}

TEST(HttpExchangeTest, ASinkThatSaysNoStopsTheReply) {
  CScriptedPeer peer("HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n" + std::string(100000, 'z'), true);
  HttpRequestSpec request;
  request.url = peer.Url();
  std::size_t seen = 0;
  const HttpOutcome outcome = qv::net::PerformHttp(request, qv::net::HttpHeadSink(), [&seen](const char*, std::size_t size) {
    seen += size;
    return false;
  });
  EXPECT_TRUE(outcome.Completed()) << outcome.error;
  EXPECT_TRUE(outcome.stoppedByCaller);
  EXPECT_GT(seen, 0u);
  EXPECT_LT(seen, 100000u);
}

TEST(HttpExchangeTest, TheLimitsEndAnExchangeThatWouldHang) {
  struct Case {
    const char* name;
    std::string reply;   // what the peer sends before it goes quiet
    bool readRequest;    // false: the peer takes the connection and never reads
    const char* scheme;
    int connectMs, totalMs, stallMs;
    bool answered;
    const char* error;   // the start of the outcome's error
  };
  const std::vector<Case> cases = {
      {"silent server", "", true, "http", 0, 600, 0, false, "Operation timed out"},
      {"stalled body", "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\npart", true, "http", 0, 0, 900, true,
       "Operation too slow"},
      {"no handshake", "", false, "https", 600, 0, 0, false, "Connection timed out"},
      // A caller that set no limit of its own: the default stall time-out (shortened).
      {"silent server, no limit set", "", true, "http", 0, 0, 0, false, "Operation too slow"},
      {"stalled body, no limit set", "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\npart", true, "http", 0, 0, 0,
       true, "Operation too slow"},
  };
  qvtest::ProgramFolders folders;
  folders.Installed("Client.ini", "SETTING", "HTTP_STALL_TIMEOUT_MS", "700");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CScriptedPeer peer(c.reply, true, c.readRequest);
    HttpRequestSpec request;
    request.url = peer.Url(c.scheme);
    request.connectTimeoutMs = c.connectMs;
    request.totalTimeoutMs = c.totalMs;
    request.stallTimeoutMs = c.stallMs;
    std::string body;
    const HttpOutcome outcome = qv::net::PerformHttpCollect(request, body);
    EXPECT_EQ(outcome.answered, c.answered);
    EXPECT_EQ(outcome.error.rfind(c.error, 0), 0u) << outcome.error;
    EXPECT_FALSE(outcome.Completed());
    EXPECT_EQ(body, c.answered ? "part" : "");
  }
}

TEST(HttpExchangeTest, AStopRequestEndsTheExchangeWhileItConnectsOrWaits) {
  for (const char* scheme : {"https", "http"}) {
    SCOPED_TRACE(scheme);
    const bool secure = std::string(scheme) == "https";
    CScriptedPeer peer("", true, !secure);
    std::atomic<bool> stop{false};
    HttpRequestSpec request;
    request.url = peer.Url(scheme);
    request.connectTimeoutMs = 60000;
    request.stop = &stop;
    std::string body;
    auto exchange = std::async(std::launch::async, [&] { return qv::net::PerformHttpCollect(request, body); });
    peer.RequestSeen().wait();  // connected (and for http the request was read)
    stop = true;
    const HttpOutcome outcome = exchange.get();
    EXPECT_FALSE(outcome.Completed());
    EXPECT_FALSE(outcome.error.empty());
  }
}

// The toolkit reads a head a byte a call and, while the server keeps sending one that
// never ends, never hears of the abort: the exchange ends the connection itself, so
// the call comes back, the thread that read the head ends and the head's memory goes.
TEST(HttpExchangeTest, AHeadThatNeverEndsLeavesNothingBehindOnceGivenUp) {
  qv::SetUpHeapForFewThreads();  // as the client's heap is
  {  // the toolkit's first use costs memory of its own
    CScriptedPeer warm("HTTP/1.1 204 No Content\r\n\r\n", false);
    HttpRequestSpec request;
    request.url = warm.Url();
    std::string body;
    ASSERT_TRUE(qv::net::PerformHttpCollect(request, body).Completed());
  }
  ASSERT_TRUE(qvtest::NoHttpReaderThreadLeft());
  const long long before = qvtest::ResidentBytes();
  qvtest::EndlessHeadPeer peer;
  std::atomic<bool> stop{false};
  std::atomic<long long> holding{0};
  // Given up on once the head is well under way (the kernel's buffers hold a few
  // megabytes of what was sent, the rest the toolkit holds). The sanitizer's build
  // reads far slower and its resident size tells nothing: a shorter head does there.
  const long long flood = (qvtest::kSanitizedBuild ? 2 : 16) * 1024 * 1024;
  std::thread giveUp([&] {
    peer.WaitUntilSent(flood);
    holding = qvtest::ResidentBytes();
    stop = true;
  });
  HttpRequestSpec request;
  request.url = peer.Url();
  request.stop = &stop;
  std::string body;
  const HttpOutcome outcome = qv::net::PerformHttpCollect(request, body);
  giveUp.join();
  EXPECT_FALSE(outcome.answered);
  EXPECT_EQ(outcome.error, "Callback aborted");
  // Back with nothing left reading: the reader thread is gone and it was this side
  // that ended the connection, while the server still had more to send.
  EXPECT_TRUE(qvtest::NoHttpReaderThreadLeft());
  EXPECT_TRUE(peer.WaitForClientsEnd());
  if (qvtest::kSanitizedBuild) return;  // its allocator keeps freed blocks aside
  const long long after = qvtest::ResidentBytes();
  EXPECT_GT(holding - before, 4 * 1024 * 1024) << "the toolkit held the head";
  EXPECT_LT(after - before, (holding - before) / 4) << "and let it go";
}

}  // namespace
