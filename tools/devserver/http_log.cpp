/*
 * Writes each received HTTP request as one line of JSON to http.log, after blanking credentials in
 * a copy of it. Open has to succeed before Record writes anything. Record prepares its line
 * without the lock and takes it just for the write, so requests from several threads do not mix
 * their lines.
 */
#include "tools/devserver/http_log.h"

#include <json/json.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringDecoder>

#include "common/text_convert.h"
#include "tools/devserver/private_log_file.h"

namespace devserver {

namespace {

bool IsPlainUtf8(const std::string& bytes) {
  // A zero byte is valid UTF-8, yet such a body is logged as base64.
  if (bytes.find('\0') != std::string::npos) return false;
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString text = decoder.decode(QByteArray::fromStdString(bytes));
  // The round trip also rejects bytes that decode without error but come back different, such as a
  // leading byte order mark.
  return !decoder.hasError() && text.toUtf8().toStdString() == bytes;
}

const char kBlanked[] = "******";

// The fields of the web services' requests that carry a password, a token or a code.
bool IsSecretField(const std::string& name) {
  for (const char* secret : {"pw", "password", "newPassword", "sso_token", "token", "OTP", "b64Key"}) {
    if (SameNameIgnoringCase(name, secret)) return true;
  }
  return false;
}

bool IsCredentialHeader(const std::string& name) {
  return SameNameIgnoringCase(name, "Authorization") || SameNameIgnoringCase(name, "Proxy-Authorization");
}

// "a=1&pw=x" as "a=1&pw=******"; the rest stays as sent.
std::string RedactUrlEncoded(const std::string& text) {
  std::string out;
  std::size_t start = 0;
  for (;;) {
    // The last pair has no '&' after it, so its end is the text's size: "a=1&pw=x" gives ends 3
    // and 8, and 8 stops the loop.
    const std::size_t end = std::min(text.find('&', start), text.size());
    const std::string pair = text.substr(start, end - start);
    const std::size_t equals = pair.find('=');
    // The name is decoded just for the comparison: "p%77=x" is recognised as pw and logged as
    // "p%77=******".
    if (equals != std::string::npos && IsSecretField(UrlDecode(pair.substr(0, equals)))) {
      out += pair.substr(0, equals + 1) + kBlanked;
    } else {
      out += pair;
    }
    if (end == text.size()) return out;
    out += '&';
    start = end + 1;
  }
}

// "Bearer tok" as "Bearer ******"; a scheme alone ("Basic") stays as it is.
std::string RedactCredentials(const std::string& value) {
  const std::size_t blank = value.find(' ');
  return blank == std::string::npos ? value : value.substr(0, blank + 1) + kBlanked;
}

}  // namespace

HttpRequest CHttpLog::Redact(const HttpRequest& request) {
  HttpRequest logged = request;
  if (!request.query.empty()) {
    logged.query = RedactUrlEncoded(request.query);
    // The target repeats the query, so it is rebuilt from the blanked one: "/a?pw=x" becomes
    // "/a?pw=******".
    logged.target = request.target.substr(0, request.target.find('?') + 1) + logged.query;
  }
  for (auto& [name, value] : logged.headers) {
    if (IsCredentialHeader(name)) value = RedactCredentials(value);
  }
  // A search, not an equality test, because parameters such as a charset may follow the type.
  if (request.Header("Content-Type").find("application/x-www-form-urlencoded") != std::string::npos) {
    logged.body = RedactUrlEncoded(request.body);
  }
  return logged;
}

CHttpLog::~CHttpLog() {
  if (file_ != nullptr) fclose(file_);
}

bool CHttpLog::Open(const QString& dataDir) {
  file_ = OpenPrivateLogFile(QDir(dataDir).filePath("http.log"));
  return file_ != nullptr;
}

void CHttpLog::Record(const HttpRequest& received) {
  const HttpRequest request = Redact(received);
  Json::Value entry(Json::objectValue);
  entry["method"] = request.method;
  entry["target"] = request.target;
  // Pairs in an array keep the order of the headers and any repeated names, which an object's keys
  // would lose.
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
  // Without indentation the entry stays on one line; line breaks inside values are escaped by
  // JSON.
  builder["indentation"] = "";
  builder["emitUTF8"] = true;
  const std::string line = Json::writeString(builder, entry) + "\n";
  std::lock_guard<std::mutex> hold(lock_);
  if (file_ == nullptr) return;
  fwrite(line.data(), 1, line.size(), file_);
  // Flushed at each entry, so a reader of the log sees the request while the server still runs.
  fflush(file_);
}

}  // namespace devserver
