#include "net/site_sign_on_threads.h"

#include <QGuiApplication>
#include <QScreen>

#include "common/browser_open.h"
#include "common/debug_log.h"
#include "common/json_helpers.h"
#include "common/server_config_map.h"
#include "common/settings_reader.h"
#include "common/text_convert.h"
#include "common/url_template.h"
#include "common/web_link_values.h"
#include "net/http_exchange.h"
#include "net/http_request_flags.h"
#include "net/main_window_access.h"
#include "net/net_messages.h"
#include "net/site_sso_link.h"
#include "net/window_post.h"
#include "platform/threads.h"

namespace {

int ScreenSize(bool width) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return 0;
  return width ? screen->geometry().width() : screen->geometry().height();
}

// The text between <name ...> and </name>; empty when either is missing.
CString ElementText(const CString& text, const QString& name) {
  const qsizetype open = text.indexOf("<" + name);
  if (open < 0) return CString();
  const qsizetype start = text.indexOf('>', open);
  const qsizetype end = text.indexOf("</" + name + ">", start);
  if (start < 0 || end < 0) return CString();
  return text.mid(start + 1, end - start - 1);
}

bool OtherListSwitch(const CString& section, const CString& key) {
  return ReadSetting(section, key, "OtherList.ini", "") == QLatin1String("TRUE");
}

void OpenSitePage(const CString& address, int width, int height, bool post, bool bars, bool resizable) {
  const CString program = GetSiteBrowserProgram();
  if (program.isEmpty()) {
    OpenUrlInBrowser(address, false, width, height, post, bars, resizable);
  } else {
    StartBrowserProgram(program, address);
  }
}

void OpenGroupwarePage(const CString& key) {
  CString address = ReadConfigTable("SITE22_GROUPWARE_URL");
  if (address.isEmpty() || key.isEmpty()) return;
  ReplacePlaceholder(address, "<AUTH_KEY>", UrlEncodedAnsi(key));
  const CString section = ReadSetting("MOD_USER_INFO", "LINK", "OtherList.ini", "").isEmpty() ? CString("CHG_PWD")
                                                                                              : CString("MOD_USER_INFO");
  const int width = SizeOrScreen(ReadConfigTable("SITE22_GROUPWARE_WIDTH"), ScreenSize(true));
  const int height = SizeOrScreen(ReadConfigTable("SITE22_GROUPWARE_HEIGHT"), ScreenSize(false));
  OpenSitePage(address, width, height, OtherListSwitch(section, "ISPOST"), OtherListSwitch(section, "ISMENU"),
               OtherListSwitch(section, "ISRESIZE"));
}

}  // namespace

CString ExtractSite22AuthKey(const CString& reply) {
  const CString info = ElementText(ElementText(reply, "ndata"), "info");
  const qsizetype cdata = info.indexOf(QLatin1String("<![CDATA["));
  if (cdata < 0) return CString();
  const qsizetype start = cdata + 9;
  const qsizetype end = info.indexOf(']', start);
  return end < 0 ? info.mid(start) : info.mid(start, end - start);
}

void CSite22AuthKeyThread::Start() const {
  qv::StartWorker(QStringLiteral("Site22AuthKey"), [fields = *this] { fields.Run(); }).Detach();
}

void CSite22AuthKeyThread::Run() const {
  const QByteArray bodyBytes = CStringToMultiByte(body, true);
  qv::net::HttpRequestSpec request;
  request.method = isPost != 0 ? "POST" : "GET";
  request.url = BuildRequestUrl(requestFlags, host, port, path);
  if (isPost != 0) {
    request.body = bodyBytes.toStdString();
    qv::net::CHttpHeaders& headers = request.headers;
    headers.AddIfAbsent("Accept", qv::net::kLegacyAcceptTypes);
    headers.AddIfAbsent("User-Agent", "Mozilla/4.0");
    headers.AddIfAbsent("Content-Length", std::to_string(bodyBytes.size()));
    headers.AddIfAbsent("Host", host.toStdString());
    headers.AddIfAbsent("Content-Type", body.indexOf(QLatin1Char('='), 1) >= 1 ? "application/x-www-form-urlencoded"
                                                                                : "text/plain");
  }
  request.maxReplyBytes = qv::net::kTokenReplyMaxBytes;
  std::string reply;
  const qv::net::HttpOutcome outcome = qv::net::PerformHttpCollect(request, reply);
  if (!outcome.Completed()) return;  // a network failure ends the job without a word
  if (outcome.head.status == 200 && kind != 0) OpenGroupwarePage(ExtractSite22AuthKey(Utf8ToCString(reply)));
  BringMainWindowToFront();
}

void CSite73TokenThread::Start() const {
  qv::StartWorker(QStringLiteral("Site73Token"), [fields = *this] { fields.Run(); }).Detach();
}

void CSite73TokenThread::Run() const {
  const QByteArray bodyBytes = CStringToUtf8(body);
  qv::net::HttpRequestSpec request =
      qv::net::MakeLegacyPost(BuildRequestUrl(requestFlags, host, port, path), bodyBytes.toStdString(), host.toStdString());
  qv::net::CHttpHeaders& headers = request.headers;
  headers.AddIfAbsent("Content-Type", "application/x-www-form-urlencoded");
  headers.AddIfAbsent("Authorization", "Basic " + credential.toStdString());
  request.maxReplyBytes = qv::net::kTokenReplyMaxBytes;
  std::string reply;
  const qv::net::HttpOutcome outcome = qv::net::PerformHttpCollect(request, reply);
  if (!outcome.Completed() || outcome.head.status != 200) return;
  const CString text = Utf8ToCString(reply);
  const CString token = GetJsonString(text, "token");
  const CString errorCode = GetJsonString(text, "errorCode");
  const CString errorMessage = GetJsonString(text, "errorMessage");
  if (!errorCode.isEmpty() || !errorMessage.isEmpty()) {
    PostOwnedText(MainWindowHandle(), UM_NOTICE_TEXT, errorCode + " : " + errorMessage);
    return;
  }
  if (token.isEmpty()) return;
  CString address = link;
  ReplacePlaceholder(address, "<SITE73_TOKEN>", token);
  // A token that itself holds the placeholder would send the link round again.
  if (address.contains(QLatin1String("<SITE73_TOKEN>"))) return;
  if (openThroughSiteLink != 0) {
    OpenSiteSsoLink(address, alarmId, isPost != 0, kind);
    return;
  }
  const int width = SizeOrScreen(ServerConfigMap::Get("SITE73_WIDTH"), ScreenSize(true));
  const int height = SizeOrScreen(ServerConfigMap::Get("SITE73_HEIGHT"), ScreenSize(false));
  OpenSitePage(address, width, height, false, true, true);
}
