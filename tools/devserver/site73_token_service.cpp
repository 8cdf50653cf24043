// The SITE73 token service: a short-lived token for a known user.
#include <json/json.h>

#include "tools/devserver/link_services.h"

namespace devserver {

HttpResponse AnswerSite73Token(const HttpRequest& request, const CUserDirectory& directory) {
  Json::Value answer(Json::objectValue);
  if (request.method != "POST" || request.Header("Authorization").rfind("Basic", 0) != 0) {
    answer["errorCode"] = "E400";
    answer["errorMessage"] = "POST with Basic authorisation expected";
    return LinkJsonAnswer(200, answer);
  }
  const auto user = directory.FindById(LinkField(request, "userId"));
  if (!user) {
    answer["errorCode"] = "E404";
    answer["errorMessage"] = "사용자를 찾을 수 없습니다.";
    return LinkJsonAnswer(200, answer);
  }
  answer["token"] = "site73-" + user->id;
  return LinkJsonAnswer(200, answer);
}

}  // namespace devserver
