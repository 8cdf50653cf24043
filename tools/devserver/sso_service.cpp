// The single sign-on service's check: does it know the user?
#include <json/json.h>

#include "tools/devserver/link_services.h"

namespace devserver {

HttpResponse AnswerSsoCheck(const HttpRequest& request, const CUserDirectory& directory) {
  const std::string id = LinkField(request, "userId");
  Json::Value answer(Json::objectValue);
  const auto user = directory.FindById(id);
  if (user) {
    answer["status"] = "success";
    answer["data"] = "sso+" + user->id + "/token";  // "+" and "/" must reach the entry address encoded
  } else {
    answer["status"] = "failure";
    answer["failureCause"] = id.empty() ? "NO_USER_ID" : "UNKNOWN_USER";
  }
  return LinkJsonAnswer(200, answer);
}

}  // namespace devserver
