#pragma once
// A write to a connection the peer has reset raises SIGPIPE, which ends the process
// unless the signal is handled. TLS writes go through the session's plain socket, so
// every TLS call that may write runs under this guard: the signal is blocked for the
// calling thread and a SIGPIPE the call raised is taken off again, so that the write
// only fails (EPIPE) and the connection's usual loss handling follows. The process's
// own signal settings stay as they are.
#include <csignal>

namespace qv::net {

class CBrokenPipeGuard {
 public:
  CBrokenPipeGuard();
  ~CBrokenPipeGuard();
  CBrokenPipeGuard(const CBrokenPipeGuard&) = delete;
  CBrokenPipeGuard& operator=(const CBrokenPipeGuard&) = delete;

 private:
  sigset_t previousMask_{};
  bool pendingBefore_ = false;
};

}  // namespace qv::net
