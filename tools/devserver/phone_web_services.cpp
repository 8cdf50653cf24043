/*
 * Answers a few fixed web paths of the development server from JSON files in the data folder or
 * with canned replies. AnswerPhoneWebService picks a handler by the exact path, and that handler
 * builds the whole response. The code keeps nothing between requests and goes back to the file for
 * each answer that needs one.
 */
#include "tools/devserver/phone_web_services.h"

#include <QDir>
#include <QFile>

#include "tools/devserver/json_file.h"
#include "tools/devserver/web_services.h"

namespace devserver {
namespace {

// A missing or unreadable file gives a null value, not an error; callers treat null as "nothing
// configured".
Json::Value ReadDataFile(const QString& dataDir, const char* name) {
  Json::Value root;
  const QString path = QDir(dataDir).filePath(name);
  if (!QFile::exists(path) || !ReadJsonFile(path, root, nullptr)) return Json::Value();
  return root;
}

// {"result":"success"} unless the body asks to be refused ("refuse=1").
HttpResponse SubmitUserInfo(const HttpRequest& request) {
  Json::Value answer(Json::objectValue);
  // count() comes first because at() throws on an absent key.
  const bool refused = request.FormFields().count("refuse") != 0 && request.FormFields().at("refuse") == "1";
  answer["result"] = refused ? "fail" : "success";
  answer["message"] = refused ? "등록하지 못했습니다." : "등록되었습니다.";
  return JsonResponse(200, answer);
}

// GET: DIR/pickups.json's {"list": [{"name", "phone", "callid"}]}; POST: the pick-up.
HttpResponse DivertCall(const HttpRequest& request, const QString& dataDir) {
  if (request.method == "POST") return JsonResponse(200, Json::Value(Json::objectValue));
  Json::Value list = ReadDataFile(dataDir, "pickups.json");
  // Null from a missing file becomes {"list": []}; an object goes out unchanged, even without a
  // "list" member.
  if (!list.isObject()) {
    list = Json::Value(Json::objectValue);
    list["list"] = Json::Value(Json::arrayValue);
  }
  return JsonResponse(200, list);
}

// POST: 200, or 500 while settings.json holds "forward_refuse": true.
HttpResponse ForwardCall(const HttpRequest& request, const QString& dataDir) {
  if (request.method != "POST") return JsonResponse(405, Json::Value(Json::objectValue));
  // Without settings.json the member reads as null, which asBool() turns into false, so forwarding
  // succeeds.
  if (ReadDataFile(dataDir, "settings.json")["forward_refuse"].asBool()) return JsonResponse(500, Json::Value(Json::objectValue));
  return JsonResponse(200, Json::Value(Json::objectValue));
}

}  // namespace

// On false, `response` is left untouched.
bool AnswerPhoneWebService(const HttpRequest& request, const QString& dataDir, HttpResponse& response) {
  if (request.path == "/userinfo/submit") response = SubmitUserInfo(request);
  else if (request.path == "/call/divert") response = DivertCall(request, dataDir);
  else if (request.path == "/call/forward") response = ForwardCall(request, dataDir);
  else return false;
  return true;
}

}  // namespace devserver
