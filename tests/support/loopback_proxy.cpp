/*
 * Accepts loopback connections on one thread and serves each on a thread of its own: read the
 * request head, record its first line, then refuse it, or connect to the origin and copy bytes
 * both ways until one side ends. Only the first head on a connection is parsed; what follows is
 * relayed as it comes. The recorded lines are shared under a mutex. An atomic stop flag, checked
 * between short polls, ends the accept, read and relay loops so that the destructor can join.
 */
#include "support/loopback_proxy.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>

#include "support/loopback_listener.h"

namespace qvtest {

namespace {

// Bounds a single poll, and so how long an idle thread takes to notice stopping_.
constexpr int kPollMs = 100;

bool SendAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    // send may take only part of the data, hence the loop; MSG_NOSIGNAL makes a closed peer an
    // error return instead of a SIGPIPE.
    const ssize_t n = send(fd, data, size, MSG_NOSIGNAL);
    if (n <= 0) return false;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

int ConnectToLoopback(int port) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address = LoopbackAddress(port);
  if (fd >= 0 && connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0) return fd;
  if (fd >= 0) close(fd);
  return -1;
}

// The port of "name:port", of "http://name:port/path" or 80 for "http://name/path".
int PortOf(const std::string& target) {
  std::string authority = target;
  const std::size_t scheme = authority.find("://");
  if (scheme != std::string::npos) authority = authority.substr(scheme + 3);
  authority = authority.substr(0, authority.find('/'));
  const std::size_t colon = authority.rfind(':');
  return colon == std::string::npos ? 80 : std::atoi(authority.c_str() + colon + 1);
}

// "/path" of "http://name:port/path".
std::string OriginForm(const std::string& target) {
  const std::size_t scheme = target.find("://");
  const std::size_t slash = scheme == std::string::npos ? std::string::npos : target.find('/', scheme + 3);
  return slash == std::string::npos ? "/" : target.substr(slash);
}

}  // namespace

LoopbackProxy::LoopbackProxy(Mode mode) : mode_(mode) {
  const LoopbackListener listener = ListenOnLoopback(16);
  listener_ = listener.fd;
  port_ = listener.port;
  acceptor_ = std::thread([this] { AcceptLoop(); });
}

LoopbackProxy::~LoopbackProxy() {
  stopping_ = true;
  // The acceptor is joined first because it alone adds to connections_, which must not grow during
  // the loop below.
  acceptor_.join();
  for (std::thread& connection : connections_) connection.join();
  if (listener_ >= 0) close(listener_);
}

std::vector<std::string> LoopbackProxy::RequestLines() const {
  std::lock_guard<std::mutex> hold(lock_);
  return lines_;
}

void LoopbackProxy::AcceptLoop() {
  while (!stopping_ && listener_ >= 0) {
    pollfd p{listener_, POLLIN, 0};
    if (poll(&p, 1, kPollMs) <= 0) continue;
    const int client = accept(listener_, nullptr, nullptr);
    if (client < 0) continue;
    connections_.emplace_back([this, client] { Serve(client); });
  }
}

void LoopbackProxy::Serve(int client) {
  std::string head;
  char buffer[16384];
  std::size_t end = std::string::npos;
  while (end == std::string::npos && !stopping_) {
    pollfd p{client, POLLIN, 0};
    if (poll(&p, 1, kPollMs) <= 0) continue;
    const ssize_t n = recv(client, buffer, sizeof(buffer), 0);
    if (n <= 0) break;
    head.append(buffer, static_cast<std::size_t>(n));
    // Searches the whole head again, so a blank line split between two reads is still found.
    end = head.find("\r\n\r\n");
  }
  if (end == std::string::npos) return (void)close(client);
  const std::string line = head.substr(0, head.find("\r\n"));
  {
    std::lock_guard<std::mutex> hold(lock_);
    lines_.push_back(line);
  }
  if (mode_ == Mode::kWantCredentials) {
    const std::string refusal =
        "HTTP/1.1 407 Proxy Authentication Required\r\nProxy-Authenticate: Basic realm=\"proxy\"\r\n"
        "Content-Length: 0\r\nConnection: close\r\n\r\n";
    SendAll(client, refusal.data(), refusal.size());
    return (void)close(client);
  }
  const std::size_t firstSpace = line.find(' ');
  const std::size_t secondSpace = line.find(' ', firstSpace + 1);
  const std::string method = line.substr(0, firstSpace);
  const std::string target = line.substr(firstSpace + 1, secondSpace - firstSpace - 1);
  const int origin = ConnectToLoopback(PortOf(target));
  if (origin < 0) {
    const std::string failure = "HTTP/1.1 502 Bad Gateway\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    SendAll(client, failure.data(), failure.size());
    return (void)close(client);
  }
  if (method == "CONNECT") {
    const std::string established = "HTTP/1.1 200 Connection established\r\n\r\n";
    SendAll(client, established.data(), established.size());
    // Bytes that arrived behind the head already belong to the tunnel; 4 skips the blank line's
    // "\r\n\r\n".
    const std::string early = head.substr(end + 4);
    SendAll(origin, early.data(), early.size());
  } else {
    const std::string forwarded = method + " " + OriginForm(target) + line.substr(secondSpace) + head.substr(line.size());
    SendAll(origin, forwarded.data(), forwarded.size());
  }
  Relay(client, origin);
  close(origin);
  close(client);
}

void LoopbackProxy::Relay(int client, int origin) const {
  char buffer[16384];
  while (!stopping_) {
    pollfd p[2] = {{client, POLLIN, 0}, {origin, POLLIN, 0}};
    if (poll(p, 2, kPollMs) <= 0) continue;
    for (int i = 0; i < 2; ++i) {
      // A hang-up or error also goes to recv, which hands over any remaining data and then ends
      // the relay.
      if ((p[i].revents & (POLLIN | POLLHUP | POLLERR)) == 0) continue;
      const ssize_t n = recv(p[i].fd, buffer, sizeof(buffer), 0);
      if (n <= 0 || !SendAll(p[1 - i].fd, buffer, static_cast<std::size_t>(n))) return;
    }
  }
}

}  // namespace qvtest
