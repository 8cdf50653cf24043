#include "tools/devserver/web_services.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <random>
#include <sstream>

#include "platform/text_codec.h"
#include "tools/devserver/json_file.h"
#include "tools/devserver/link_services.h"
#include "tools/devserver/multipart_reader.h"
#include "tools/devserver/coworker_service.h"
#include "tools/devserver/phone_web_services.h"
#include "tools/devserver/update_service.h"

namespace devserver {

namespace {

std::string CompactJson(const Json::Value& value) {
  Json::StreamWriterBuilder builder;
  builder["indentation"] = "";
  builder["emitUTF8"] = true;
  return Json::writeString(builder, value);
}

HttpResponse ErrorJson(int status, int code, const std::string& message) {
  Json::Value body(Json::objectValue);
  body["status"] = code;
  body["message"] = message;
  return JsonResponse(status, body);
}

HttpResponse Text(int status, const std::string& text, const std::string& type = "text/plain; charset=utf-8") {
  HttpResponse response;
  response.status = status;
  response.contentType = type;
  response.body = text;
  return response;
}

HttpResponse ErrorPage(int status) {
  if (status == 404) return NotFoundPage();
  return Text(status,
              "<html><head><title>Error " + std::to_string(status) + "</title></head><body><h2>Error " +
                  std::to_string(status) + "--Internal Server Error</h2></body></html>",
              "text/html");
}

bool StartsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

// A file name taken from a request must stay inside its folder.
bool IsPlainName(const std::string& name) {
  return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
         name != "." && name != ".." && name.find("..") == std::string::npos;
}

// A file of DIR/files whose Content-Length promises 100 bytes more than it sends
// before the connection ends: a download cut short.
HttpResponse ShortFile(const QString& dataDir, const std::string& name) {
  const QString path = QDir(dataDir).filePath("files/" + QString::fromStdString(name));
  if (!IsPlainName(name) || !QFileInfo(path).isFile()) return NotFoundPage();
  HttpResponse response;
  response.contentType = "application/octet-stream";
  response.bodyFile = path;
  response.noLength = true;
  response.headers.emplace_back("Content-Length", std::to_string(QFileInfo(path).size() + 100));
  return response;
}

std::string PictureType(const std::string& name) {
  const std::string suffix = QFileInfo(QString::fromStdString(name)).suffix().toLower().toStdString();
  if (suffix == "png") return "image/png";
  if (suffix == "jpg" || suffix == "jpeg") return "image/jpeg";
  if (suffix == "gif") return "image/gif";
  return "application/octet-stream";
}

// The request's field from its query or its form body.
std::string FieldOf(const HttpRequest& request, const std::string& name) {
  const auto query = request.QueryFields();
  if (auto it = query.find(name); it != query.end()) return it->second;
  const auto form = request.FormFields();
  if (auto it = form.find(name); it != form.end()) return it->second;
  return std::string();
}

bool AcceptsGzip(const HttpRequest& request) { return request.Header("Accept-Encoding").find("gzip") != std::string::npos; }

}  // namespace

HttpResponse JsonResponse(int status, const Json::Value& value) {
  return Text(status, CompactJson(value), "application/json; charset=utf-8");
}

HttpResponse NotFoundPage() {
  return Text(404,
              "<html><head><title>Error 404--Not Found</title></head><body><h2>Error 404--Not Found</h2>"
              "<p>The server has not found anything matching the Request-URI.</p></body></html>",
              "text/html");
}

CWebServices::CWebServices(const QString& dataDir, const CUserDirectory& directory)
    : dataDir_(dataDir), directory_(directory) {}

bool CWebServices::Load(std::string* error) {
  if (!PrepareUpdateFolder(dataDir_, error)) return false;
  const QString webPath = QDir(dataDir_).filePath("web.json");
  if (QFile::exists(webPath)) {
    Json::Value root;
    if (!ReadJsonFile(webPath, root, error)) return false;
    if (root["token_message"].isString()) tokenMessage_ = root["token_message"].asString();
    if (root["coedit_service_token"].isString()) coEditServiceToken_ = root["coedit_service_token"].asString();
    for (const Json::Value& device : root["uc_devices"]) {
      if (device.isString()) ucDevices_.insert(device.asString());
    }
  }
  if (ucDevices_.empty()) {
    for (const DevUser& user : directory_.Users()) {
      if (!user.empCode.empty()) ucDevices_.insert(user.empCode);
    }
  }
  const QString menuPath = QDir(dataDir_).filePath("quickmenu.json");
  if (QFile::exists(menuPath)) {
    Json::Value root;
    if (!ReadJsonFile(menuPath, root, error)) return false;
    if (root.isObject()) quickMenu_ = root;
  }
  return true;
}

HttpResponse CWebServices::Handle(const HttpRequest& request) {
  const std::string& path = request.path;
  if (path == "/token") return IssueToken(request);
  if (path == "/token/plain") return IssuePlainToken();
  // The own information made public or private: acknowledged, nothing kept.
  if (path == "/public" && request.method == "GET") return Text(200, "OK", "text/plain");
  if (path == "/coedit/token") return IssueCoEditToken(request);
  if (path == "/coedit/upload") return UploadCoEditDocument(request);
  if (path == "/coedit/open") return OpenCoEditDocument(request);
  if (StartsWith(path, "/coedit/")) return ErrorJson(404, 1002, "요청한 문서 서비스를 찾을 수 없습니다.");
  if (path == "/form/auth") return CheckAccount(request);
  if (HttpResponse phone; AnswerPhoneWebService(request, dataDir_, phone)) return phone;
  if (HttpResponse coworker; AnswerCoworkerService(request, dataDir_, coworker)) return coworker;
  if (StartsWith(path, "/call/")) return PlaceCall(request);
  if (StartsWith(path, "/uc/")) return PlaceUcCall(request);
  if (StartsWith(path, "/quickmenu/")) return QuickMenuItem(path.substr(11));
  if (StartsWith(path, "/files/")) return PhoneBookFile(path.substr(7));
  if (StartsWith(path, "/short/")) return ShortFile(dataDir_, path.substr(7));
  if (StartsWith(path, "/photos/")) return Picture(request, path.substr(8));
  if (StartsWith(path, "/status/")) return ErrorPage(std::atoi(path.substr(8).c_str()));
  if (auto answer = HandleLinkServices(request, dataDir_, directory_)) return *answer;
  if (auto answer = ServeUpdateRequest(request, dataDir_)) return *answer;
  ExtraRoutes extra;
  {
    std::lock_guard<std::mutex> hold(lock_);
    extra = extraRoutes_;
  }
  if (extra) {
    if (auto answer = extra(request)) return *answer;
  }
  return NotFoundPage();
}

void CWebServices::SetExtraRoutes(ExtraRoutes routes) {
  std::lock_guard<std::mutex> hold(lock_);
  extraRoutes_ = std::move(routes);
}

std::string CWebServices::NewToken(const char* prefix) {
  static thread_local std::mt19937_64 random{std::random_device{}()};
  char digits[17];
  std::snprintf(digits, sizeof(digits), "%016llx", static_cast<unsigned long long>(random()));
  return std::string(prefix) + digits;
}

bool CWebServices::IsWebToken(const std::string& token) {
  std::lock_guard<std::mutex> hold(lock_);
  return webTokens_.count(token) > 0;
}

bool CWebServices::IsCoEditToken(const std::string& token) {
  std::lock_guard<std::mutex> hold(lock_);
  return coEditTokens_.count(token) > 0;
}

// The web access token of a user named by "userId" (an id): the reply names the
// user by employee number, as the client checks it.
HttpResponse CWebServices::IssueToken(const HttpRequest& request) {
  const auto user = directory_.FindById(FieldOf(request, "userId"));
  if (!user) return ErrorJson(404, 404, "사용자를 찾을 수 없습니다.");
  const std::string token = NewToken("web-");
  {
    std::lock_guard<std::mutex> hold(lock_);
    webTokens_.insert(token);
  }
  Json::Value body(Json::objectValue);
  body["userId"] = user->empCode;
  body["token"] = token;
  body["message"] = tokenMessage_;
  return JsonResponse(200, body);
}

HttpResponse CWebServices::IssuePlainToken() {
  const std::string token = NewToken("web-");
  std::lock_guard<std::mutex> hold(lock_);
  webTokens_.insert(token);
  return Text(200, token);
}

HttpResponse CWebServices::IssueCoEditToken(const HttpRequest& request) {
  if (request.BearerToken() != coEditServiceToken_) return ErrorJson(401, 1001, "인증 토큰이 올바르지 않습니다.");
  const std::string token = NewToken("coedit-");
  std::lock_guard<std::mutex> hold(lock_);
  coEditTokens_.insert(token);
  return Text(200, token);
}

HttpResponse CWebServices::UploadCoEditDocument(const HttpRequest& request) {
  if (request.method != "POST") return ErrorJson(405, 1000, "POST 요청만 받습니다.");
  if (!IsCoEditToken(request.BearerToken())) return ErrorJson(401, 1001, "인증 토큰이 올바르지 않습니다.");
  std::vector<FormPart> parts;
  std::string error;
  if (!ReadMultipartForm(request.Header("Content-Type"), request.body, parts, &error)) {
    return ErrorJson(400, 1003, "잘못된 업로드 요청입니다: " + error);
  }
  const FormPart* file = nullptr;
  for (const FormPart& part : parts) {
    if (part.name == "multipartFile" && !part.fileName.empty()) file = &part;
    if (part.name == "attendees") {
      Json::Value attendees;
      Json::CharReaderBuilder builder;
      std::string parseError;
      std::istringstream in(part.bytes);
      if (part.contentType != "application/json" || !Json::parseFromStream(builder, in, &attendees, &parseError) ||
          !attendees.isArray()) {
        return ErrorJson(400, 1004, "참석자 목록이 올바르지 않습니다.");
      }
      for (const Json::Value& person : attendees) {
        if (!person["email"].isString() || !person["authority"].isInt()) {
          return ErrorJson(400, 1004, "참석자 목록이 올바르지 않습니다.");
        }
      }
    }
  }
  if (file == nullptr) return ErrorJson(400, 1003, "업로드할 파일이 없습니다.");
  std::string fileId;
  {
    std::lock_guard<std::mutex> hold(lock_);
    fileId = "DOC" + std::to_string(nextDocument_++);
    documents_[fileId] = file->fileName;
  }
  Json::Value body(Json::objectValue);
  body["fileId"] = fileId;
  body["fileName"] = file->fileName;
  return JsonResponse(200, body);
}

HttpResponse CWebServices::OpenCoEditDocument(const HttpRequest& request) {
  if (!IsCoEditToken(request.BearerToken())) return ErrorJson(401, 1001, "인증 토큰이 올바르지 않습니다.");
  const std::string fileId = FieldOf(request, "fileId");
  {
    std::lock_guard<std::mutex> hold(lock_);
    if (documents_.count(fileId) == 0) return ErrorJson(404, 1002, "문서를 찾을 수 없습니다.");
  }
  Json::Value body(Json::objectValue);
  body["uri"] = "vd-coedit://open?fileId=" + fileId;
  return JsonResponse(200, body);
}

// A site's account check: "id" and "pw" of a form. The answer is in the ANSI code
// page, as such services write it.
HttpResponse CWebServices::CheckAccount(const HttpRequest& request) {
  const auto user = directory_.FindById(FieldOf(request, "id"));
  const bool accepted = user && user->password == FieldOf(request, "pw");
  std::string text = accepted ? "<authCode>200</authCode>" : "<authCode>401</authCode>";
  if (accepted) text += "<name>" + qv::ToAnsi(QString::fromStdString(user->name)).toStdString() + "</name>";
  HttpResponse response = Text(200, text, "text/xml; charset=euc-kr");
  if (AcceptsGzip(request)) {
    response.body = GzipBytes(response.body);
    response.headers.emplace_back("Content-Encoding", "gzip");
  }
  return response;
}

HttpResponse CWebServices::PlaceCall(const HttpRequest& request) {
  if (request.method != "POST") return ErrorJson(405, 1000, "POST 요청만 받습니다.");
  if (!IsWebToken(request.BearerToken())) return ErrorJson(401, 1001, "인증 토큰이 올바르지 않습니다.");
  return JsonResponse(200, Json::Value(Json::objectValue));
}

// The telephony service's own GET: the client names itself "UC", and the called
// device must be one the exchange knows.
HttpResponse CWebServices::PlaceUcCall(const HttpRequest& request) {
  if (request.method != "GET" || request.Header("User-Agent") != "UC") return ErrorPage(400);
  std::string device = FieldOf(request, "called");
  if (device.empty()) device = FieldOf(request, "todevice");
  if (ucDevices_.count(device) == 0) return NotFoundPage();
  return Text(200, "OK");
}

// DIR/quickmenu.json: {"NAME": {"json": {...}} or {"text": "...", "chunked": true,
// "no_length": true, "status": 200}}.
HttpResponse CWebServices::QuickMenuItem(const std::string& name) {
  if (!quickMenu_.isMember(name) || !quickMenu_[name].isObject()) return NotFoundPage();
  const Json::Value& item = quickMenu_[name];
  HttpResponse response = item.isMember("json") ? JsonResponse(200, item["json"]) : Text(200, item["text"].asString());
  if (item["status"].isInt()) response.status = item["status"].asInt();
  response.chunked = item["chunked"].asBool();
  response.noLength = item["no_length"].asBool();
  return response;
}

HttpResponse CWebServices::PhoneBookFile(const std::string& name) {
  const QString path = QDir(dataDir_).filePath("files/" + QString::fromStdString(name));
  if (!IsPlainName(name) || !QFileInfo(path).isFile()) return NotFoundPage();
  HttpResponse response;
  response.contentType = "application/octet-stream";
  response.bodyFile = path;
  return response;
}

HttpResponse CWebServices::Picture(const HttpRequest& request, const std::string& key) {
  // A room picture names its user in "userId" and comes with the three others; a
  // user's photo comes without any of them.
  if (!request.Header("userId").empty()) {
    for (const char* header : {"width", "height", "clientType"}) {
      if (request.Header(header).empty()) return Text(400, std::string("missing header ") + header);
    }
  }
  const QString path = QDir(dataDir_).filePath("photos/" + QString::fromStdString(key));
  if (!IsPlainName(key) || !QFileInfo(path).isFile()) return NotFoundPage();
  HttpResponse response;
  response.contentType = PictureType(key);
  response.bodyFile = path;
  return response;
}

}  // namespace devserver
