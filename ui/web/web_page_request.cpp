#include "ui/web/web_page_request.h"

#include "common/debug_log.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/url_template.h"
#include "net/signin_values.h"

CString WebPageBearerHeaderBlock(const CString& address) {
  const CString secret = ReadSetting("SETTING", "WEB_PAGE_SECRET", "Client.ini", CString());
  // Without a secret there is nothing to show the server: no header at all.
  if (secret.isEmpty()) return CString();
  if (!MaySendSecretsTo(address)) {
    DebugLog("a web page at an address that is not https gets no bearer block\n");
    return CString();
  }
  return "Authorization: Bearer " + SeedEnciphered(secret) + "\r\n\r\n";
}

WebRequestHeaders ParseHeaderBlock(const CString& block) {
  WebRequestHeaders headers;
  for (const QString& line : block.split(QLatin1Char('\n'))) {
    const QString trimmed = line.trimmed();
    const qsizetype colon = trimmed.indexOf(QLatin1Char(':'));
    if (colon <= 0) continue;
    headers.emplace_back(trimmed.left(colon).trimmed().toLatin1(), trimmed.mid(colon + 1).trimmed().toUtf8());
  }
  return headers;
}

CString FillDeskUrl(const CString& templateText) {
  const CString userId = GetMyUserId();
  const CString shortId = UserIdWithoutDomain(userId);
  CString url = templateText;
  ReplacePlaceholder(url, "<ENC_USER_ID>", SeedUrlEncoded(shortId));
  ReplacePlaceholder(url, "<USERID>", shortId);
  ReplacePlaceholder(url, "<USER_ID>", userId);
  ReplacePlaceholder(url, "<EMPCODE>", GetMyEmpCode());
  if (url.contains(QLatin1String("<PASSWORD>"))) {
    WarnOfPasswordOverPlainHttp(templateText, "the desk page");
    ReplacePlaceholder(url, "<PASSWORD>", UrlEncodedAnsi(GetLoginPassword()));
  }
  ReplacePlaceholder(url, "<ENCPASSWORD>", GetEncPassword());
  ReplacePlaceholder(url, "<ENC_PASS>", GetEmpCodeFromNameRecord());
  return url;
}

bool IsSite22SiteType() {
  return ReadSetting("CLIENT", "SITE_TYPE", "Client.ini", CString()) == QLatin1String("SITE22");
}
