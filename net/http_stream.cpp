#include "net/http_stream.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

#include "net/tcp_connect.h"
#include "net/tls_channel.h"
#include "net/tls_client_context.h"

namespace qv::net {

namespace {

constexpr int kLookupSliceMs = 50;

class CPlainStream : public CHttpStream {
 public:
  explicit CPlainStream(int fd) : fd_(fd) {}
  ~CPlainStream() override { CloseSocket(fd_); }

  long Read(char* buffer, std::size_t size, int waitMs) override {
    pollfd p{fd_, POLLIN, 0};
    const int ready = poll(&p, 1, waitMs);
    if (ready == 0 || (ready < 0 && errno == EINTR)) return kNothingYet;
    if (ready < 0) return kFailed;
    const ssize_t n = recv(fd_, buffer, size, 0);
    if (n > 0) return static_cast<long>(n);
    if (n == 0) return kClosed;
    return errno == EAGAIN || errno == EINTR ? kNothingYet : kFailed;
  }

  bool Write(const char* data, std::size_t size, const HttpGiveUpCheck& giveUp) override {
    std::size_t sent = 0;
    while (sent < size) {
      const ssize_t n = send(fd_, data + sent, size - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
      if (n > 0) {
        sent += static_cast<std::size_t>(n);
        continue;
      }
      if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) return false;
      pollfd p{fd_, POLLOUT, 0};
      if (poll(&p, 1, kWaitSliceMs) < 0 && errno != EINTR) return false;
      if (giveUp && giveUp()) return false;
    }
    return true;
  }

 private:
  static constexpr int kWaitSliceMs = 200;
  int fd_;
};

class CTlsStream : public CHttpStream {
 public:
  explicit CTlsStream(std::unique_ptr<CTlsChannel> channel) : channel_(std::move(channel)) {}

  long Read(char* buffer, std::size_t size, int waitMs) override {
    const long n = channel_->Read(buffer, size, waitMs);
    if (n > 0) return n;
    if (n == CTlsChannel::kTimedOut) return kNothingYet;
    return n == CTlsChannel::kClosed ? kClosed : kFailed;
  }

  bool Write(const char* data, std::size_t size, const HttpGiveUpCheck& giveUp) override {
    return channel_->Write(data, size, giveUp);
  }

 private:
  std::unique_ptr<CTlsChannel> channel_;
};

std::string ConnectFailure(const HttpUrlParts& url, int error) {
  return "Failed to connect to " + url.host + " port " + std::to_string(url.port) + ": " + std::strerror(error);
}

// The name lookup runs on a thread of its own so that a time-out or a stop request
// is not held up by a slow resolver; a lookup given up finishes there unobserved.
struct CLookup {
  std::mutex lock;
  std::condition_variable done;
  bool finished = false;
  int result = EAI_FAIL;
  addrinfo* list = nullptr;
  ~CLookup() {
    if (list != nullptr) freeaddrinfo(list);
  }
};

std::shared_ptr<CLookup> LookUp(const HttpUrlParts& url, const HttpGiveUpCheck& giveUp) {
  auto lookup = std::make_shared<CLookup>();
  std::thread([lookup, host = url.host, service = std::to_string(url.port)] {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* list = nullptr;
    const int result = getaddrinfo(host.c_str(), service.c_str(), &hints, &list);
    std::lock_guard<std::mutex> hold(lookup->lock);
    lookup->result = result;
    lookup->list = list;
    lookup->finished = true;
    lookup->done.notify_all();
  }).detach();
  std::unique_lock<std::mutex> hold(lookup->lock);
  while (!lookup->done.wait_for(hold, std::chrono::milliseconds(kLookupSliceMs), [&] { return lookup->finished; })) {
    if (giveUp && giveUp()) return nullptr;
  }
  return lookup;
}

// The addresses in the order the lookup gives them, each tried until one answers.
int ConnectToHost(const HttpUrlParts& url, const HttpGiveUpCheck& giveUp, std::string* error) {
  const std::shared_ptr<CLookup> lookup = LookUp(url, giveUp);
  if (!lookup) return -1;  // the caller says why it gave up
  if (lookup->result != 0 || lookup->list == nullptr) {
    if (error) *error = "Could not resolve host: " + url.host;
    return -1;
  }
  int fd = -1;
  int failure = ECONNREFUSED;
  for (const addrinfo* entry = lookup->list; entry != nullptr && fd < 0; entry = entry->ai_next) {
    fd = ConnectTcpTo(entry->ai_addr, entry->ai_addrlen, giveUp, &failure);
    if (fd < 0 && giveUp && giveUp()) break;
  }
  if (fd < 0 && error) *error = ConnectFailure(url, failure);
  return fd;
}

std::unique_ptr<CHttpStream> OpenTls(int fd, const HttpUrlParts& url, const std::string& caFile, int handshakeMs,
                                     const HttpGiveUpCheck& giveUp, std::string* error) {
  std::string failure;
  SSL_CTX* context = NewVerifyingClientContext(caFile, &failure);
  if (context == nullptr) {
    CloseSocket(fd);
    if (error) *error = failure;
    return nullptr;
  }
  // A server that ends a reply by closing without a TLS close notice still ended
  // it; a reply cut short shows in its own framing.
  SSL_CTX_set_options(context, SSL_OP_IGNORE_UNEXPECTED_EOF);
  auto channel = std::make_unique<CTlsChannel>(context, fd);
  SSL_CTX_free(context);  // the channel keeps its own reference
  if (!channel->HandshakeAsClient(url.host, handshakeMs, &failure, giveUp)) {
    if (error) *error = "TLS connect error with " + url.host + ": " + failure;
    return nullptr;
  }
  return std::make_unique<CTlsStream>(std::move(channel));
}

}  // namespace

std::unique_ptr<CHttpStream> OpenHttpStream(const HttpUrlParts& url, const std::string& caFile, int handshakeMs,
                                            const HttpGiveUpCheck& giveUp, std::string* error) {
  const int fd = ConnectToHost(url, giveUp, error);
  if (fd < 0) return nullptr;
  if (!url.secure) {
    // Non-blocking from here: reads and writes wait in poll, never in the call.
    const int flags = fcntl(fd, F_GETFL, 0);
    if (flags >= 0) fcntl(fd, F_SETFL, flags | O_NONBLOCK);
    return std::make_unique<CPlainStream>(fd);
  }
  return OpenTls(fd, url, caFile, handshakeMs, giveUp, error);
}

}  // namespace qv::net
