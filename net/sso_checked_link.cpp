/*
 * Asks a sign-on service about the current user and opens a web page through that service when the
 * answer allows it. OpenSsoCheckedLink fills the user id into the check address, reads the JSON
 * reply, and puts its token and the forward address into the entry template before the browser
 * opens. Addresses and window sizes come from the server configuration at each call, and nothing
 * is kept between calls.
 */
#include "net/sso_checked_link.h"

#include <QGuiApplication>
#include <QScreen>

#include "common/browser_open.h"
#include "common/json_helpers.h"
#include "common/link_notices.h"
#include "common/server_config_map.h"
#include "common/session_state.h"
#include "common/url_template.h"
#include "common/web_link_values.h"
#include "net/http_post.h"

namespace {

constexpr int kCheckTimeoutMs = 3000;

CString CheckReply(const CString& checkAddress) {
  CString reply;
  if (SendHttpPost(checkAddress, CString(), reply, kCheckTimeoutMs)) return reply;
  reply.clear();
  if (SendHttpPost(checkAddress, CString(), reply, kCheckTimeoutMs)) return reply;
  return CString();  // both tries failed: the failure text is no reply of the service
}

// Gives 0 when Qt has no primary screen, so callers need no null check of their own.
int ScreenSize(bool width) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return 0;
  return width ? screen->geometry().width() : screen->geometry().height();
}

}  // namespace

// Only the token is URL-encoded; the forward address goes in as it stands.
CString FillSsoEntryAddress(const CString& entryTemplate, const CString& token, const CString& forwardAddress) {
  CString address = entryTemplate;
  ReplacePlaceholder(address, "<TOKEN>", UrlEncodedAnsi(token));
  ReplacePlaceholder(address, "<REDIRECT_URL>", forwardAddress);
  return address;
}

void OpenSsoCheckedLink(const CString& itemName, bool post, bool showBars, bool resizable,
                        const CString& forwardAddress) {
  CString checkAddress = ServerConfigMap::Get("SSO_URL1");
  if (checkAddress.isEmpty()) return;
  ReplacePlaceholder(checkAddress, "<USER_ID>", GetMyUserId());
  const CString reply = CheckReply(checkAddress);
  const CString status = GetJsonString(reply, "status");
  // A status that is neither "failure" nor empty goes on to the page.
  if (status == QLatin1String("failure")) {
    ShowLinkErrorBox(QStringLiteral(u"SSO 인증 실패 오류코드 : %1").arg(GetJsonString(reply, "failureCause")),
                     GetApplicationName());
    return;
  }
  if (status.isEmpty()) {
    ShowLinkErrorBox(QStringLiteral(u"SSO 인증 실패 : 알 수 없는 오류"), GetApplicationName());
    return;
  }
  const CString entry = ServerConfigMap::Get("SSO_URL2");
  if (entry.isEmpty()) return;
  // The item name prefixes the configuration keys: "MAIL" reads MAIL_URL, MAIL_WIDTH and
  // MAIL_HEIGHT. A forward address from the caller replaces only MAIL_URL.
  const CString forward = forwardAddress.isEmpty() ? ServerConfigMap::Get(itemName + "_URL") : forwardAddress;
  const CString address = FillSsoEntryAddress(entry, GetJsonString(reply, "data"), forward);
  const int width = SizeOrScreen(ServerConfigMap::Get(itemName + "_WIDTH"), ScreenSize(true));
  const int height = SizeOrScreen(ServerConfigMap::Get(itemName + "_HEIGHT"), ScreenSize(false));
  OpenUrlInBrowser(address, false, width, height, post, showBars, resizable);
}
