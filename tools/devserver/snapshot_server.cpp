#include "tools/devserver/snapshot_server.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>

#include <poll.h>
#include <sys/socket.h>

#include <cstring>
#include <thread>

#include "tools/devserver/http_wire.h"
#include "tools/devserver/json_file.h"
#include "tools/devserver/mcu_server.h"

namespace devserver {

namespace {

constexpr int kHeadTimeoutMs = 10000;
constexpr int kDrawnSize = 120;
constexpr int kLineSettleMs = 200;
constexpr int kStallStepMs = 50;
constexpr char kUploadWord[] = "puts\t";

bool IsPlainName(const std::string& name) {
  if (name.empty() || name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
      name.find("..") != std::string::npos)
    return false;
  for (const char c : name)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
  return true;
}

// "puts\t<name>\t<size>": the name and size, or false.
bool ParseUploadLine(const std::string& line, std::string& name, long long& size) {
  const std::size_t second = line.find('\t', std::strlen(kUploadWord));
  if (line.rfind(kUploadWord, 0) != 0 || second == std::string::npos) return false;
  name = line.substr(std::strlen(kUploadWord), second - std::strlen(kUploadWord));
  const std::string digits = line.substr(second + 1);
  if (digits.empty() || digits.size() > 18 || digits.find_first_not_of("0123456789") != std::string::npos) return false;
  size = std::stoll(digits);
  return true;
}

}  // namespace

CSnapshotServer::CSnapshotServer(const QString& dataDir) : dataDir_(dataDir) {}

bool CSnapshotServer::Start(const std::string& host, int port, std::string* error) {
  if (!log_.Open(dataDir_)) {
    if (error != nullptr) *error = "cannot write http.log";
    return false;
  }
  DrawListedSnapshots();
  return loop_.Start(host, port, [this](int fd) { Serve(fd); }, error);
}

void CSnapshotServer::DrawListedSnapshots() {
  Json::Value root;
  std::string error;
  const QString listPath = QDir(dataDir_).filePath("mcu.json");
  if (!QFile::exists(listPath) || !ReadJsonFile(listPath, root, &error) || !root["snapshots"].isObject()) return;
  const QDir folder(QDir(dataDir_).filePath("snapshots"));
  QDir().mkpath(folder.path());
  const Json::Value& snapshots = root["snapshots"];
  for (const std::string& name : snapshots.getMemberNames()) {
    const QString path = folder.filePath(QString::fromStdString(name) + ".jpg");
    if (!IsPlainName(name) || QFile::exists(path)) continue;
    QImage picture(kDrawnSize, kDrawnSize, QImage::Format_RGB32);
    picture.fill(QColor(QString::fromStdString(snapshots[name].asString())));
    picture.save(path, "JPEG");
  }
}

// Peeks at the first bytes: an upload begins with its word.
bool CSnapshotServer::BeginsUpload(int fd) {
  const std::size_t wordSize = std::strlen(kUploadWord);
  for (int waited = 0; waited < kHeadTimeoutMs; waited += kStallStepMs) {
    char head[8];
    const ssize_t n = recv(fd, head, wordSize, MSG_PEEK | MSG_DONTWAIT);
    if (n == 0) return false;
    if (n > 0 && std::memcmp(head, kUploadWord, static_cast<std::size_t>(n)) != 0) return false;
    if (n == static_cast<ssize_t>(wordSize)) return true;
    pollfd wait{fd, POLLIN, 0};
    poll(&wait, 1, kStallStepMs);
  }
  return false;
}

// False when the client went while the answer was held.
bool CSnapshotServer::HoldWhileStalled(int fd) {
  const QString marker = QDir(QDir(dataDir_).filePath("snapshots")).filePath("stall");
  while (QFile::exists(marker)) {
    pollfd wait{fd, POLLIN, 0};
    if (poll(&wait, 1, kStallStepMs) > 0) {
      char peek;
      if (recv(fd, &peek, 1, MSG_PEEK | MSG_DONTWAIT) <= 0) return false;
    }
  }
  return true;
}

void CSnapshotServer::ReceiveUpload(int fd) {
  CPlainStream stream(fd);
  std::string line;
  std::string name;
  long long size = 0;
  char block[4096];
  // The line has no terminator: it is what came before the answer, given a moment to
  // arrive whole.
  for (int timeout = kHeadTimeoutMs; !ParseUploadLine(line, name, size) || timeout == kHeadTimeoutMs;
       timeout = kLineSettleMs) {
    const long n = stream.Read(block, sizeof(block), timeout);
    if (n <= 0) break;
    line.append(block, static_cast<std::size_t>(n));
  }
  AppendMcuLog(dataDir_, line);
  if (!ParseUploadLine(line, name, size) || !IsPlainName(name) || size > kUploadLimit) return;
  if (!HoldWhileStalled(fd) || !stream.Write("ok", 2)) return;
  const QDir folder(QDir(dataDir_).filePath("snapshots"));
  QDir().mkpath(folder.path());
  const QString target = folder.filePath(QString::fromStdString(name) + ".jpg");
  QFile incoming(target + ".incoming");
  if (!incoming.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
  long long left = size;
  while (left > 0) {
    const long n = stream.Read(block, static_cast<std::size_t>(std::min<long long>(left, sizeof(block))), kHeadTimeoutMs);
    if (n <= 0 || incoming.write(block, n) != n) break;
    left -= n;
  }
  incoming.close();
  if (left != 0) {
    incoming.remove();
    return;
  }
  QFile::remove(target);
  if (!incoming.rename(target)) return;
  if (HoldWhileStalled(fd)) stream.Write("ok", 2);
}

void CSnapshotServer::Serve(int fd) {
  if (BeginsUpload(fd)) {
    ReceiveUpload(fd);
    return;
  }
  CPlainStream stream(fd);
  HttpRequest request;
  std::string error;
  if (ReadHttpRequest(stream, request, kHeadTimeoutMs, kHeadTimeoutMs, &error) != HttpReadResult::kRequest) return;
  log_.Record(request);
  HttpResponse response;
  const std::string suffix = ".jpg";
  const std::string name = request.path.size() > 1 + suffix.size() && request.path.ends_with(suffix)
                               ? request.path.substr(1, request.path.size() - 1 - suffix.size())
                               : std::string();
  const QString path = QDir(QDir(dataDir_).filePath("snapshots")).filePath(QString::fromStdString(name) + ".jpg");
  if (request.method == "GET" && IsPlainName(name) && QFile::exists(path)) {
    response.contentType = "image/jpeg";
    response.bodyFile = path;
  } else {
    response.status = 404;
    response.contentType = "text/html";
    response.body = "<html><body><h1>Error 404--Not Found</h1></body></html>";
  }
  WriteHttpResponse(stream, response);
}

}  // namespace devserver
