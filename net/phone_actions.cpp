#include "net/phone_actions.h"

#include <QUrl>

#include "common/link_notices.h"
#include "common/messenger_mgr.h"
#include "common/server_config_map.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_code.h"
#include "common/text_convert.h"
#include "common/text_resources.h"
#include "common/url_template.h"
#include "common/web_link_values.h"
#include "common/web_tokens.h"
#include "net/call_thread.h"
#include "net/http_exchange.h"
#include "net/http_request_flags.h"
#include "net/link_user_records.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"

namespace {

bool IsSecureAddress(const CString& url) { return url.startsWith(QLatin1String("https://"), Qt::CaseInsensitive); }

CString WithDate(const CString& url) { return url + "&date=" + LocalTimeDigits(); }

// The extension of the user's own cached record (detail field 3).
CString OwnDevice() {
  const LinkUserRecord own = FindLinkUserRecord(GetMyUserId());
  return own.found ? DetailField(own.info, 3) : CString();
}

void StartCallThread(const CString& url, HWND owner) {
  const UrlTemplateAddress address = SplitUrlTemplateAddress(url, true);
  CCallThread call;
  call.host = address.host;
  call.port = address.port;
  call.path = address.path;
  call.body = address.body;
  // The token is a credential: it travels only over TLS with the certificate checked.
  call.bearerToken = address.secure ? GetWebAccessToken() : CString();
  call.requestFlags = address.secure ? kRequestFlagSecure : 0;
  call.owner = owner;
  call.Start();
}

// The request of the synchronous path: the whole address, answered before the call
// returns. The window does not respond meanwhile, so a second click cannot start a
// second call inside the first; only the status is read, and the wait is bounded by
// the exchange's stall time-out.
void SendCallRequestNow(const CString& url) {
  const CString caption = GetApplicationName();
  if (url.isEmpty()) {
    ShowLinkErrorBox(QStringLiteral(u"서버에 설정값이 없습니다."), caption);
    return;
  }
  const QUrl parsed(url, QUrl::StrictMode);
  if (!parsed.isValid() || parsed.scheme().compare(QLatin1String("http"), Qt::CaseInsensitive) != 0 ||
      parsed.host().isEmpty()) {
    ShowLinkErrorBox(QStringLiteral(u"데이터가 올바르지 않습니다."),
                     ReadInstalledClientIni("CLIENT", "APP_NAME",
                                            CResourceMgr::GetInstance().GetString("ST_APPLICATION_NAME", caption)));
    return;
  }
  qv::net::HttpRequestSpec request;
  request.method = "GET";
  request.url = parsed.toString(QUrl::FullyEncoded).toStdString();
  request.headers.AddIfAbsent("User-Agent", "UC");
  const qv::net::HttpOutcome outcome = qv::net::PerformHttpBlocking(
      request, [](const qv::net::HttpReplyHead&) { return false; }, qv::net::HttpBodySink());
  if (!outcome.answered) return;  // the service could not be reached or timed out: nothing is said
  if (outcome.head.status != 200)
    ShowLinkErrorBox(QStringLiteral(u"데이터가 올바르지 않아 서버에 전달되지 못했습니다."), caption);
}

void PostCallRequest(const CString& number, const CString& userId) {
  qv::PostOwned(CMessengerMgr::GetInstance().GetMainWnd(), UM_MAKE_CALL,
                std::make_unique<CallRequest>(CallRequest{number, userId}));
}

}  // namespace

CString FillCallTemplate(const CString& called, const CString& calling, bool placeCall) {
  CString url = ReadConfigTable(placeCall ? "CALLING_URL" : "TRANSFER_URL");
  if (url.isEmpty()) return CString();
  ReplacePlaceholder(url, "<CALLED>", called);
  ReplacePlaceholder(url, "<TODEVICE>", called);
  ReplacePlaceholder(url, "<CALLING>", calling);
  ReplacePlaceholder(url, "<FROMDEVICE>", calling);
  ReplacePlaceholder(url, "<CALLID>", GetCurrentCallValues().callId);
  ReplacePlaceholder(url, "<CALLINGID>", GetMyUserId());
  if (IsSecureAddress(url)) {
    const CString token = GetWebAccessToken();
    if (!token.isEmpty()) ReplacePlaceholder(url, "<TOKEN>", token);
  } else {
    ReplacePlaceholder(url, "<TOKEN>", CString());
  }
  return WithDate(url);
}

void MakePhoneCall(const CString& called, const CString& calling, bool placeCall) {
  if (called.isEmpty()) {
    ShowLinkErrorBox(CResourceMgr::GetInstance().GetString(
                         "ST_TARGET_UN_MESSAGE",
                         QStringLiteral(u"수신자의 내선번호가 존재하지 않아\r\n해당 기능을 사용할 수 없습니다.")),
                     GetApplicationName());
    return;
  }
  if (IsSite11Edition()) {
    PostCallRequest(called, CString());
    return;
  }
  const CString url = FillCallTemplate(called, calling, placeCall);
  if (url.isEmpty()) return;
  if (ReadConfigTable("UC_TYPE") == QLatin1String("WEB")) {
    StartCallThread(url, 0);
    return;
  }
  SendCallRequestNow(url);
}

void RequestPhoneCall(const CString& text, int kind) {
  if (kind == 1) PostCallRequest(text, CString());
  else if (kind == 2) PostCallRequest(CString(), text);
}

void ClearCallConnection() {
  CString url = ReadConfigTable("CLEARCONNECTION_URL");
  if (url.isEmpty()) return;
  ReplacePlaceholder(url, "<DEVICE_ID>", OwnDevice());
  ReplacePlaceholder(url, "<USER_ID>", GetMyUserId());
  ReplacePlaceholder(url, "<CALLINGID>", GetMyUserId());
  ReplacePlaceholder(url, "<CALL_ID>", GetCurrentCallValues().callId);
  StartCallThread(WithDate(url), 0);
}

void StartPhoneUrlRequest(const CString& prefix, HWND owner) {
  CString url = ServerConfigMap::Get(prefix + "_URL");
  if (url.isEmpty()) return;
  const CString device = DetailField(GetMyNameRecord(), 3);
  const LinkUserRecord own = FindLinkUserRecord(GetMyUserId());
  ReplacePlaceholder(url, "<PHONE>", device);
  ReplacePlaceholder(url, "<ClearDevice>", device);
  ReplacePlaceholder(url, "<DEPT_CODE>", own.found ? own.partId : CString());
  ReplacePlaceholder(url, "<CALLID>", GetCurrentCallValues().callId);
  StartCallThread(url, owner);
}
