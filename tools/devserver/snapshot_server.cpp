#include "tools/devserver/snapshot_server.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>

#include "tools/devserver/http_wire.h"
#include "tools/devserver/json_file.h"

namespace devserver {

namespace {

constexpr int kHeadTimeoutMs = 10000;
constexpr int kDrawnSize = 120;

bool IsPlainName(const std::string& name) {
  return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
         name.find("..") == std::string::npos;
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

void CSnapshotServer::Serve(int fd) {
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
