#pragma once
// A listening TCP socket on 127.0.0.1 at a port the system picks, for tests and
// benchmarks that play the peer themselves. Header-only, so that the benchmarks,
// which do not link the test support, share it.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace qvtest {

struct LoopbackListener {
  int fd = -1;  // -1 when no socket could be made
  int port = 0;
};

inline sockaddr_in LoopbackAddress(int port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<uint16_t>(port));
  return address;
}

// Listens with the given backlog (as listen() takes it). The caller closes fd.
inline LoopbackListener ListenOnLoopback(int backlog) {
  LoopbackListener listener;
  listener.fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address = LoopbackAddress(0);
  socklen_t length = sizeof(address);
  if (listener.fd < 0 || bind(listener.fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
      listen(listener.fd, backlog) != 0 ||
      getsockname(listener.fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    if (listener.fd >= 0) close(listener.fd);
    return LoopbackListener{};
  }
  listener.port = ntohs(address.sin_port);
  return listener;
}

}  // namespace qvtest
