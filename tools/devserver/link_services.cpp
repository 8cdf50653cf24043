/*
 * Picks the service that answers a request by its decoded path, and holds the small helpers that
 * build answers and look up fields. The tests run from top to bottom and the first match answers;
 * a path that matches none gives nullopt, which leaves the request to the caller.
 */
#include "tools/devserver/link_services.h"

#include <json/json.h>

namespace devserver {

namespace {

bool StartsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

}  // namespace

HttpResponse LinkJsonAnswer(int status, const Json::Value& value) {
  Json::StreamWriterBuilder builder;
  builder["indentation"] = "";
  builder["emitUTF8"] = true;
  return LinkTextAnswer(status, Json::writeString(builder, value), "application/json; charset=utf-8");
}

HttpResponse LinkTextAnswer(int status, const std::string& body, const std::string& type) {
  HttpResponse response;
  response.status = status;
  response.contentType = type;
  response.body = body;
  return response;
}

std::string LinkField(const HttpRequest& request, const std::string& name) {
  const auto query = request.QueryFields();
  // A field present in the query wins even when its value is empty; the form is then not
  // consulted.
  if (auto it = query.find(name); it != query.end()) return it->second;
  const auto form = request.FormFields();
  if (auto it = form.find(name); it != form.end()) return it->second;
  return std::string();
}

std::optional<HttpResponse> HandleLinkServices(const HttpRequest& request, const QString& dataDir,
                                               const CUserDirectory& directory) {
  const std::string& path = request.path;
  if (path == "/sso/check") return AnswerSsoCheck(request, directory);
  if (path == "/cowrix/files") return AnswerCowrixRequest(request, directory);
  if (path == "/site73/token") return AnswerSite73Token(request, directory);
  if (path == "/site22/authkey") return AnswerSite22Key(request, directory);
  if (path == "/video/key") return AnswerVideoKey(request, directory);
  if (path == "/url/request") return AnswerUrlRequest(request, dataDir);
  if (path == "/notify/list" || path == "/notify/submit") return AnswerNotifyChoices(request, dataDir);
  // Must stand before the "/pages/" prefix test, which would match this path too.
  if (path == "/pages/video_join") return AnswerVideoJoinPage(request);
  // "/pages/" is 7 characters long, so the bare prefix without a name is not answered here.
  if (StartsWith(path, "/pages/") && path.size() > 7) return AnswerNamedPage(path.substr(7), request);
  if (path == "/sso/entry") return AnswerNamedPage("sso-entry", request);
  // Cutting 5 characters leaves "desk" or "popup".
  if (path == "/web/desk" || path == "/web/popup") return AnswerScriptedPage(path.substr(5), request);
  if (path == "/web/approval") return AnswerApprovalPage(request);
  if (path == "/web/called") return LinkTextAnswer(200, "OK", "text/plain");
  if (StartsWith(path, "/[")) return AnswerRoomPicture(path.substr(1), dataDir);
  return std::nullopt;
}

}  // namespace devserver
