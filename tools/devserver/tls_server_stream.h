#pragma once
// The server side of one TLS connection of the HTTPS service, on a blocking socket
// that stays the caller's. It ends with a proper close_notify, so that a client
// reading a reply "until the connection ends" sees a clean end.
#include <openssl/ssl.h>

#include "tools/devserver/http_wire.h"

namespace devserver {

class CServerTlsStream : public IByteStream {
 public:
  CServerTlsStream(SSL_CTX* context, int fd);
  ~CServerTlsStream() override;
  CServerTlsStream(const CServerTlsStream&) = delete;
  CServerTlsStream& operator=(const CServerTlsStream&) = delete;

  bool Accept(int timeoutMs);
  long Read(char* buffer, std::size_t size, int timeoutMs) override;
  bool Write(const char* data, std::size_t size) override;

 private:
  SSL* ssl_ = nullptr;
  int fd_ = -1;
  bool established_ = false;
};

}  // namespace devserver
