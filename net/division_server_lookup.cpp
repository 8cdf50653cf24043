/*
 * Asks a configured URL for the messenger server's address. LookUpDivisionServer reads the URL
 * template, puts in the user's id, fetches the answer and parses it; a failure at any step returns
 * false and leaves host and port as they were.
 */
#include "net/division_server_lookup.h"

#include <json/json.h>

#include <QUrl>
#include <algorithm>

#include "common/id_list.h"
#include "common/json_helpers.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "net/http_exchange.h"
#include "platform/text_codec.h"

namespace {

constexpr std::size_t kMaxAnswerBytes = 2048;
constexpr int kLookupTimeoutMs = 10000;

bool FetchAnswer(const CString& url, QByteArray& answer) {
  qv::net::HttpRequestSpec request;
  request.url = url.toUtf8().toStdString();
  request.totalTimeoutMs = kLookupTimeoutMs;
  request.maxReplyBytes = qv::net::kTokenReplyMaxBytes;
  const qv::net::HttpOutcome outcome =
      qv::net::PerformHttp(request, qv::net::HttpHeadSink(), [&answer](const char* data, std::size_t size) {
        // Bytes past the limit are dropped while the callback still returns true, so a long answer
        // does not stop the transfer here. With 1500 bytes held and 1000 arriving, room is 548 and
        // only those are added.
        const std::size_t room = kMaxAnswerBytes - std::min<std::size_t>(kMaxAnswerBytes, answer.size());
        answer.append(data, static_cast<qsizetype>(std::min(size, room)));
        return true;
      });
  return outcome.Completed();
}

}  // namespace

bool ParseDivisionServerAnswer(const QByteArray& answer, CString& host, int& port) {
  // The JSON parser expects UTF-8, so the bytes are converted first. The object check must come
  // before the lookups by name, which other kinds of JSON value do not support.
  const QByteArray utf8 = qv::FromAnsi(answer).toUtf8();
  Json::Value root;
  if (!ParseJsonBytes(std::string_view(utf8.constData(), utf8.size()), root) || !root.isObject()) return false;
  const auto text = [&root](const char* name) {
    // Only JSON strings are read; a missing member or one of another type gives an empty text and
    // so fails the checks below.
    return root[name].isString() ? QString::fromStdString(root[name].asString()) : CString();
  };
  const CString ip = text("IP");
  bool isNumber = false;
  const int answeredPort = text("PORT").toInt(&isNumber);
  // A port outside 1-65535 (or not a number) is no address: the configured one stays.
  if (ip.isEmpty() || !isNumber || answeredPort < 1 || answeredPort > 65535) return false;
  // Both outputs are written only after every check has passed, so a caller never gets a new host
  // with an old port.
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
