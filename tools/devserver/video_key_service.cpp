// The video-meeting service's key: the reservation page opens with it.
#include <json/json.h>

#include <QByteArray>
#include <QUuid>

#include "tools/devserver/link_services.h"

namespace devserver {

HttpResponse AnswerVideoKey(const HttpRequest& request, const CUserDirectory& directory) {
  const std::string encoded = LinkField(request, "identity");
  const std::string identity = QByteArray::fromBase64(QByteArray::fromStdString(encoded)).toStdString();
  if (!identity.empty()) {
    for (const DevUser& user : directory.Users()) {
      if (user.empCode != identity && user.id != identity) continue;
      Json::Value answer(Json::objectValue);
      answer["generateKey"] = "vk-" + user.id + "-" + QUuid::createUuid().toString(QUuid::Id128).left(8).toStdString();
      return LinkJsonAnswer(200, answer);
    }
  }
  return LinkTextAnswer(200, std::string(), "text/plain; charset=utf-8");
}

}  // namespace devserver
