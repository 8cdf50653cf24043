/*
 * Runs one OpenSSL session over a non-blocking socket so that reading and writing threads can
 * share it. Handshake, Read and Write follow one pattern: try the OpenSSL call under sessionLock_,
 * let Classify sort the result, release the lock, then poll through WaitFor and try again. A
 * handshake method must run first, as it sets the client or server role. Shutdown sets a flag that
 * these loops check and stops the socket's traffic, while the descriptor stays open until the
 * destructor.
 */
#include "net/tls_channel.h"

#include "net/broken_pipe_guard.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <openssl/err.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

namespace qv::net {

namespace {

// Waits are cut into slices so that a Shutdown from another thread is seen promptly
// even where the system does not wake a poll on a shut-down socket.
constexpr int kWaitSliceMs = 200;

bool IsDottedAddress(const std::string& host) {
  in_addr unused{};
  return inet_pton(AF_INET, host.c_str(), &unused) == 1;
}

int RemainingMs(std::chrono::steady_clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
      deadline - std::chrono::steady_clock::now());
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

}  // namespace

// Drains this thread's whole OpenSSL error queue, oldest first, joined by "; "; the text is empty
// when nothing was queued.
std::string LastTlsError() {
  std::string text;
  while (const unsigned long code = ERR_get_error()) {
    char buffer[256];
    ERR_error_string_n(code, buffer, sizeof(buffer));
    if (!text.empty()) text += "; ";
    text += buffer;
  }
  return text;
}

CTlsChannel::CTlsChannel(SSL_CTX* context, int fd) : fd_(fd) {
  const int flags = fcntl(fd_, F_GETFL, 0);
  if (flags >= 0) fcntl(fd_, F_SETFL, flags | O_NONBLOCK);
  ssl_ = SSL_new(context);
  if (ssl_ != nullptr) {
    SSL_set_fd(ssl_, fd_);
    // A retried write may then come from a different buffer address, though the bytes must be the
    // same.
    SSL_set_mode(ssl_, SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
  }
}

CTlsChannel::~CTlsChannel() {
  // SSL_set_fd does not make the session own the descriptor, so it is closed separately, after the
  // session that uses it is gone.
  if (ssl_ != nullptr) SSL_free(ssl_);
  if (fd_ >= 0) close(fd_);
}

// Must run straight after the OpenSSL call, on the same thread and under the same lock, because
// SSL_get_error also reads the thread's error queue and a later call may change errno.
CTlsChannel::Step CTlsChannel::Classify(int result) {
  if (result > 0) return Step::kDone;
  switch (SSL_get_error(ssl_, result)) {
    case SSL_ERROR_WANT_READ: return Step::kWantRead;
    case SSL_ERROR_WANT_WRITE: return Step::kWantWrite;
    case SSL_ERROR_ZERO_RETURN: return Step::kClosed;
    case SSL_ERROR_SYSCALL: return errno == 0 ? Step::kClosed : Step::kFailed;
    default: return Step::kFailed;
  }
}

// True means "try again", not "ready": a slice that runs out or a signal also gives true. With 500
// ms left it waits at most 200 ms, with 50 ms left at most 50, and a negative limit uses 200 ms
// slices.
bool CTlsChannel::WaitFor(Step step, int timeoutMs) {
  if (shutDown_.load()) return false;
  pollfd p{fd_, static_cast<short>(step == Step::kWantWrite ? POLLOUT : POLLIN), 0};
  const int slice = (timeoutMs < 0 || timeoutMs > kWaitSliceMs) ? kWaitSliceMs : timeoutMs;
  const int ready = poll(&p, 1, slice);
  return ready >= 0 || errno == EINTR;
}

bool CTlsChannel::Handshake(int timeoutMs, std::string* error, const TlsGiveUpCheck& giveUp) {
  if (ssl_ == nullptr) {
    if (error) *error = "cannot create the TLS session: " + LastTlsError();
    return false;
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    Step step;
    long verifyResult;
    std::string failure;
    {
      std::lock_guard<std::mutex> hold(sessionLock_);
      // An old entry in this thread's error queue could make SSL_get_error report a failure for a
      // call that merely has to wait.
      ERR_clear_error();
      const CBrokenPipeGuard noSignal;
      step = Classify(SSL_do_handshake(ssl_));
      verifyResult = SSL_get_verify_result(ssl_);
      if (step == Step::kFailed || step == Step::kClosed) failure = LastTlsError();
    }
    if (step == Step::kDone) return true;
    if (step == Step::kFailed || step == Step::kClosed) {
      if (error) {
        *error = failure.empty() ? "the peer ended the handshake" : failure;
        if (verifyResult != X509_V_OK) {
          *error += std::string(" (certificate: ") + X509_verify_cert_error_string(verifyResult) + ")";
        }
      }
      return false;
    }
    const int left = RemainingMs(deadline);
    // A give-up also reads as a time-out in the error text; only Shutdown has a text of its own.
    if (left == 0 || !WaitFor(step, left) || (giveUp && giveUp())) {
      if (error) *error = shutDown_.load() ? "the connection was closed" : "the handshake timed out";
      return false;
    }
  }
}

bool CTlsChannel::HandshakeAsClient(const std::string& host, int timeoutMs, std::string* error,
                                    const TlsGiveUpCheck& giveUp) {
  if (ssl_ != nullptr) {
    SSL_set_connect_state(ssl_);
    SSL_set_verify(ssl_, SSL_VERIFY_PEER, nullptr);
    X509_VERIFY_PARAM* param = SSL_get0_param(ssl_);
    X509_VERIFY_PARAM_set_hostflags(param, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
    bool hostSet;
    // An IP address is matched against the certificate's address entries and sends no server name,
    // since SNI carries host names only.
    if (IsDottedAddress(host)) {
      hostSet = X509_VERIFY_PARAM_set1_ip_asc(param, host.c_str()) == 1;
    } else {
      hostSet = SSL_set1_host(ssl_, host.c_str()) == 1;
      SSL_set_tlsext_host_name(ssl_, host.c_str());
    }
    if (!hostSet) {
      if (error) *error = "cannot check the server certificate against host " + host;
      return false;
    }
  }
  return Handshake(timeoutMs, error, giveUp);
}

bool CTlsChannel::HandshakeAsServer(int timeoutMs, std::string* error) {
  if (ssl_ != nullptr) SSL_set_accept_state(ssl_);
  return Handshake(timeoutMs, error);
}

long CTlsChannel::Read(char* buffer, std::size_t size, int timeoutMs) {
  if (ssl_ == nullptr) return kFailed;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs < 0 ? 0 : timeoutMs);
  for (;;) {
    if (shutDown_.load()) return kClosed;
    Step step;
    int result;
    {
      std::lock_guard<std::mutex> hold(sessionLock_);
      ERR_clear_error();
      const CBrokenPipeGuard noSignal;  // a read may answer the peer
      // The read comes before any poll because decrypted bytes may already sit inside the session,
      // where the socket would not show them. It also lets a limit of 0 return data that is at
      // hand.
      result = SSL_read(ssl_, buffer, static_cast<int>(size));
      step = Classify(result);
    }
    if (step == Step::kDone) return result;
    if (step == Step::kClosed) return kClosed;
    if (step == Step::kFailed) return shutDown_.load() ? kClosed : kFailed;
    int wait = -1;
    if (timeoutMs >= 0) {
      wait = RemainingMs(deadline);
      if (wait == 0) return kTimedOut;
    }
    if (!WaitFor(step, wait)) return shutDown_.load() ? kClosed : kFailed;
  }
}

bool CTlsChannel::Write(const char* data, std::size_t size, const TlsGiveUpCheck& giveUp) {
  if (ssl_ == nullptr) return false;
  if (size == 0) return true;
  for (;;) {
    if (shutDown_.load()) return false;
    Step step;
    {
      std::lock_guard<std::mutex> hold(sessionLock_);
      ERR_clear_error();
      const CBrokenPipeGuard noSignal;
      step = Classify(SSL_write(ssl_, data, static_cast<int>(size)));
    }
    // Partial writes are not enabled on the session, so success means that all bytes were taken.
    if (step == Step::kDone) return true;
    if (step == Step::kClosed || step == Step::kFailed) return false;
    if (!WaitFor(step, -1) || (giveUp && giveUp())) return false;
  }
}

void CTlsChannel::Shutdown() {
  if (shutDown_.exchange(true)) return;
  // Closing the descriptor here could let the system reuse its number while another thread still
  // polls it.
  if (fd_ >= 0) ::shutdown(fd_, SHUT_RDWR);
}

}  // namespace qv::net
