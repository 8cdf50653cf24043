#include "tools/devserver/account_services.h"

#include <QDir>
#include <QFile>
#include <json/json.h>

#include "tools/devserver/json_file.h"
#include "tools/devserver/link_services.h"

namespace devserver {

namespace {

Json::Value Object(std::initializer_list<std::pair<const char*, std::string>> members) {
  Json::Value value(Json::objectValue);
  for (const auto& [name, text] : members) value[name] = text;
  return value;
}

// {"result", "userId", "message"}: the user's "otp" passes TYPE 0; TYPE 1 asks the
// phone, whose "fingerprint" answer decides.
HttpResponse AnswerSecondFactor(const HttpRequest& request, const CUserDirectory& directory) {
  const std::string id = LinkField(request, "USER_ID");
  const auto user = directory.FindById(id);
  const std::string type = LinkField(request, "TYPE");
  if (!user) return LinkJsonAnswer(200, Object({{"result", "fail"}, {"userId", id}, {"message", "등록되지 않은 사용자입니다."}}));
  if (type == "1") {
    if (user->fingerprint == "approve") return LinkJsonAnswer(200, Object({{"result", "success"}, {"userId", user->id}, {"message", ""}}));
    if (user->fingerprint == "pending") {
      return LinkJsonAnswer(200, Object({{"result", "retry"}, {"userId", user->id}, {"message", "휴대폰에서 인증을 완료해 주세요."}}));
    }
    return LinkJsonAnswer(200, Object({{"result", "fail"}, {"userId", user->id}, {"message", "생체인증이 거부되었습니다."}}));
  }
  const std::string otp = LinkField(request, "OTP");
  if (!user->otp.empty() && otp == user->otp) {
    return LinkJsonAnswer(200, Object({{"result", "success"}, {"userId", user->id}, {"message", ""}}));
  }
  return LinkJsonAnswer(200, Object({{"result", "fail"}, {"userId", user->id}, {"message", "OTP 번호가 올바르지 않습니다."}}));
}

HttpResponse AnswerWebSignOn(const HttpRequest& request, const CUserDirectory& directory) {
  const auto user = directory.FindBySsoToken(LinkField(request, "sso_token"));
  if (!user) return LinkJsonAnswer(200, Object({{"result", "fail"}, {"message", "사용자 정보를 찾을 수 없습니다."}}));
  return LinkJsonAnswer(200, Object({{"result", "success"}, {"realId", user->id}, {"message", ""}}));
}

HttpResponse AnswerPasswordChange(const HttpRequest& request, CUserDirectory& directory) {
  const std::string password = LinkField(request, "newPassword");
  const bool changed = !password.empty() && directory.SetPassword(LinkField(request, "userId"), password);
  return LinkJsonAnswer(200, Object({{"RESULT", changed ? "SUCCESS" : "FAIL"}}));
}

// The consent is kept in DIR/consents.json ({"ids": [...]}) and in the directory, whose
// records then report it.
HttpResponse AnswerAcceptance(const HttpRequest& request, const QString& dataDir, CUserDirectory& directory) {
  const auto user = directory.FindById(LinkField(request, "userId"));
  if (!user) return LinkTextAnswer(404, "unknown user", "text/plain; charset=utf-8");
  const QString path = QDir(dataDir).filePath("consents.json");
  Json::Value root(Json::objectValue);
  std::string error;
  if (QFile::exists(path)) ReadJsonFile(path, root, &error);
  if (!root["ids"].isArray()) root["ids"] = Json::Value(Json::arrayValue);
  root["ids"].append(user->id);
  directory.SetConsented(user->id);
  QFile out(path);
  if (out.open(QIODevice::WriteOnly | QIODevice::Truncate)) out.write(QByteArray::fromStdString(root.toStyledString()));
  return LinkTextAnswer(200, "OK", "text/plain; charset=utf-8");
}

HttpResponse AnswerCertificateRegistration(const HttpRequest& request, const CUserDirectory& directory,
                                           CSessionRegistry* registry) {
  const std::string id = LinkField(request, "userId");
  const bool complete = directory.FindById(id) && !LinkField(request, "b64Key").empty() &&
                        !LinkField(request, "b64Cert").empty() && !LinkField(request, "password").empty();
  if (complete) {
    if (registry != nullptr) registry->DeliverToUser(id, "GPKIRegistComplete");
    return LinkJsonAnswer(200, Object({{"result", "success"}, {"message", ""}}));
  }
  const std::string message = "인증서 정보가 올바르지 않습니다.";
  if (registry != nullptr) registry->DeliverToUser(id, "GPKIRegistFail\t" + message);
  return LinkJsonAnswer(200, Object({{"result", "fail"}, {"message", message}}));
}

}  // namespace

std::optional<HttpResponse> HandleAccountServices(const HttpRequest& request, const QString& dataDir,
                                                  CUserDirectory& directory, CSessionRegistry* registry) {
  const std::string& path = request.path;
  if (path == "/auth/second-factor") return AnswerSecondFactor(request, directory);
  if (path == "/sso/login") return AnswerWebSignOn(request, directory);
  if (path == "/account/password") return AnswerPasswordChange(request, directory);
  if (path == "/account/accept") return AnswerAcceptance(request, dataDir, directory);
  if (path == "/gpki/regist") return AnswerCertificateRegistration(request, directory, registry);
  return std::nullopt;
}

}  // namespace devserver
