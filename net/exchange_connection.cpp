#include "net/exchange_connection.h"

#include <arpa/inet.h>
#include <dirent.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace qv::net {

namespace {

struct OpenSocket {
  int fd = -1;
  ino_t inode = 0;
};

// The inode of the socket a /proc/self/fd link names ("socket:[inode]"); 0 for
// anything else. The link is read rather than the descriptor asked, which for a file
// on a stalled file system could block.
ino_t SocketInode(int folder, const char* name) {
  char target[64];
  const ssize_t length = readlinkat(folder, name, target, sizeof(target) - 1);
  if (length <= 0) return 0;
  target[length] = '\0';
  constexpr char kPrefix[] = "socket:[";
  if (std::strncmp(target, kPrefix, sizeof(kPrefix) - 1) != 0) return 0;
  return static_cast<ino_t>(std::strtoull(target + sizeof(kPrefix) - 1, nullptr, 10));
}

// The process's open sockets; none where /proc is not to be read.
std::vector<OpenSocket> OpenSockets() {
  std::vector<OpenSocket> sockets;
  DIR* folder = opendir("/proc/self/fd");
  if (folder == nullptr) return sockets;
  const int own = dirfd(folder);
  while (const dirent* entry = readdir(folder)) {
    char* end = nullptr;
    const long fd = std::strtol(entry->d_name, &end, 10);
    if (end == entry->d_name || *end != '\0' || fd == own) continue;
    if (const ino_t inode = SocketInode(own, entry->d_name)) sockets.push_back({static_cast<int>(fd), inode});
  }
  closedir(folder);
  return sockets;
}

// The peer's port of a connected TCP socket; 0 for anything else.
int TcpPeerPort(int fd) {
  int type = 0;
  socklen_t typeLength = sizeof(type);
  if (getsockopt(fd, SOL_SOCKET, SO_TYPE, &type, &typeLength) != 0 || type != SOCK_STREAM) return 0;
  sockaddr_storage peer{};
  socklen_t length = sizeof(peer);
  if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &length) != 0) return 0;
  if (peer.ss_family == AF_INET) return ntohs(reinterpret_cast<const sockaddr_in&>(peer).sin_port);
  if (peer.ss_family == AF_INET6) return ntohs(reinterpret_cast<const sockaddr_in6&>(peer).sin6_port);
  return 0;
}

// The sockets the exchanges under way hold.
std::mutex g_claimsLock;
std::vector<ino_t>& Claims() {
  static auto* claims = new std::vector<ino_t>();
  return *claims;
}

bool ClaimedByAnother(ino_t inode, ino_t own) {
  return inode != own && std::find(Claims().begin(), Claims().end(), inode) != Claims().end();
}

// The sockets the program's own code opened, under the claims' lock. Entries of
// sockets no longer open are dropped whenever the open ones are listed.
std::vector<ino_t>& OwnSockets() {
  static auto* own = new std::vector<ino_t>();
  return *own;
}

bool OpenedByTheProgram(ino_t inode) {
  return std::find(OwnSockets().begin(), OwnSockets().end(), inode) != OwnSockets().end();
}

void ForgetClosedOwnSockets(const std::vector<OpenSocket>& open) {
  std::vector<ino_t>& own = OwnSockets();
  own.erase(std::remove_if(own.begin(), own.end(),
                           [&](ino_t inode) {
                             return std::none_of(open.begin(), open.end(),
                                                 [inode](const OpenSocket& s) { return s.inode == inode; });
                           }),
            own.end());
}

constexpr std::size_t kOwnSocketsBeforeACleanUp = 64;

// Shuts the socket down through a descriptor of its own: the found number may have
// been closed and given to another socket meanwhile, which the inode tells.
bool ShutDown(const OpenSocket& socket) {
  const int copy = fcntl(socket.fd, F_DUPFD_CLOEXEC, 0);
  if (copy < 0) return false;
  struct stat info {};
  const bool same = fstat(copy, &info) == 0 && info.st_ino == socket.inode;
  if (same) {
    shutdown(copy, SHUT_RDWR);
    // Dissolving the association resets the connection and drops what is queued, so
    // the reader stops now rather than after the receive buffer, a byte a call.
    sockaddr none{};
    none.sa_family = AF_UNSPEC;
    connect(copy, &none, sizeof(none));
  }
  close(copy);
  return same;
}

}  // namespace

void NoteOwnSocket(int fd) {
  struct stat info {};
  if (fstat(fd, &info) != 0) return;
  std::lock_guard<std::mutex> hold(g_claimsLock);
  if (OwnSockets().size() >= kOwnSocketsBeforeACleanUp) ForgetClosedOwnSockets(OpenSockets());
  OwnSockets().push_back(info.st_ino);
}

CExchangeConnection::CExchangeConnection() {
  for (const OpenSocket& socket : OpenSockets()) before_.push_back(socket.inode);
  std::sort(before_.begin(), before_.end());
}

CExchangeConnection::~CExchangeConnection() {
  if (claimed_ == 0) return;
  std::lock_guard<std::mutex> hold(g_claimsLock);
  std::vector<ino_t>& claims = Claims();
  claims.erase(std::remove(claims.begin(), claims.end(), claimed_), claims.end());
}

void CExchangeConnection::AddPeerPort(int port) {
  if (port > 0 && std::find(ports_.begin(), ports_.end(), port) == ports_.end()) ports_.push_back(port);
}

ino_t CExchangeConnection::Candidate() const {
  ino_t found = 0;
  const std::vector<OpenSocket> open = OpenSockets();
  ForgetClosedOwnSockets(open);
  for (const OpenSocket& socket : open) {
    if (std::binary_search(before_.begin(), before_.end(), socket.inode) || ClaimedByAnother(socket.inode, claimed_) ||
        OpenedByTheProgram(socket.inode)) {
      continue;
    }
    if (std::find(ports_.begin(), ports_.end(), TcpPeerPort(socket.fd)) == ports_.end()) continue;
    if (found != 0 && found != socket.inode) return 0;  // two of them: neither is surely this exchange's
    found = socket.inode;
  }
  return found;
}

void CExchangeConnection::Claim() {
  std::lock_guard<std::mutex> hold(g_claimsLock);
  if (claimed_ != 0) return;
  claimed_ = Candidate();
  if (claimed_ != 0) Claims().push_back(claimed_);
}

bool CExchangeConnection::Reset() {
  // Only the claimed socket: one found now may be a connection opened since the
  // exchange began that is not the toolkit's (a file transfer to the same port).
  if (claimed_ == 0) return false;
  for (const OpenSocket& socket : OpenSockets()) {
    if (socket.inode == claimed_) return ShutDown(socket);
  }
  return false;  // the toolkit closed it already
}

}  // namespace qv::net
