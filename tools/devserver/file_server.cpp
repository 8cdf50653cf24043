#include "tools/devserver/file_server.h"

#include <poll.h>
#include <sys/socket.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

#include "net/tcp_connect.h"
#include "platform/text_codec.h"
#include "tools/devserver/http_wire.h"
#include "tools/devserver/json_file.h"
#include "tools/devserver/link_services.h"

namespace devserver {

namespace {

constexpr int kRequestWaitMs = 5000;
constexpr int kAnswerWaitMs = 30000;
constexpr qint64 kPieceBytes = 131072;

bool SendAll(int fd, const QByteArray& bytes) {
  return qv::net::SendAll(fd, bytes.constData(), static_cast<size_t>(bytes.size()));
}

// Reads until `complete` says the text is whole, the time is up or the client closes;
// when `endsOnPause` says so of the text so far, a pause of pauseMs ends it too.
template <typename Complete, typename EndsOnPause>
QByteArray ReadUntil(int fd, int timeoutMs, Complete complete, EndsOnPause endsOnPause, int pauseMs) {
  QByteArray text;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!complete(text) && text.size() < 4096) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    const int wait = endsOnPause(text) ? std::min<int>(pauseMs, static_cast<int>(left.count()))
                                       : static_cast<int>(left.count());
    pollfd ready{fd, POLLIN, 0};
    if (wait <= 0 || poll(&ready, 1, wait) <= 0) break;
    char piece[1024];
    const ssize_t n = recv(fd, piece, sizeof(piece), 0);
    if (n <= 0) break;
    text.append(piece, n);
  }
  return text;
}

bool NeverOnPause(const QByteArray&) { return false; }

// The request has no terminator: it is whole once it ends with its option letters.
bool IsWholeRequest(const QByteArray& text) { return text.endsWith("\tM") || text.endsWith("\tM\tY"); }

// A picture line ("puts\t<id>\t<size>", "putP\t<id>\t0") has no option letters to end
// with: it is whole once no byte follows for a while (the client sends it whole, then
// waits for the answer).
constexpr int kPictureLineQuietMs = 100;

bool IsPictureLine(const QByteArray& text) { return text.startsWith("puts\t") || text.startsWith("putP\t"); }

// The request line: the reading ends at its option letters, or, for a picture line,
// at the first quiet pause.
QByteArray ReadRequest(int fd) {
  return ReadUntil(fd, kRequestWaitMs, IsWholeRequest, IsPictureLine, kPictureLineQuietMs);
}

// Still connected: nothing to read, or data that is not the end of the stream.
bool ClientStillThere(int fd) {
  pollfd wait{fd, POLLIN, 0};
  if (poll(&wait, 1, 0) <= 0) return true;
  char byte = 0;
  return recv(fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT) > 0;
}

// A key or name names one entry of one folder: no separators, no "." or "..".
bool IsPlainFileName(const QString& name) {
  return !name.isEmpty() && name != "." && name != ".." && !name.contains('/') && !name.contains('\\') &&
         !name.contains(QChar(0));
}

// The file's bytes; with a pace, in pieces of a tenth of a second's worth, each sent no
// sooner than the pace allows.
bool SendFile(int fd, const QString& path, qint64 bytesPerSecond) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  const qint64 pieceBytes = bytesPerSecond > 0 ? std::clamp<qint64>(bytesPerSecond / 10, 1, kPieceBytes) : kPieceBytes;
  const auto start = std::chrono::steady_clock::now();
  qint64 sent = 0;
  while (!file.atEnd()) {
    if (bytesPerSecond > 0)
      std::this_thread::sleep_until(start + std::chrono::microseconds(sent * 1000000 / bytesPerSecond));
    const QByteArray piece = file.read(pieceBytes);
    if (piece.isEmpty() || !SendAll(fd, piece)) return false;
    sent += piece.size();
  }
  return true;
}

// The bytes of an upload: in the length form exactly `length`, otherwise up to the end
// marker "finish\f" (not stored). Written to a side file that replaces the stored one
// only once the content is whole. Returns the count stored, -1 on failure.
qint64 ReceiveUpload(int fd, const QString& path, qint64 length) {
  static const QByteArray kEndMarker("finish\f");
  const QString partial = path + ".part";
  QFile file(partial);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return -1;
  QByteArray held;  // the last bytes, which may be the marker
  qint64 stored = 0;
  bool whole = false;
  QByteArray piece(kPieceBytes, Qt::Uninitialized);
  while (!whole) {
    pollfd wait{fd, POLLIN, 0};
    if (poll(&wait, 1, kAnswerWaitMs) <= 0) break;
    const qint64 most = length >= 0 ? std::min<qint64>(kPieceBytes, length - stored) : kPieceBytes;
    if (most == 0) break;
    const ssize_t n = recv(fd, piece.data(), static_cast<size_t>(most), 0);
    if (n <= 0) break;
    if (length >= 0) {
      if (file.write(piece.constData(), n) != n) break;
      stored += n;
      whole = stored == length;
      continue;
    }
    held.append(piece.constData(), n);
    whole = held.endsWith(kEndMarker);
    const qsizetype keep = whole ? kEndMarker.size() : std::min<qsizetype>(held.size(), kEndMarker.size() - 1);
    const qsizetype out = held.size() - keep;
    if (file.write(held.constData(), out) != out) break;
    stored += out;
    held.remove(0, out);
  }
  file.close();
  if (!whole || (QFileInfo::exists(path) && !QFile::remove(path)) || !QFile::rename(partial, path)) {
    QFile::remove(partial);
    return -1;
  }
  return stored;
}

// settings.json as it is now (an empty object when absent or unreadable). The file
// port reads it at each request, so a test or a developer may turn its switches while
// the server runs.
Json::Value CurrentSettings(const QString& dataDir) {
  const QString path = QDir(dataDir).filePath("settings.json");
  Json::Value root;
  if (!QFileInfo::exists(path) || !ReadJsonFile(path, root, nullptr) || !root.isObject())
    return Json::Value(Json::objectValue);
  return root;
}

// "upload_refuse": true makes the server close every upload before its "ok", as a full
// or failing store would.
bool UploadsRefused(const QString& dataDir) {
  const Json::Value root = CurrentSettings(dataDir);
  return root["upload_refuse"].isBool() && root["upload_refuse"].asBool();
}

// "file_send_bytes_per_second": a download's bytes go no faster (absent or 0: unpaced),
// so that a transfer can be watched.
qint64 SendBytesPerSecond(const QString& dataDir) {
  const Json::Value root = CurrentSettings(dataDir);
  return root["file_send_bytes_per_second"].isIntegral() ? std::max<qint64>(0, root["file_send_bytes_per_second"].asInt64())
                                                          : 0;
}

// The client writes its request lines in the ANSI code page, except the thumbnail's
// announcement ("small_" before the name), which it writes in UTF-8.
QStringList RequestFields(const QByteArray& request) {
  const QStringList ansi = qv::FromAnsi(request).split('\t');
  if (ansi.size() >= 4 && ansi[0] == "PUTA" && request.split('\t').value(2).startsWith("small_"))
    return QString::fromUtf8(request).split('\t');
  return ansi;
}

}  // namespace

bool CFileServer::Start(const std::string& host, int port, std::string* error) {
  httpLogOpen_ = httpLog_.Open(dataDir_);
  return loop_.Start(host, port, [this](int fd) { Serve(fd); }, error);
}

namespace {

constexpr int kHttpHeadWaitMs = 5000;
constexpr int kHttpBodyWaitMs = 5000;

// Whether the connection opens with an HTTP GET (its first four bytes, not taken).
bool StartsWithHttpGet(int fd) {
  char head[4] = {};
  for (int waited = 0; waited < kRequestWaitMs; waited += 20) {
    const ssize_t got = recv(fd, head, sizeof head, MSG_PEEK | MSG_DONTWAIT);
    if (got == static_cast<ssize_t>(sizeof head)) return std::string(head, sizeof head) == "GET ";
    if (got == 0) return false;
    if (got > 0 && std::string(head, static_cast<std::size_t>(got)) != std::string("GET ").substr(0, got)) return false;
    pollfd wait{fd, POLLIN, 0};
    poll(&wait, 1, 20);
  }
  return false;
}

bool IsPlainPictureName(const std::string& name) {
  return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
         name.find("..") == std::string::npos;
}

}  // namespace

void CFileServer::ServePicture(int fd) {
  CPlainStream stream(fd);
  HttpRequest request;
  std::string error;
  if (ReadHttpRequest(stream, request, kHttpHeadWaitMs, kHttpBodyWaitMs, &error) != HttpReadResult::kRequest) return;
  if (httpLogOpen_) httpLog_.Record(request);
  HttpResponse response;
  const std::string name = request.path.size() > 1 ? request.path.substr(1) : std::string();
  if (request.method == "GET" && name.rfind("[", 0) == 0) {
    response = AnswerRoomPicture(name, dataDir_);
  } else {
    const QString path = QDir(dataDir_).filePath("photos/" + QString::fromStdString(name));
    if (request.method == "GET" && IsPlainPictureName(name) && QFileInfo(path).isFile()) {
      response.contentType = "image/jpeg";
      response.bodyFile = path;
    } else {
      response.status = 404;
      response.body = "not found";
    }
  }
  WriteHttpResponse(stream, response);
}

void CFileServer::Stop() {
  {
    std::lock_guard<std::mutex> hold(lock_);
    stopping_ = true;
  }
  freed_.notify_all();
  loop_.Stop();
}

QString CFileServer::StoredFilePath(const QString& key, const QString& name) const {
  if (!IsPlainFileName(key) || !IsPlainFileName(name)) return QString();
  const QString path = QDir(dataDir_).filePath("files/" + key + "/" + name);
  return QFileInfo(path).isFile() ? path : QString();
}

bool CFileServer::Stopping() {
  std::lock_guard<std::mutex> hold(lock_);
  return stopping_;
}

// While "<file>.stall" lies beside the file the request gets no answer; true when the
// marker went and the client is still there.
bool CFileServer::WaitWhileStalled(int fd, const QString& path) {
  const QString marker = path + ".stall";
  if (!QFileInfo::exists(marker)) return true;
  std::fprintf(stderr, "devserver: file server: holding %s\n", qUtf8Printable(QFileInfo(path).fileName()));
  while (QFileInfo::exists(marker)) {
    if (Stopping() || !ClientStillThere(fd)) return false;
    pollfd wait{fd, 0, 0};
    poll(&wait, 1, 50);
  }
  return true;
}

void CFileServer::ServeUpload(int fd, const QStringList& fields) {
  // "PUTA\t<key>\t<name>\tM", or with the size before the M in the length form.
  const bool lengthForm = fields.size() == 5;
  if (fields.size() != 4 && !lengthForm) return;
  if (!IsPlainFileName(fields[1]) || !IsPlainFileName(fields[2])) return;
  bool sizeOk = true;
  const qint64 length = lengthForm ? fields[3].toLongLong(&sizeOk) : -1;
  if (!sizeOk || (lengthForm && length < 0)) return;
  const QString folder = QDir(dataDir_).filePath("files/" + fields[1]);
  if (!QDir().mkpath(folder) || !SendAll(fd, "ready\f")) return;
  const qint64 stored = ReceiveUpload(fd, folder + "/" + fields[2], length);
  if (stored >= 0 && UploadsRefused(dataDir_)) {
    QFile::remove(folder + "/" + fields[2]);
    return;
  }
  if (stored >= 0) SendAll(fd, "ok\t" + QByteArray::number(stored) + "\f");
}

void CFileServer::ServePictureLine(int fd, const QStringList& fields) {
  // "puts\t<id>\t<size>" replaces the user's picture, "putP\t<id>\t0" removes it.
  if (fields.size() != 3 || !IsPlainFileName(fields[1])) return;
  const QString folder = QDir(dataDir_).filePath("photos");
  const QString path = folder + "/" + fields[1] + ".jpg";
  if (fields[0] == "putP") {
    QFile::remove(path);
    return;
  }
  bool sizeOk = false;
  const qint64 length = fields[2].toLongLong(&sizeOk);
  if (!sizeOk || length <= 0 || !QDir().mkpath(folder) || !SendAll(fd, "ready\f")) return;
  // The stored picture changes only once the new one is whole; the close tells the
  // client it is.
  ReceiveUpload(fd, path, length);
}

void CFileServer::Serve(int fd) {
  if (StartsWithHttpGet(fd)) {
    ServePicture(fd);
    shutdown(fd, SHUT_RDWR);
    return;
  }
  const QByteArray request = ReadRequest(fd);
  const QStringList fields = RequestFields(request);
  if (!fields.isEmpty() && fields[0] == "PUTA") {
    ServeUpload(fd, fields);
    shutdown(fd, SHUT_RDWR);
    return;
  }
  if (!fields.isEmpty() && (fields[0] == "puts" || fields[0] == "putP")) {
    ServePictureLine(fd, fields);
    shutdown(fd, SHUT_RDWR);
    return;
  }
  const QString path = fields.size() >= 4 && fields[0] == "GETA" ? StoredFilePath(fields[1], fields[2]) : QString();
  if (!path.isEmpty() && WaitWhileStalled(fd, path) && TakeSlot(fd)) {
    const qint64 size = QFileInfo(path).size();
    const QByteArray ready = "ready\t" + fields[2].toUtf8() + "\t" + QByteArray::number(size) + "\f";
    if (SendAll(fd, ready) && size > 0) {
      const QByteArray answer = ReadUntil(
          fd, kAnswerWaitMs, [](const QByteArray& t) { return t.contains('\f'); }, NeverOnPause, 0);
      if (answer.startsWith("ok\t")) SendFile(fd, path, SendBytesPerSecond(dataDir_));
    }
    ReleaseSlot();
  }
  // The client reads once more after the file: the close tells it the dialogue is over.
  shutdown(fd, SHUT_RDWR);
}

int CFileServer::SlotCount() const {
  if (commandLineSlots_ > 0) return commandLineSlots_;
  const Json::Value root = CurrentSettings(dataDir_);
  if (root["file_slots"].isIntegral() && root["file_slots"].asInt() > 0) return root["file_slots"].asInt();
  return kDefaultSlots;
}

bool CFileServer::TakeSlot(int fd) {
  const int slotCount = SlotCount();
  std::unique_lock<std::mutex> hold(lock_);
  const long long ticket = nextTicket_++;
  queue_.push_back(ticket);
  long long toldPlace = 0;
  for (;;) {
    const auto mine = std::find(queue_.begin(), queue_.end(), ticket);
    const long long place = mine - queue_.begin() + 1;
    if (stopping_) {
      queue_.erase(mine);
      freed_.notify_all();
      return false;
    }
    if (busy_ < slotCount && place == 1) {
      queue_.erase(mine);
      ++busy_;
      freed_.notify_all();
      return true;
    }
    if (place != toldPlace) {
      toldPlace = place;
      hold.unlock();
      const bool sent = SendAll(fd, "wait\t" + QByteArray::number(place) + "\f");
      hold.lock();
      if (!sent) toldPlace = -1;
    }
    freed_.wait_for(hold, std::chrono::milliseconds(100));
    if (toldPlace == -1 || !ClientStillThere(fd)) {
      queue_.erase(std::find(queue_.begin(), queue_.end(), ticket));
      freed_.notify_all();
      return false;
    }
  }
}

void CFileServer::ReleaseSlot() {
  {
    std::lock_guard<std::mutex> hold(lock_);
    --busy_;
  }
  freed_.notify_all();
}

}  // namespace devserver
