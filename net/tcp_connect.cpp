/*
 * Opens TCP connections whose wait a caller's check can cut short. ConnectTcp builds an IPv4
 * target for ConnectTcpTo, which connects in non-blocking mode, polls in short slices, and hands
 * back a blocking descriptor that the caller must close. Connect failures are reported as errno
 * values, while the name lookup reports getaddrinfo codes.
 */
#include "net/tcp_connect.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

#include "net/exchange_connection.h"

namespace qv::net {

namespace {

constexpr int kConnectSliceMs = 50;

bool SetBlocking(int fd, bool blocking) {
  const int flags = fcntl(fd, F_GETFL, 0);
  if (flags < 0) return false;
  return fcntl(fd, F_SETFL, blocking ? (flags & ~O_NONBLOCK) : (flags | O_NONBLOCK)) == 0;
}

// A finished connect wakes the poll whether it succeeded or failed, so SO_ERROR has to tell which;
// 0 means connected.
int PendingConnectError(int fd) {
  int soError = 0;
  socklen_t length = sizeof(soError);
  if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &soError, &length) != 0) return errno;
  return soError;
}

// Waits for a non-blocking connect to finish; 0 on success, else the error.
int WaitForConnect(int fd, const ConnectCancelCheck& cancel) {
  for (;;) {
    pollfd p{fd, POLLOUT, 0};
    const int ready = poll(&p, 1, kConnectSliceMs);
    if (ready > 0) return PendingConnectError(fd);
    if (ready < 0 && errno != EINTR) return errno;
    // A cancel and a time limit both end as ETIMEDOUT. The check runs only between slices, so a
    // 120 ms limit is noticed at about 150 ms, after the third slice.
    if (cancel && cancel()) return ETIMEDOUT;
  }
}

}  // namespace

bool ResolveLastIPv4(const std::string& host, in_addr* address, int* error) {
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* list = nullptr;
  const int result = getaddrinfo(host.c_str(), nullptr, &hints, &list);
  if (result != 0 || list == nullptr) {
    if (error) *error = result;
    return false;
  }
  const addrinfo* last = list;
  while (last->ai_next != nullptr) last = last->ai_next;
  *address = reinterpret_cast<const sockaddr_in*>(last->ai_addr)->sin_addr;
  // The address had to be copied out first, because it lives in the list released here.
  freeaddrinfo(list);
  if (error) *error = 0;
  return true;
}

int ConnectTcp(const in_addr& address, int port, const ConnectCancelCheck& cancel, int* error) {
  sockaddr_in target{};
  target.sin_family = AF_INET;
  target.sin_port = htons(static_cast<uint16_t>(port));
  target.sin_addr = address;
  return ConnectTcpTo(reinterpret_cast<const sockaddr*>(&target), sizeof(target), cancel, error);
}

int ConnectTcpTo(const sockaddr* address, socklen_t length, const ConnectCancelCheck& cancel, int* error) {
  const int fd = socket(address->sa_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    if (error) *error = errno;
    return -1;
  }
  NoteOwnSocket(fd);
  int failure = 0;
  if (!SetBlocking(fd, false)) {
    failure = errno;
  } else if (connect(fd, address, length) != 0) {
    failure = (errno == EINPROGRESS) ? WaitForConnect(fd, cancel) : errno;
  }
  if (failure == 0 && !SetBlocking(fd, true)) failure = errno;
  if (failure != 0) {
    close(fd);
    if (error) *error = failure;
    return -1;
  }
  if (error) *error = 0;
  return fd;
}

ConnectCancelCheck CancelAfter(int timeoutMs, const std::atomic<bool>* abort) {
  // The clock starts here, not at the connect. The returned check copies the pointer, not the
  // flag, so abort must outlive it.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  return [=] {
    if (abort != nullptr && abort->load()) return true;
    return timeoutMs > 0 && std::chrono::steady_clock::now() >= deadline;
  };
}

bool SendAll(int fd, const char* data, size_t size) {
  size_t sent = 0;
  while (sent < size) {
    // One send may take only part of the data: if it accepts 3,000 of 5,000 bytes, the next round
    // sends 2,000 from offset 3,000.
    const ssize_t n = send(fd, data + sent, size - sent, MSG_NOSIGNAL);
    if (n <= 0) return false;
    sent += static_cast<size_t>(n);
  }
  return true;
}

void CloseSocket(int fd) {
  if (fd >= 0) close(fd);
}

}  // namespace qv::net
