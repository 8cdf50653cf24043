#include "tools/devserver/tls_server_stream.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>

namespace devserver {

CServerTlsStream::CServerTlsStream(SSL_CTX* context, int fd) : fd_(fd) {
  ssl_ = SSL_new(context);
  if (ssl_ != nullptr) SSL_set_fd(ssl_, fd_);
}

CServerTlsStream::~CServerTlsStream() {
  if (ssl_ == nullptr) return;
  if (established_) SSL_shutdown(ssl_);
  SSL_free(ssl_);
}

bool CServerTlsStream::Accept(int timeoutMs) {
  if (ssl_ == nullptr) return false;
  timeval limit{timeoutMs / 1000, (timeoutMs % 1000) * 1000};
  setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof(limit));
  setsockopt(fd_, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof(limit));
  established_ = SSL_accept(ssl_) == 1;
  return established_;
}

long CServerTlsStream::Read(char* buffer, std::size_t size, int timeoutMs) {
  if (!established_) return -1;
  if (SSL_pending(ssl_) == 0) {
    pollfd wait{fd_, POLLIN, 0};
    if (poll(&wait, 1, timeoutMs) <= 0) return -1;
  }
  const int got = SSL_read(ssl_, buffer, static_cast<int>(size));
  if (got > 0) return got;
  return SSL_get_error(ssl_, got) == SSL_ERROR_ZERO_RETURN ? 0 : -1;
}

bool CServerTlsStream::Write(const char* data, std::size_t size) {
  while (established_ && size > 0) {
    const int sent = SSL_write(ssl_, data, static_cast<int>(std::min<std::size_t>(size, 1 << 20)));
    if (sent <= 0) return false;
    data += sent;
    size -= static_cast<std::size_t>(sent);
  }
  return established_;
}

}  // namespace devserver
