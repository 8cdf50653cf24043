#include "alerts/telephony_page.h"

#include <QUrl>

#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/url_template.h"
#include "common/web_tokens.h"
#include "net/current_call.h"
#include "net/quick_menu_link.h"

namespace {

CString Encoded(const CString& value) { return QString::fromLatin1(QUrl::toPercentEncoding(value)); }

// <TOKEN>: the web access token, only ever into an https address; without one the
// pages get the quick-menu token of the system code.
CString TelephonyToken(const CString& address) {
  const CString webToken = GetWebAccessToken();
  if (!webToken.isEmpty()) return MaySendSecretsTo(address) ? webToken : CString();
  return BuildQuickMenuToken(ReadSetting(QStringLiteral("WEB_UC"), QStringLiteral("SYSTEMCODE"),
                                         QStringLiteral("QuickMenu.ini"), CString()));
}

}  // namespace

CString FillTelephonyPage(CString address, const CString& deviceKey) {
  const CurrentCall call = GetCurrentCall();
  const CString token = TelephonyToken(address);
  address.replace(QStringLiteral("<USER_ID>"), Encoded(GetMyUserId()));
  address.replace(QStringLiteral("<CALL_ID>"), Encoded(call.callId));
  address.replace(QStringLiteral("<SESSIONID>"), Encoded(call.lineValue1));
  address.replace(QStringLiteral("<DEVICE_ID>"), Encoded(deviceKey));
  address.replace(QStringLiteral("<TOKEN>"), token);
  return address;
}

