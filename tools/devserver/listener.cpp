#include "tools/devserver/listener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "net/tcp_connect.h"

namespace devserver {

CListener::~CListener() {
  StopAllSessions();
  qv::net::CloseSocket(fd_);
}

bool CListener::Listen(const std::string& host, int port, std::string* error) {
  in_addr address{};
  int lookupError = 0;
  if (!qv::net::ResolveLastIPv4(host, &address, &lookupError)) {
    if (error) *error = "cannot resolve " + host;
    return false;
  }
  fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const int on = 1;
  setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
  sockaddr_in bindTo{};
  bindTo.sin_family = AF_INET;
  bindTo.sin_port = htons(static_cast<uint16_t>(port));
  bindTo.sin_addr = address;
  if (fd_ < 0 || bind(fd_, reinterpret_cast<sockaddr*>(&bindTo), sizeof(bindTo)) != 0 || listen(fd_, 64) != 0) {
    if (error) *error = "cannot listen on " + host + ":" + std::to_string(port) + ": " + strerror(errno);
    return false;
  }
  sockaddr_in bound{};
  socklen_t length = sizeof(bound);
  getsockname(fd_, reinterpret_cast<sockaddr*>(&bound), &length);
  char text[INET_ADDRSTRLEN] = {};
  inet_ntop(AF_INET, &bound.sin_addr, text, sizeof(text));
  host_ = text;
  port_ = ntohs(bound.sin_port);
  return true;
}

std::string CListener::BoundAddress() const { return host_ + ":" + std::to_string(port_); }

void CListener::Serve(SSL_CTX* context, ServerContext& server, int stopFd) {
  for (;;) {
    pollfd waits[2] = {{fd_, POLLIN, 0}, {stopFd, POLLIN, 0}};
    const int ready = poll(waits, 2, 1000);
    JoinEndedSessions();
    if (ready < 0 && errno != EINTR) break;
    if (waits[1].revents != 0) break;
    if (waits[0].revents & POLLIN) {
      const int client = accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
      if (client >= 0) StartSession(context, server, client);
    }
  }
  StopAllSessions();
}

void CListener::StartSession(SSL_CTX* context, ServerContext& server, int fd) {
  auto session = std::make_shared<CClientSession>(std::make_unique<qv::net::CTlsChannel>(context, fd), server);
  auto ended = std::make_shared<std::atomic<bool>>(false);
  std::thread thread([session, ended] {
    session->Run();
    ended->store(true);
  });
  sessions_.push_back({session, std::move(thread), ended});
}

void CListener::JoinEndedSessions() {
  for (auto it = sessions_.begin(); it != sessions_.end();) {
    if (it->ended->load()) {
      it->thread.join();
      it = sessions_.erase(it);
    } else {
      ++it;
    }
  }
}

void CListener::StopAllSessions() {
  for (Running& running : sessions_) running.session->Stop();
  for (Running& running : sessions_) running.thread.join();
  sessions_.clear();
}

}  // namespace devserver
