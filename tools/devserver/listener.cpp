/*
 * Accepts connections on one IPv4 socket and runs each as a session on its own thread. Listen has
 * to succeed before Serve, which loops until `stopFd` reports something or poll fails. Every pass
 * of the loop also joins the threads that have finished, and all sessions are stopped and joined
 * before Serve returns.
 */
#include "tools/devserver/listener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "net/tcp_connect.h"
#include "tools/devserver/connection_guard.h"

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
  // On failure the socket stays in fd_ and is closed by the destructor.
  if (fd_ < 0 || bind(fd_, reinterpret_cast<sockaddr*>(&bindTo), sizeof(bindTo)) != 0 || listen(fd_, 64) != 0) {
    if (error) *error = "cannot listen on " + host + ":" + std::to_string(port) + ": " + strerror(errno);
    return false;
  }
  // The address is asked back from the socket because port 0 lets the system choose one.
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

namespace {

constexpr int kFirstBackoffMs = 50;
constexpr int kLongestBackoffMs = 2000;

// These shortages last until something is released, so trying again at once would only spin.
bool IsLackOfResources(int error) {
  return error == EMFILE || error == ENFILE || error == ENOBUFS || error == ENOMEM;
}

}  // namespace

void CListener::Serve(SSL_CTX* context, ServerContext& server, int stopFd) {
  // Sessions get a bare pointer to this, so they have to be joined before it goes away.
  places_ = std::make_unique<CSessionPlaces>(server.options.maxSessions);
  int backoffMs = 0;
  int lastBackoffMs = 0;  // grows while accept keeps failing
  for (;;) {
    // While backing off only the stop request is watched: the listening socket stays
    // readable and would wake the loop at once.
    pollfd waits[2] = {{stopFd, POLLIN, 0}, {fd_, POLLIN, 0}};
    // The one-second limit lets ended sessions be joined even when no one connects.
    const int ready = poll(waits, backoffMs > 0 ? 1 : 2, backoffMs > 0 ? backoffMs : 1000);
    JoinEndedSessions();
    if (ready < 0 && errno != EINTR) break;
    if (waits[0].revents != 0) break;
    if (backoffMs > 0) {
      backoffMs = 0;
      continue;
    }
    if (!(waits[1].revents & POLLIN)) continue;
    if (AcceptOne(context, server)) {
      lastBackoffMs = 0;
    } else {
      // The wait doubles from 50 ms with each failure in a row: 50, 100, 200 and so on to 1600,
      // then 2000. A success starts it over.
      backoffMs = lastBackoffMs = std::min(kLongestBackoffMs, std::max(kFirstBackoffMs, lastBackoffMs * 2));
    }
  }
  StopAllSessions();
}

bool CListener::AcceptOne(SSL_CTX* context, ServerContext& server) {
  const int client = accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
  if (client < 0) {
    const int error = errno;
    // Other errors, such as a connection dropped before it was accepted, concern that one client,
    // so the loop goes on without waiting.
    if (!IsLackOfResources(error)) return true;
    fprintf(stderr, "devserver: accept failed (%s); waiting before the next one\n", strerror(error));
    return false;
  }
  StartSession(context, server, client);
  return true;
}

void CListener::StartSession(SSL_CTX* context, ServerContext& server, int fd) {
  auto session = std::make_shared<CClientSession>(std::make_unique<qv::net::CTlsChannel>(context, fd), server);
  session->LimitSignInsTo(places_.get());
  auto ended = std::make_shared<std::atomic<bool>>(false);
  // The thread holds its own references to the session and the flag, so both outlive their entry
  // in the list.
  std::thread thread([session, ended] {
    ServeGuarded("a session", [&session] { session->Run(); });
    session->Stop();
    // Set last, so a join after seeing it hardly has to wait.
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
  // All are told to stop before the first join, so that they wind down side by side and not one
  // after another.
  for (Running& running : sessions_) running.session->Stop();
  for (Running& running : sessions_) running.thread.join();
  sessions_.clear();
}

}  // namespace devserver
