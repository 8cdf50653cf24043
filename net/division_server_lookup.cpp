#include "net/division_server_lookup.h"

#include <json/json.h>


#include <QUrl>

#include "common/id_list.h"
#include "common/json_helpers.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "net/curl_library.h"
#include "platform/text_codec.h"

namespace {

constexpr std::size_t kMaxAnswerBytes = 2048;
constexpr long kLookupTimeoutSeconds = 10;

std::size_t CollectAnswer(char* data, std::size_t size, std::size_t count, void* target) {
  auto* answer = static_cast<QByteArray*>(target);
  const std::size_t bytes = size * count;
  const std::size_t room = kMaxAnswerBytes - std::min<std::size_t>(kMaxAnswerBytes, answer->size());
  answer->append(data, static_cast<qsizetype>(std::min(bytes, room)));
  return bytes;
}

bool FetchAnswer(const CString& url, QByteArray& answer) {
  using qv::net::Curl;
  if (Curl() == nullptr) return false;
  CURL* curl = Curl()->easyInit();
  if (curl == nullptr) return false;
  const QByteArray target = url.toUtf8();
  Curl()->easySetopt(curl, CURLOPT_URL, target.constData());
  Curl()->easySetopt(curl, CURLOPT_WRITEFUNCTION, CollectAnswer);
  Curl()->easySetopt(curl, CURLOPT_WRITEDATA, &answer);
  Curl()->easySetopt(curl, CURLOPT_TIMEOUT, kLookupTimeoutSeconds);
  Curl()->easySetopt(curl, CURLOPT_NOSIGNAL, 1L);
  Curl()->easySetopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  const CURLcode result = Curl()->easyPerform(curl);
  Curl()->easyCleanup(curl);
  return result == CURLE_OK;
}

}  // namespace

bool ParseDivisionServerAnswer(const QByteArray& answer, CString& host, int& port) {
  const QByteArray utf8 = qv::FromAnsi(answer).toUtf8();
  Json::Value root;
  if (!ParseJsonBytes(std::string_view(utf8.constData(), utf8.size()), root) || !root.isObject()) return false;
  const auto text = [&root](const char* name) {
    return root[name].isString() ? QString::fromStdString(root[name].asString()) : CString();
  };
  const CString ip = text("IP");
  bool isNumber = false;
  const int answeredPort = text("PORT").toInt(&isNumber);
  // A port outside 1-65535 (or not a number) is no address: the configured one stays.
  if (ip.isEmpty() || !isNumber || answeredPort < 1 || answeredPort > 65535) return false;
  host = ip;
  port = answeredPort;
  return true;
}

CString DivisionServerUrl(const CString& urlTemplate, const CString& userId) {
  CString url = urlTemplate;
  const QByteArray encoded = QUrl::toPercentEncoding(StripIdSuffix(userId));
  url.replace("[USERID]", QString::fromLatin1(encoded));
  return url;
}

bool LookUpDivisionServer(CString& host, int& port) {
  const CString urlTemplate = ReadSetting("SERVER", "DIVISIONSERVER", "Server.ini", "").left(1024);
  if (urlTemplate.isEmpty()) return false;
  const CString url = DivisionServerUrl(urlTemplate, GetMyUserId());
  QByteArray answer;
  if (!FetchAnswer(url, answer)) return false;
  return ParseDivisionServerAnswer(answer, host, port);
}
