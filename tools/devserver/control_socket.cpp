/*
 * Lets a command-line run reach the running server through a Unix socket in the data folder. A
 * request is two lines, a target and a text, and the answer is one number. On the server side
 * Start opens the socket and a thread that takes one client at a time; Answer hands the text to
 * the releaser, the MCU pusher or the session registry, and Stop wakes the thread through a pipe.
 * RunReleaseCommand and RunPushCommand are the client side, and both sides build the path with
 * ControlSocketPath, so they meet at the same file.
 */
#include "tools/devserver/control_socket.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <cstdio>
#include <algorithm>
#include <cstring>
#include <sys/stat.h>

namespace devserver {

namespace {

// The path must leave room for its closing zero byte, which the copy includes; a longer one is
// refused rather than cut, as a cut path would name another file.
bool FillAddress(const std::string& path, sockaddr_un& address) {
  std::memset(&address, 0, sizeof(address));
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof(address.sun_path)) return false;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  return true;
}

// Reads until the peer stops writing or the limit; a control request is small.
std::string ReadAll(int fd, std::size_t limit) {
  std::string data;
  char buffer[4096];
  // The limit is tested before each read, so the result may exceed it by less than one buffer. Two
  // seconds of silence, an error or the peer's close also end the loop, and the caller gets what
  // came so far.
  while (data.size() < limit) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 2000) <= 0) break;
    const ssize_t n = read(fd, buffer, sizeof(buffer));
    if (n <= 0) break;
    data.append(buffer, static_cast<std::size_t>(n));
    // A second line break completes a request such as "kim\nhello\n", so the server need not wait
    // for the client to close. An answer has only one break and is read until the close.
    if (std::count(data.begin(), data.end(), '\n') >= 2) break;
  }
  return data;
}

// A request is split at line breaks, so a text that needs one carries it as backslash and n. Any
// other escaped character stands for itself, and a lone backslash at the end is kept.
std::string Unescape(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size()) {
      // Steps over the escaped character, so two backslashes followed by n give one backslash and
      // the letter n, not a line break.
      const char next = text[++i];
      out += next == 't' ? '\t' : next == 'n' ? '\n' : next == 'f' ? '\f' : next;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace

std::string ControlSocketPath(const QString& dataDir) {
  return QDir(dataDir).filePath("control.sock").toStdString();
}

CControlSocket::~CControlSocket() { Stop(); }

// Keeps a pointer to the registry, which must therefore outlive the thread. The thread starts only
// after every step has succeeded.
bool CControlSocket::Start(const QString& dataDir, CSessionRegistry& registry, std::string* error) {
  registry_ = &registry;
  path_ = ControlSocketPath(dataDir);
  sockaddr_un address;
  if (!FillAddress(path_, address)) {
    if (error) *error = "the control socket path is too long: " + path_;
    return false;
  }
  // bind fails when the file already exists, as it does after a server that ended without Stop.
  unlink(path_.c_str());
  listenFd_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listenFd_ < 0 || bind(listenFd_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
      listen(listenFd_, 8) != 0 || pipe(stopPipe_) != 0) {
    if (error) *error = "cannot open the control socket " + path_ + ": " + std::strerror(errno);
    return false;
  }
  // On Linux connecting needs write permission on the socket file, so this leaves it to the owner
  // and root.
  chmod(path_.c_str(), 0600);
  thread_ = std::thread([this] { Serve(); });
  return true;
}

// The thread is woken and joined before the descriptors are closed, as it still polls them until
// then. Clearing the descriptors and the path lets the destructor call this again after an
// explicit Stop.
void CControlSocket::Stop() {
  if (thread_.joinable()) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(stopPipe_[1], &byte, 1);
    thread_.join();
  }
  for (int* fd : {&listenFd_, &stopPipe_[0], &stopPipe_[1]}) {
    if (*fd >= 0) close(*fd);
    *fd = -1;
  }
  if (!path_.empty()) unlink(path_.c_str());
  path_.clear();
}

void CControlSocket::Serve() {
  for (;;) {
    pollfd fds[2] = {{listenFd_, POLLIN, 0}, {stopPipe_[0], POLLIN, 0}};
    if (poll(fds, 2, -1) < 0) continue;
    // Looked at before the listening socket, so a stop goes ahead of a waiting client; a request
    // already being answered is finished first.
    if (fds[1].revents != 0) return;
    if ((fds[0].revents & POLLIN) == 0) continue;
    const int client = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) continue;
    // Requests are read up to about 1 MiB. The next client waits until this one is answered.
    const std::string answer = std::to_string(Answer(ReadAll(client, 1 << 20))) + "\n";
    [[maybe_unused]] const ssize_t written = write(client, answer.data(), answer.size());
    close(client);
  }
}

// The lock is needed because the serving thread may be reading the function; an empty one makes
// the request answer 0.
void CControlSocket::SetReleaser(std::function<int(const std::string&)> releaser) {
  std::lock_guard<std::mutex> hold(releaserLock_);
  releaser_ = std::move(releaser);
}

void CControlSocket::SetMcuPusher(std::function<int(const std::string&)> pusher) {
  std::lock_guard<std::mutex> hold(releaserLock_);
  mcuPusher_ = std::move(pusher);
}

int CControlSocket::Answer(const std::string& request) {
  const std::size_t firstBreak = request.find('\n');
  // Without a line break there is no target, and the answer is 0.
  if (firstBreak == std::string::npos) return 0;
  const std::string user = request.substr(0, firstBreak);
  std::string line = request.substr(firstBreak + 1);
  // Takes off one closing break only, so "kim\nhello\n" gives the user kim and the text hello.
  if (!line.empty() && line.back() == '\n') line.pop_back();
  // The leading TAB sets the command apart from a user whose id is RELEASE.
  if (user == "\tRELEASE") {
    // Held during the call, so the releaser must not call either setter, which would wait for this
    // same lock.
    std::lock_guard<std::mutex> hold(releaserLock_);
    return releaser_ ? releaser_(line) : 0;
  }
  if (user == "\tMCU") {
    std::lock_guard<std::mutex> hold(releaserLock_);
    return mcuPusher_ ? mcuPusher_(Unescape(line)) : 0;
  }
  return registry_->DeliverToUser(user, Unescape(line));
}

namespace {

// One request on the data folder's control socket; false when no server listens.
bool AskControlSocket(const QString& dataDir, const std::string& request, std::string& answer) {
  sockaddr_un address;
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0 || !FillAddress(ControlSocketPath(dataDir), address) ||
      connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
    if (fd >= 0) close(fd);
    return false;
  }
  [[maybe_unused]] const ssize_t written = write(fd, request.data(), request.size());
  // Ends the request for the server's reader while this side can still read the answer.
  shutdown(fd, SHUT_WR);
  answer = ReadAll(fd, 64);
  close(fd);
  return true;
}

}  // namespace

int RunReleaseCommand(int argc, char** argv) {
  QString dataDir;
  std::string minute;
  // Starts after the program and command names. An option counts only when a value follows it, and
  // unknown words are skipped.
  for (int i = 2; i + 1 < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--data") dataDir = QString::fromLocal8Bit(argv[++i]);
    else if (arg == "--until") minute = argv[++i];
  }
  // Checks the form only: any twelve digits pass, whether or not they make a real minute.
  const bool digits = minute.size() == 12 && minute.find_first_not_of("0123456789") == std::string::npos;
  if (dataDir.isEmpty() || !digits) {
    fprintf(stderr, "usage: quorvex-devserver release --data DIR --until <yyyymmddhhmm>\n");
    return 2;
  }
  std::string answer;
  if (!AskControlSocket(dataDir, "\tRELEASE\n" + minute + "\n", answer)) {
    fprintf(stderr, "quorvex-devserver release: no server runs on %s\n", dataDir.toLocal8Bit().constData());
    return 1;
  }
  // Exits with 0 even when the number is 0, unlike push.
  printf("%d\n", std::atoi(answer.c_str()));
  return 0;
}

int RunPushCommand(int argc, char** argv) {
  QString dataDir;
  std::string user, line;
  bool haveLine = false;
  for (int i = 2; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--data" && i + 1 < argc) {
      dataDir = QString::fromLocal8Bit(argv[++i]);
    } else if (arg == "--to" && i + 1 < argc) {
      user = argv[++i];
    } else if (arg == "--mcu") {
      user = "\tMCU";
    } else if (!haveLine) {
      // The first word that is not an option is the text and later ones are ignored. Of --to and
      // --mcu the last one given wins.
      line = arg;
      haveLine = true;
    }
  }
  // A line break in either part would shift the two-line request, so the text has to carry it
  // escaped.
  if (dataDir.isEmpty() || user.empty() || !haveLine || user.find('\n') != std::string::npos ||
      line.find('\n') != std::string::npos) {
    fprintf(stderr, "usage: quorvex-devserver push --data DIR (--to USER | --mcu) LINE\n");
    return 2;
  }
  sockaddr_un address;
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0 || !FillAddress(ControlSocketPath(dataDir), address) ||
      connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
    fprintf(stderr, "quorvex-devserver push: no server runs on %s\n", dataDir.toLocal8Bit().constData());
    if (fd >= 0) close(fd);
    return 1;
  }
  const std::string request = user + "\n" + line + "\n";
  [[maybe_unused]] const ssize_t written = write(fd, request.data(), request.size());
  shutdown(fd, SHUT_WR);
  const std::string answer = ReadAll(fd, 64);
  close(fd);
  const int delivered = std::atoi(answer.c_str());
  printf("%d\n", delivered);
  // A push that reached nobody exits with 1, the same code as when no server runs, but it still
  // prints its 0.
  return delivered > 0 ? 0 : 1;
}

}  // namespace devserver
