#include "tools/devserver/tls_server_stream.h"

#include <fcntl.h>
#include <poll.h>

#include <algorithm>
#include <chrono>

namespace devserver {

namespace {

using Clock = std::chrono::steady_clock;

// How long a write waits for the peer to take more bytes.
constexpr int kWriteTimeoutMs = 10000;

int MillisecondsLeft(Clock::time_point end) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

}  // namespace

CServerTlsStream::CServerTlsStream(SSL_CTX* context, int fd) : fd_(fd) {
  const int flags = fcntl(fd_, F_GETFL, 0);
  if (flags >= 0) fcntl(fd_, F_SETFL, flags | O_NONBLOCK);
  ssl_ = SSL_new(context);
  if (ssl_ != nullptr) {
    SSL_set_fd(ssl_, fd_);
    SSL_set_mode(ssl_, SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
  }
}

CServerTlsStream::~CServerTlsStream() {
  if (ssl_ == nullptr) return;
  if (established_) SSL_shutdown(ssl_);
  SSL_free(ssl_);
}

bool CServerTlsStream::WaitToRetry(int result, int timeoutMs) {
  const int reason = SSL_get_error(ssl_, result);
  if (reason != SSL_ERROR_WANT_READ && reason != SSL_ERROR_WANT_WRITE) return false;
  if (timeoutMs <= 0) return false;
  pollfd wait{fd_, static_cast<short>(reason == SSL_ERROR_WANT_READ ? POLLIN : POLLOUT), 0};
  return poll(&wait, 1, timeoutMs) > 0;
}

bool CServerTlsStream::Accept(int timeoutMs) {
  if (ssl_ == nullptr) return false;
  const Clock::time_point end = Clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    const int result = SSL_accept(ssl_);
    if (result == 1) {
      established_ = true;
      return true;
    }
    if (!WaitToRetry(result, MillisecondsLeft(end))) return false;
  }
}

long CServerTlsStream::Read(char* buffer, std::size_t size, int timeoutMs) {
  if (!established_) return -1;
  const Clock::time_point end = Clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    const int got = SSL_read(ssl_, buffer, static_cast<int>(size));
    if (got > 0) return got;
    if (SSL_get_error(ssl_, got) == SSL_ERROR_ZERO_RETURN) return 0;
    if (!WaitToRetry(got, MillisecondsLeft(end))) return -1;
  }
}

bool CServerTlsStream::Write(const char* data, std::size_t size) {
  while (established_ && size > 0) {
    const int sent = SSL_write(ssl_, data, static_cast<int>(std::min<std::size_t>(size, 1 << 20)));
    if (sent <= 0) {
      if (!WaitToRetry(sent, kWriteTimeoutMs)) return false;
      continue;
    }
    data += sent;
    size -= static_cast<std::size_t>(sent);
  }
  return established_;
}

}  // namespace devserver
