/*
 * Runs a TCP listener on its own thread that accepts connections and closes them without reading.
 * Start binds the socket and launches Serve; Stop, also run by the destructor, ends the thread and
 * then releases the socket.
 */
#include "tools/devserver/probe_listener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>

namespace devserver {

CProbeListener::~CProbeListener() { Stop(); }

bool CProbeListener::Start(const std::string& host, int port, std::string* error) {
  fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd_ < 0) {
    *error = "cannot make the probe socket";
    return false;
  }
  const int on = 1;
  ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  if (::inet_pton(AF_INET, host.c_str(), &address.sin_addr) != 1 ||
      ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd_, 16) != 0) {
    *error = "cannot listen for probes on " + host + ":" + std::to_string(port);
    ::close(fd_);
    fd_ = -1;
    return false;
  }
  // With port 0 the kernel picks a free port, so the real number is read back for Port() and the
  // printed line.
  socklen_t length = sizeof address;
  ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
  port_ = ntohs(address.sin_port);
  printf("probe listening on %s:%d\n", host.c_str(), port_);
  fflush(stdout);
  thread_ = std::thread([this] { Serve(); });
  return true;
}

void CProbeListener::Serve() {
  while (!stopping_.load()) {
    pollfd waiting{fd_, POLLIN, 0};
    // The 100 ms timeout bounds how long Stop waits for the loop to see the flag.
    if (::poll(&waiting, 1, 100) <= 0) continue;
    const int peer = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (peer >= 0) ::close(peer);
  }
}

void CProbeListener::Stop() {
  stopping_.store(true);
  // Join before closing, since Serve still uses fd_. A second Stop finds nothing to join or close.
  if (thread_.joinable()) thread_.join();
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

}  // namespace devserver
