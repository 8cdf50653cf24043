// "/url/request": the web service behind the organisation chart's confirmed group
// links. A POST answers {"RESULTMESSAGE": ...} with DIR/web.json's
// "url_request_message" ("요청이 접수되었습니다." unless set), gzip-compressed for a
// client that accepts it; other methods are refused.
#include <QDir>
#include <QFile>

#include "tools/devserver/json_file.h"
#include "tools/devserver/link_services.h"

namespace devserver {

namespace {

std::string UrlRequestMessage(const QString& dataDir) {
  const QString path = QDir(dataDir).filePath("web.json");
  Json::Value root;
  std::string ignored;
  if (QFile::exists(path) && ReadJsonFile(path, root, &ignored) && root["url_request_message"].isString()) {
    return root["url_request_message"].asString();
  }
  return "요청이 접수되었습니다.";
}

}  // namespace

HttpResponse AnswerUrlRequest(const HttpRequest& request, const QString& dataDir) {
  if (request.method != "POST") return LinkTextAnswer(405, "POST only", "text/plain");
  Json::Value answer(Json::objectValue);
  answer["RESULTMESSAGE"] = UrlRequestMessage(dataDir);
  HttpResponse response = LinkJsonAnswer(200, answer);
  if (request.Header("Accept-Encoding").find("gzip") != std::string::npos) {
    response.body = GzipBytes(response.body);
    response.headers.emplace_back("Content-Encoding", "gzip");
  }
  return response;
}

}  // namespace devserver
