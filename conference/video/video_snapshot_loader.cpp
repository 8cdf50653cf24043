#include "conference/video/video_snapshot_loader.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <cerrno>

#include "common/picture_processing.h"
#include "conference/video/video_list_messages.h"
#include "conference/video/wakeable_connect.h"
#include "platform/path_util.h"
#include "platform/text_codec.h"
#include "platform/window/owned_post.h"

namespace {

constexpr int kCorner = 20;
constexpr std::size_t kReadBlock = 4096;

QImage RoundPicture(const QImage& picture) {
  if (picture.isNull()) return QImage();
  return MakeRoundImage(picture, kCorner, CVideoSnapshotLoader::kPictureSize);
}

// The status code and Content-Length of a response head; -1 for what is missing.
struct ResponseHead {
  int status = -1;
  qint64 contentLength = -1;
};

ResponseHead ParseHead(const QByteArray& head) {
  ResponseHead parsed;
  const QList<QByteArray> lines = head.split('\n');
  if (lines.isEmpty()) return parsed;
  const QList<QByteArray> status = lines.front().trimmed().split(' ');
  if (status.size() >= 2 && status[0].startsWith("HTTP/1.")) parsed.status = status[1].toInt();
  for (qsizetype i = 1; i < lines.size(); ++i) {
    const QByteArray line = lines[i].trimmed();
    if (!line.toLower().startsWith("content-length:")) continue;
    bool ok = false;
    const qint64 length = line.mid(15).trimmed().toLongLong(&ok);
    if (ok && length >= 0) parsed.contentLength = length;
  }
  return parsed;
}

}  // namespace

CVideoSnapshotLoader::CVideoSnapshotLoader(const CString& roomCode, const CString& folder, HWND owner,
                                           const CString& host, int port)
    : roomCode_(roomCode), folder_(folder), owner_(owner), host_(host), port_(port) {
  thread_ = std::thread([this] { ThreadProc(); });
}

CVideoSnapshotLoader::~CVideoSnapshotLoader() { Destroy(); }

void CVideoSnapshotLoader::Destroy() {
  stop_.store(true);
  wake_.Wake();
  if (thread_.joinable()) thread_.join();
}

QImage CVideoSnapshotLoader::Picture() const {
  std::lock_guard<std::mutex> hold(pictureLock_);
  return picture_;
}

bool CVideoSnapshotLoader::IsUsableRoomCode(const CString& roomCode) {
  if (roomCode.isEmpty() || roomCode.contains(QLatin1Char('\\')) || roomCode.contains(QLatin1Char('/')) ||
      roomCode.contains(QLatin1String("..")))
    return false;
  for (const QChar c : roomCode)
    if (c.category() == QChar::Other_Control) return false;
  return true;
}

CString CVideoSnapshotLoader::RequestPath(const CString& roomCode) {
  const QLatin1String prefix("{MCU}_");
  return QLatin1Char('/') + (roomCode.startsWith(prefix) ? roomCode.mid(prefix.size()) : roomCode) +
         QLatin1String(".jpg");
}

CString CVideoSnapshotLoader::CacheFile() const { return folder_ + QLatin1Char('/') + roomCode_ + ".jpg"; }

void CVideoSnapshotLoader::Finish(const QImage& picture) {
  {
    std::lock_guard<std::mutex> hold(pictureLock_);
    picture_ = picture;
  }
  done_.store(true);
  auto ready = std::make_unique<VideoSnapshotReady>();
  ready->roomCode = roomCode_;
  ready->gotPicture = !picture.isNull();
  qv::PostOwned(owner_, UM_SNAPSHOT_READY, std::move(ready));
}

bool CVideoSnapshotLoader::LoadCachedFile() {
  const QString path = qv::NativePath(CacheFile());
  if (!QFile::exists(path)) return false;
  const QImage picture = RoundPicture(QImage(path));
  if (picture.isNull()) return false;
  Finish(picture);
  return true;
}

// The whole body of a 200 answer, or empty for anything else.
QByteArray CVideoSnapshotLoader::Download() {
  const int fd = ConnectUnlessStopped(host_, port_, wake_, stop_);
  if (fd < 0) return QByteArray();
  const QByteArray request = qv::ToAnsi(QStringLiteral("GET %1 HTTP/1.1\r\nHost: %2\r\nConnection: close\r\n\r\n")
                                            .arg(RequestPath(roomCode_), host_));
  qsizetype sentBytes = 0;
  QByteArray received;
  ResponseHead head;
  qsizetype bodyStart = -1;
  char block[kReadBlock];
  bool failed = false;
  while (!stop_.load() && !failed) {
    const bool sending = sentBytes < request.size();
    pollfd waits[2] = {{fd, static_cast<short>(sending ? POLLOUT : POLLIN), 0}, {wake_.ReadEnd(), POLLIN, 0}};
    if (poll(waits, 2, -1) < 0 && errno != EINTR) break;
    if (stop_.load() || waits[0].revents == 0) continue;
    if (sending) {
      const ssize_t sent = send(fd, request.constData() + sentBytes, static_cast<size_t>(request.size() - sentBytes),
                                MSG_NOSIGNAL);
      if (sent <= 0) break;
      sentBytes += sent;
      continue;
    }
    const ssize_t got = recv(fd, block, sizeof(block), 0);
    if (got <= 0) break;
    received.append(block, got);
    if (bodyStart < 0) {
      const qsizetype end = received.indexOf("\r\n\r\n");
      if (end < 0) {
        failed = received.size() > kHeadLimit;
        continue;
      }
      head = ParseHead(received.left(end));
      bodyStart = end + 4;
      failed = end > kHeadLimit || head.status != 200 || head.contentLength <= 0 || head.contentLength > kBodyLimit;
    }
    if (received.size() - bodyStart > head.contentLength) failed = true;
    if (received.size() - bodyStart == head.contentLength) break;
  }
  close(fd);
  if (failed || stop_.load() || bodyStart < 0 || received.size() - bodyStart != head.contentLength) return QByteArray();
  return received.mid(bodyStart);
}

void CVideoSnapshotLoader::ThreadProc() {
  if (!IsUsableRoomCode(roomCode_)) {
    Finish(QImage());
    return;
  }
  if (LoadCachedFile()) return;
  const QString path = qv::NativePath(CacheFile());
  QFile::remove(path);
  const QByteArray body = Download();
  const QImage picture = RoundPicture(QImage::fromData(body));
  if (stop_.load()) return;
  if (picture.isNull()) {
    Finish(QImage());
    return;
  }
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    if (file.write(body) != body.size()) {
      file.close();
      QFile::remove(path);
    }
  }
  Finish(picture);
}
