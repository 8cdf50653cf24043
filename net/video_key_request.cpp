#include "net/video_key_request.h"

#include <json/json.h>

#include "common/browser_open.h"
#include "common/json_helpers.h"
#include "common/settings_reader.h"
#include "common/text_convert.h"
#include "common/url_template.h"
#include "net/main_window_access.h"
#include "net/net_messages.h"
#include "net/window_post.h"
#include "platform/threads.h"

namespace {

CString ServiceUnreachableText() { return QString::fromUtf8("서비스에 연결할 수 없습니다."); }

void TellServiceUnreachable() {
  PostOwnedText(MainWindowHandle(), UM_NOTICE_TEXT, ServiceUnreachableText());
  BringMainWindowToFront();
}

CString FillVideoPlaceholders(CString text, const CString& encodedIdentity, const CString& userId) {
  ReplacePlaceholder(text, "<ENC_ID>", encodedIdentity);
  ReplacePlaceholder(text, "<USER_ID>", UrlEncodedUtf8(userId));
  return text;
}

bool QuickMenuFlag(const char* key, bool defaultValue) {
  const CString value = ReadSetting("VIDEO_RESERVE", key, "QuickMenu.ini", "");
  if (value.isEmpty()) return defaultValue;
  return value == QLatin1String("TRUE");
}

}  // namespace

CString EncodeVideoIdentity(const CString& identity) { return UrlEncodedUtf8(Base64EncodeText(identity)); }

qv::net::HttpRequestSpec BuildVideoKeyRequest(const VideoKeyJob& job) {
  const CString encoded = EncodeVideoIdentity(job.identity);
  const CString filled = FillVideoPlaceholders(job.keyAddress, encoded, job.userId);
  const qsizetype mark = filled.indexOf('?');
  const CString address = mark < 0 ? CString() : filled.left(mark);
  const CString body = mark < 0 ? CString() : filled.mid(mark + 1);
  const std::string bodyBytes = CStringToUtf8(body).toStdString();
  // The service is reached under the scheme its address names: a plain address
  // stays plain, an https one is verified like every other exchange.
  CString authority = address;
  if (authority.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)) authority = authority.mid(7);
  else if (authority.startsWith(QLatin1String("https://"), Qt::CaseInsensitive)) authority = authority.mid(8);
  // The Host header names the host alone, as the service's other clients send it.
  const CString host = authority.section('/', 0, 0).section(':', 0, 0);
  qv::net::HttpRequestSpec request = qv::net::MakeLegacyPost(address.toStdString(), bodyBytes, host.toStdString());
  request.headers.AddIfAbsent("Content-Type", body.indexOf('=') >= 1 ? "application/x-www-form-urlencoded"
                                                                      : "text/plain");
  return request;
}

CString ExtractVideoKey(const std::string& reply) {
  if (reply.empty()) return CString();
  Json::Value root;
  if (!ParseJsonBytes(reply, root) || !root.isObject()) return CString();
  const Json::Value& key = root["generateKey"];
  return key.isString() ? QString::fromStdString(key.asString()) : CString();
}

CString BuildVideoReservePage(const CString& key, const CString& encodedIdentity) {
  CString page = ReadConfigTable("VIDEO_RESERVE_URL");
  if (page.isEmpty()) return page;
  ReplacePlaceholder(page, "<KEY>", key);
  ReplacePlaceholder(page, "<ENC_ID>", encodedIdentity);
  return page;
}

void RunVideoKeyRequest(const VideoKeyJob& job) {
  const qv::net::HttpRequestSpec request = BuildVideoKeyRequest(job);
  std::string reply;
  const qv::net::HttpOutcome outcome =
      request.url.empty() ? qv::net::HttpOutcome{} : qv::net::PerformHttpCollect(request, reply);
  if (!outcome.Completed()) reply.clear();
  const CString key = ExtractVideoKey(reply);
  const CString page = key.isEmpty() ? CString() : BuildVideoReservePage(key, EncodeVideoIdentity(job.identity));
  if (page.isEmpty()) {
    TellServiceUnreachable();
    return;
  }
  bool post = QuickMenuFlag("ISPOST", false);
  bool bars = QuickMenuFlag("ISMENU", true);
  bool resizable = QuickMenuFlag("ISRESIZE", true);
  if (ReadInstalledClientIni("CLIENT", "USE_GROUPWARE_POST", "N") == QLatin1String("Y")) post = bars = resizable = true;
  const int width = SizeOrScreen(ReadConfigTable("VIDEO_RESERVE_WIDTH"), job.screenWidth);
  const int height = SizeOrScreen(ReadConfigTable("VIDEO_RESERVE_HEIGHT"), job.screenHeight);
  OpenUrlInBrowser(page, false, width, height, post, bars, resizable);
}

void StartVideoKeyRequest(const VideoKeyJob& job) {
  qv::StartWorker(QStringLiteral("VideoKey"), [job] { RunVideoKeyRequest(job); }).Detach();
}
