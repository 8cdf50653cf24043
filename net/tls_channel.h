#pragma once
// One TLS session over a connected TCP socket, safe to read on one thread while other
// threads write: every call into the session runs under one lock, and the socket is
// non-blocking so that no thread holds that lock while it waits for the network.
#include <openssl/ssl.h>

#include <atomic>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>

namespace qv::net {

// Asked between the waits of a handshake or a write; true gives up.
using TlsGiveUpCheck = std::function<bool()>;

class CTlsChannel {
 public:
  static constexpr long kClosed = 0;
  static constexpr long kFailed = -1;
  static constexpr long kTimedOut = -2;

  // Takes over the socket; keeps its own reference on the context.
  CTlsChannel(SSL_CTX* context, int fd);
  ~CTlsChannel();
  CTlsChannel(const CTlsChannel&) = delete;
  CTlsChannel& operator=(const CTlsChannel&) = delete;

  // Client handshake; the server's certificate must chain to a trusted root of the
  // context and be valid for `host` (a name or a dotted address).
  bool HandshakeAsClient(const std::string& host, int timeoutMs, std::string* error,
                         const TlsGiveUpCheck& giveUp = {});
  bool HandshakeAsServer(int timeoutMs, std::string* error);

  // Reads what is available (waiting up to timeoutMs, forever when negative): the byte
  // count, kClosed when the peer or Shutdown ended the session, kFailed, kTimedOut.
  long Read(char* buffer, std::size_t size, int timeoutMs = -1);

  // Writes all bytes as one TLS write; false when the session is broken or shut down,
  // or when `giveUp` (asked between waits) says so.
  bool Write(const char* data, std::size_t size, const TlsGiveUpCheck& giveUp = {});
  bool Write(const std::string& bytes) { return Write(bytes.data(), bytes.size()); }

  // Ends the session from any thread: a pending Read returns, later calls fail.
  void Shutdown();
  bool IsShutDown() const { return shutDown_.load(); }

 private:
  enum class Step { kDone, kWantRead, kWantWrite, kClosed, kFailed };
  Step Classify(int result);
  bool WaitFor(Step step, int timeoutMs);
  bool Handshake(int timeoutMs, std::string* error, const TlsGiveUpCheck& giveUp = {});

  std::mutex sessionLock_;
  SSL* ssl_ = nullptr;
  int fd_ = -1;
  std::atomic<bool> shutDown_{false};
};

// A description of the most recent OpenSSL failure of this thread (and clears the queue).
std::string LastTlsError();

}  // namespace qv::net
