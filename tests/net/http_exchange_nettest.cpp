// One web exchange against a scripted peer on loopback: a large form body arrives
// whole, a reply in pieces is read whole, and the limits hold: a silent server, a
// server that stalls mid-body, a TLS handshake that never comes, and a stop request
// while connecting or waiting.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <future>
#include <string>
#include <thread>

#include "net/http_exchange.h"
#include "support/loopback_listener.h"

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
  EXPECT_EQ(sent.rfind("POST /svc HTTP/1.1\r\nHost: 127.0.0.1\r\n", 0), 0u) << sent.substr(0, 200);
  EXPECT_EQ(sent.find("Expect:"), std::string::npos);
  ASSERT_GE(sent.size(), body.size());
  EXPECT_EQ(sent.substr(sent.size() - body.size()), body);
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
  };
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

}  // namespace
