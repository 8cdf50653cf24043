#include "users/detail/user_info_submit.h"

#include <memory>
#include <string>

#include "common/json_helpers.h"
#include "net/http_exchange.h"
#include "net/http_request_flags.h"
#include "platform/threads.h"
#include "platform/window/owned_post.h"
#include "users/detail/user_detail_messages.h"

namespace {

bool StartsWithEither(const CString& text, const char* lower, const char* upper) {
  return text.startsWith(QLatin1String(lower)) || text.startsWith(QLatin1String(upper));
}

void RunSubmit(const DetailSubmitTarget& target, HWND view) {
  const std::string body = target.body.toUtf8().toStdString();
  qv::net::HttpRequestSpec request =
      qv::net::MakeLegacyPost(BuildRequestUrl(target.secure ? kRequestFlagSecure : 0, target.host, target.port, target.path),
                              body, target.host.toStdString());
  request.headers.AddIfAbsent("Content-Type", "application/x-www-form-urlencoded");
  std::string reply;
  qv::net::PerformHttpCollect(request, reply);  // a failure posts what came, often nothing
  auto posted = std::make_unique<DetailSubmitReply>();
  posted->text = QString::fromUtf8(reply.data(), static_cast<int>(reply.size()));
  qv::PostOwned(view, UM_USERINFO_SUBMIT_RESULT, std::move(posted));
}

}  // namespace

DetailSubmitTarget SplitSubmitAddress(const CString& address) {
  DetailSubmitTarget target;
  CString rest = address;
  if (StartsWithEither(rest, "http://", "HTTP://")) {
    rest = rest.mid(7);
  } else if (StartsWithEither(rest, "https://", "HTTPS://")) {
    rest = rest.mid(8);
    target.secure = true;
  }
  const int slash = rest.indexOf(QLatin1Char('/'));
  CString host = slash < 0 ? rest : rest.left(slash);
  CString path = slash < 0 ? CString("/") : rest.mid(slash);
  target.port = target.secure ? 443 : 80;
  if (const int colon = host.indexOf(QLatin1Char(':')); colon >= 0) {
    target.port = host.mid(colon + 1).toInt();
    host = host.left(colon);
  }
  target.host = host;
  const int question = path.indexOf(QLatin1Char('?'));
  target.path = question < 0 ? path : path.left(question);
  target.body = question < 0 ? CString() : path.mid(question + 1);
  return target;
}

void StartUserInfoSubmit(const CString& address, HWND view) {
  const DetailSubmitTarget target = SplitSubmitAddress(address);
  qv::StartWorker(QStringLiteral("UserInfoSubmit"), [target, view] { RunSubmit(target, view); }).Detach();
}

DetailSubmitAnswer ReadSubmitAnswer(const CString& reply) {
  DetailSubmitAnswer answer;
  answer.success = GetJsonString(reply, "result") == QLatin1String("success");
  answer.message = GetJsonString(reply, "message");
  return answer;
}
