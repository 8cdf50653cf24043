#pragma once
// The connection of one web exchange: a TCP connection to the first address of the
// host's name lookup that answers (IPv4 or IPv6), in TLS for https with the server's
// certificate checked against the system roots plus the configured CA file and
// against the host name. Reads and writes wait in short slices and ask the caller
// between them whether to go on, so that time-outs and a stop request are seen.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "net/http_url.h"

namespace qv::net {

// Asked between waits; true gives up.
using HttpGiveUpCheck = std::function<bool()>;

class CHttpStream {
 public:
  static constexpr long kClosed = 0;
  static constexpr long kFailed = -1;
  static constexpr long kNothingYet = -2;

  virtual ~CHttpStream() = default;
  // Bytes read, kClosed at the end of the connection, kFailed, or kNothingYet when
  // nothing came within waitMs.
  virtual long Read(char* buffer, std::size_t size, int waitMs) = 0;
  // Sends every byte; false when the connection failed or `giveUp` said so.
  virtual bool Write(const char* data, std::size_t size, const HttpGiveUpCheck& giveUp) = 0;
};

// Connects (and shakes hands for https) before `giveUp` says so; null with `error`
// set when that fails. `handshakeMs` bounds the TLS handshake.
std::unique_ptr<CHttpStream> OpenHttpStream(const HttpUrlParts& url, const std::string& caFile, int handshakeMs,
                                            const HttpGiveUpCheck& giveUp, std::string* error);

}  // namespace qv::net
