#pragma once
// The server side of one TLS connection of the HTTPS service, on a socket that stays
// the caller's. The socket is made non-blocking so that every wait is bounded as the
// caller asks, however a peer spreads its bytes (a handshake or a record one byte at a
// time). It ends with a proper close_notify, so that a client reading a reply "until
// the connection ends" sees a clean end.
#include <openssl/ssl.h>

#include "tools/devserver/http_wire.h"

namespace devserver {

class CServerTlsStream : public IByteStream {
 public:
  CServerTlsStream(SSL_CTX* context, int fd);
  ~CServerTlsStream() override;
  CServerTlsStream(const CServerTlsStream&) = delete;
  CServerTlsStream& operator=(const CServerTlsStream&) = delete;

  // The whole handshake within timeoutMs.
  bool Accept(int timeoutMs);
  long Read(char* buffer, std::size_t size, int timeoutMs) override;
  bool Write(const char* data, std::size_t size) override;

 private:
  // Waits until the call that gave `result` may be repeated; false past `timeoutMs`.
  bool WaitToRetry(int result, int timeoutMs);

  SSL* ssl_ = nullptr;
  int fd_ = -1;
  bool established_ = false;
};

}  // namespace devserver
