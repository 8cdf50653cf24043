#include "tools/devserver/accept_loop.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "net/tcp_connect.h"
#include "tools/devserver/connection_guard.h"

namespace devserver {

CAcceptLoop::~CAcceptLoop() { Stop(); }

bool CAcceptLoop::Start(const std::string& host, int port, Handler handler, std::string* error) {
  in_addr address{};
  int lookupError = 0;
  if (!qv::net::ResolveLastIPv4(host, &address, &lookupError)) {
    if (error) *error = "cannot resolve " + host;
    return false;
  }
  listenFd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const int on = 1;
  setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
  sockaddr_in bindTo{};
  bindTo.sin_family = AF_INET;
  bindTo.sin_port = htons(static_cast<uint16_t>(port));
  bindTo.sin_addr = address;
  if (listenFd_ < 0 || bind(listenFd_, reinterpret_cast<sockaddr*>(&bindTo), sizeof(bindTo)) != 0 ||
      listen(listenFd_, 64) != 0 || pipe2(stopPipe_, O_CLOEXEC) != 0) {
    if (error) *error = "cannot listen on " + host + ":" + std::to_string(port) + ": " + strerror(errno);
    return false;
  }
  sockaddr_in bound{};
  socklen_t length = sizeof(bound);
  getsockname(listenFd_, reinterpret_cast<sockaddr*>(&bound), &length);
  char text[INET_ADDRSTRLEN] = {};
  inet_ntop(AF_INET, &bound.sin_addr, text, sizeof(text));
  host_ = text;
  port_ = ntohs(bound.sin_port);
  handler_ = std::move(handler);
  acceptThread_ = std::thread([this] { AcceptThread(); });
  return true;
}

std::string CAcceptLoop::BoundAddress() const { return host_ + ":" + std::to_string(port_); }

void CAcceptLoop::AcceptThread() {
  for (;;) {
    pollfd waits[2] = {{listenFd_, POLLIN, 0}, {stopPipe_[0], POLLIN, 0}};
    const int ready = poll(waits, 2, 1000);
    JoinEnded();
    if (ready < 0 && errno != EINTR) break;
    if (waits[1].revents != 0) break;
    if ((waits[0].revents & POLLIN) == 0) continue;
    const int client = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) continue;
    std::lock_guard<std::mutex> hold(lock_);
    if (stopping_) {
      close(client);
      break;
    }
    if (cap_ > 0 && serving_ >= cap_) {
      fprintf(stderr, "devserver: refusing a connection to %s: %d served already (the cap)\n", BoundAddress().c_str(),
              serving_);
      close(client);
      continue;
    }
    ++serving_;
    Connection& connection = connections_.emplace_back();
    connection.fd = client;
    connection.thread = std::thread([this, &connection] { Serve(connection); });
  }
}

void CAcceptLoop::Serve(Connection& connection) {
  int fd;
  {
    std::lock_guard<std::mutex> hold(lock_);
    fd = connection.fd;
  }
  ServeGuarded("a connection", [this, fd] { handler_(fd); });
  // Closed here, not when the thread is joined: the peer sees the end at once.
  std::lock_guard<std::mutex> hold(lock_);
  close(connection.fd);
  connection.fd = -1;
  connection.ended = true;
  --serving_;
}

void CAcceptLoop::JoinEnded() {
  std::list<Connection> finished;
  {
    std::lock_guard<std::mutex> hold(lock_);
    for (auto it = connections_.begin(); it != connections_.end();) {
      if (it->ended) {
        finished.splice(finished.end(), connections_, it++);
      } else {
        ++it;
      }
    }
  }
  for (Connection& c : finished) c.thread.join();
}

void CAcceptLoop::Stop() {
  if (!acceptThread_.joinable()) return;
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = write(stopPipe_[1], &byte, 1);
  acceptThread_.join();
  std::list<Connection> open;
  {
    std::lock_guard<std::mutex> hold(lock_);
    stopping_ = true;
    for (Connection& c : connections_) {
      if (c.fd >= 0) shutdown(c.fd, SHUT_RDWR);
    }
    open.swap(connections_);
  }
  for (Connection& c : open) c.thread.join();
  qv::net::CloseSocket(listenFd_);
  close(stopPipe_[0]);
  close(stopPipe_[1]);
  listenFd_ = -1;
}

}  // namespace devserver
