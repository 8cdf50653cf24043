#include "conference/video/thumbnail_upload.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>

#include "net/transfer_done_message.h"
#include "platform/path_util.h"
#include "platform/text_codec.h"
#include "platform/window/window_api.h"

CThumbnailUpload::CThumbnailUpload(ThumbnailUploadJob job) : job_(std::move(job)) {
  thread_ = std::thread([this] { ThreadProc(); });
}

CThumbnailUpload::~CThumbnailUpload() { Destroy(); }

void CThumbnailUpload::Destroy() {
  stop_.store(true);
  wake_.Wake();
  if (thread_.joinable()) thread_.join();
}

QByteArray CThumbnailUpload::PutLine(const CString& roomCode, std::uint64_t size) {
  const QLatin1String prefix("{MCU}_");
  const CString name = roomCode.startsWith(prefix) ? roomCode.mid(prefix.size()) : roomCode;
  return qv::ToAnsi(QStringLiteral("puts\t%1\t%2").arg(name).arg(size));
}

// True when the socket is ready for the events within the wait, false on a stop,
// an error or the time running out.
bool CThumbnailUpload::Wait(int fd, short events) {
  pollfd waits[2] = {{fd, events, 0}, {wake_.ReadEnd(), POLLIN, 0}};
  for (;;) {
    const int ready = poll(waits, 2, kReplyWaitMs);
    if (ready < 0 && errno == EINTR) continue;
    return ready > 0 && !stop_.load() && (waits[0].revents & events) != 0;
  }
}

int CThumbnailUpload::Connect() {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(job_.port));
  if (job_.port <= 0 || job_.port > 65535 || inet_pton(AF_INET, job_.host.toUtf8().constData(), &address.sin_addr) != 1)
    return -1;
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return -1;
  int error = 0;
  socklen_t length = sizeof(error);
  const bool started = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 || errno == EINPROGRESS;
  if (!started || !Wait(fd, POLLOUT) || getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0 || error != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

bool CThumbnailUpload::Send(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    if (!Wait(fd, POLLOUT)) return false;
    const ssize_t sent = send(fd, data, size, MSG_NOSIGNAL);
    if (sent < 0 && (errno == EAGAIN || errno == EINTR)) continue;
    if (sent <= 0) return false;
    data += sent;
    size -= static_cast<std::size_t>(sent);
  }
  return true;
}

// One reply block; false when none came in time or the server closed instead.
bool CThumbnailUpload::WaitReply(int fd) {
  char block[kBlockBytes];
  for (;;) {
    if (!Wait(fd, POLLIN)) return false;
    const ssize_t got = recv(fd, block, sizeof(block), 0);
    if (got < 0 && (errno == EAGAIN || errno == EINTR)) continue;
    return got > 0;
  }
}

void CThumbnailUpload::ThreadProc() {
  QFile file(qv::NativePath(job_.path));
  if (!file.open(QIODevice::ReadOnly) || file.size() == 0) {
    if (!stop_.load()) ::PostMessage(job_.owner, UM_TRANSFER_DONE, 0, 0);
    return;
  }
  const int fd = Connect();
  if (fd >= 0) {
    const QByteArray line = PutLine(job_.roomCode, static_cast<std::uint64_t>(file.size()));
    if (Send(fd, line.constData(), static_cast<std::size_t>(line.size())) && WaitReply(fd)) {
      char block[kBlockBytes];
      bool sent = true;
      for (qint64 n = 0; sent && (n = file.read(block, sizeof(block))) > 0;)
        sent = Send(fd, block, static_cast<std::size_t>(n));
      if (sent) WaitReply(fd);
    }
    close(fd);
  }
  if (!stop_.load()) ::PostMessage(job_.owner, UM_TRANSFER_DONE, 1, 0);
}
