#include "tools/devserver/address_lookup_service.h"

#include <json/json.h>

#include "tools/devserver/web_services.h"

namespace devserver {

std::optional<HttpResponse> AnswerAddressLookup(const HttpRequest& request, const CUserDirectory& directory,
                                                const std::string& messengerAddress) {
  if (request.path != "/division") return std::nullopt;
  Json::Value answer(Json::objectValue);
  const auto fields = request.QueryFields();
  const auto user = fields.find("userId");
  const std::size_t colon = messengerAddress.rfind(':');
  if (user != fields.end() && directory.FindById(user->second) && colon != std::string::npos) {
    answer["IP"] = messengerAddress.substr(0, colon);
    answer["PORT"] = messengerAddress.substr(colon + 1);
  }
  return JsonResponse(200, answer);
}

}  // namespace devserver
