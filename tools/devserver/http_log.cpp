#include "tools/devserver/http_log.h"

#include <json/json.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringDecoder>

namespace devserver {

namespace {

bool IsPlainUtf8(const std::string& bytes) {
  if (bytes.find('\0') != std::string::npos) return false;
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString text = decoder.decode(QByteArray::fromStdString(bytes));
  return !decoder.hasError() && text.toUtf8().toStdString() == bytes;
}

}  // namespace

CHttpLog::~CHttpLog() {
  if (file_ != nullptr) fclose(file_);
}

bool CHttpLog::Open(const QString& dataDir) {
  file_ = fopen(QFile::encodeName(QDir(dataDir).filePath("http.log")).constData(), "ab");
  return file_ != nullptr;
}

void CHttpLog::Record(const HttpRequest& request) {
  Json::Value entry(Json::objectValue);
  entry["method"] = request.method;
  entry["target"] = request.target;
  Json::Value headers(Json::arrayValue);
  for (const auto& [name, value] : request.headers) {
    Json::Value pair(Json::arrayValue);
    pair.append(name);
    pair.append(value);
    headers.append(pair);
  }
  entry["headers"] = headers;
  if (IsPlainUtf8(request.body)) {
    entry["body"] = request.body;
  } else {
    entry["body_base64"] = QByteArray::fromStdString(request.body).toBase64().toStdString();
  }
  Json::StreamWriterBuilder builder;
  builder["indentation"] = "";
  builder["emitUTF8"] = true;
  const std::string line = Json::writeString(builder, entry) + "\n";
  std::lock_guard<std::mutex> hold(lock_);
  if (file_ == nullptr) return;
  fwrite(line.data(), 1, line.size(), file_);
  fflush(file_);
}

}  // namespace devserver
