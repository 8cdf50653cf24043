/*
 * Turns address templates into addresses by replacing each placeholder with a value of the
 * signed-in user, and supplies the token one of those placeholders takes. Both fill functions work
 * on a copy of the template, in a fixed order. The token comes from the first source that has one;
 * the last source builds it from a small JSON text.
 */
#include "mainview/web_page_address.h"

#include <QJsonArray>
#include <QJsonDocument>

#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/time_key.h"
#include "common/url_template.h"
#include "common/web_tokens.h"
#include "net/signin_values.h"
#include "storage/db_emulator.h"

namespace {

// Lets Qt do the quoting and escaping: the text goes into a one-element array and the two brackets
// are cut off. The text a"b becomes ["a\"b"] and then "a\"b", with its outer quotes kept.
QString JsonString(const CString& text) {
  const QByteArray array = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
  return QString::fromUtf8(array.mid(1, array.size() - 2));
}

CString OwnDepartmentCode() {
  const User* user = CDBEmulator::GetInstance().FindUserInMap(GetMyUserId());
  // A user who is not in the map yet gives an empty code, not a failure.
  return user == nullptr ? CString() : user->partId;
}

// The password goes into the address only where the template asks for it; over plain
// http the debug log says so (never the password or the address).
void FillPassword(CString& url, const CString& templateText, const char* what) {
  if (!url.contains(QLatin1String("<PASSWORD>"))) return;
  WarnOfPasswordOverPlainHttp(templateText, what);
  ReplacePlaceholder(url, "<PASSWORD>", UrlEncodedAnsi(GetLoginPassword()));
}

}  // namespace

CString WebPageTokenJson(const CString& systemCode) {
  const CString ip = ReadSetting("SERVER", "IP", "Server.ini", CString());
  // The values bring their own quotes, so the markers have none. All four go in with one arg call,
  // so a "%1" inside a value is not taken for a marker.
  return QStringLiteral("{\"ip\":%1,\"datetime\":%2,\"key\":%3,\"systemCode\":%4}")
      .arg(JsonString(ip), JsonString(MakeTimeKey(14)), JsonString(GetMyUserId()), JsonString(systemCode));
}

CString BuildWebPageToken(const CString& systemCode) { return SeedBase64UrlEncoded(WebPageTokenJson(systemCode)); }

CString WebPageToken(const CString& systemCode) {
  const CString webToken = GetWebAccessToken();
  if (!webToken.isEmpty()) return webToken;
  const CString portalToken = GetPortalLinkageToken();
  if (!portalToken.isEmpty()) return portalToken;
  return BuildWebPageToken(systemCode);
}

CString FillGroupwareHomeAddress(const CString& templateText) {
  const CString userId = GetMyUserId();
  CString url = templateText;
  ReplacePlaceholder(url, "<USERID>", UserIdWithoutDomain(userId));
  ReplacePlaceholder(url, "<USER_ID>", userId);
  ReplacePlaceholder(url, "<EMPCODE>", GetMyEmpCode());
  FillPassword(url, templateText, "the groupware home page");
  ReplacePlaceholder(url, "<ENCPASSWORD>", GetEncPassword());
  ReplacePlaceholder(url, "<PART_CODE>", OwnDepartmentCode());
  return url;
}

CString FillWebTabAddress(const CString& templateText, const CString& systemCode) {
  const CString userId = GetMyUserId();
  const CString shortId = UserIdWithoutDomain(userId);
  CString url = templateText;
  ReplacePlaceholder(url, "<DEPT_ID>", OwnDepartmentCode());
  // Enciphers the id without its domain, the same form <USERID> takes; <USER_ID> gets the full id.
  ReplacePlaceholder(url, "<ENC_USER_ID>", SeedUrlEncoded(shortId));
  ReplacePlaceholder(url, "<USERID>", shortId);
  ReplacePlaceholder(url, "<USER_ID>", userId);
  ReplacePlaceholder(url, "<EMPCODE>", GetMyEmpCode());
  FillPassword(url, templateText, "a web tab page");
  ReplacePlaceholder(url, "<ENCPASSWORD>", GetEncPassword());
  ReplacePlaceholder(url, "<ENC_PASS>", GetEmpCodeFromNameRecord());
  // The test comes first so that no token is looked up or built for a template that does not use
  // one.
  if (url.contains(QLatin1String("<TOKEN>"))) ReplacePlaceholder(url, "<TOKEN>", WebPageToken(systemCode));
  return url;
}
