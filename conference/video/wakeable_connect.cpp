#include "conference/video/wakeable_connect.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

int ConnectUnlessStopped(const CString& host, int port, const CWorkerWakePipe& wake, const std::atomic<bool>& stop) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  if (port <= 0 || port > 65535 || inet_pton(AF_INET, host.toUtf8().constData(), &address.sin_addr) != 1) return -1;
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return -1;
  if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 && errno != EINPROGRESS) {
    close(fd);
    return -1;
  }
  pollfd waits[2] = {{fd, POLLOUT, 0}, {wake.ReadEnd(), POLLIN, 0}};
  int error = 0;
  socklen_t length = sizeof(error);
  if (poll(waits, 2, -1) <= 0 || stop.load() || (waits[0].revents & POLLOUT) == 0 ||
      getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0 || error != 0) {
    close(fd);
    return -1;
  }
  return fd;
}
