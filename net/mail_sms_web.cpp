#include "net/mail_sms_web.h"

#include <QGuiApplication>
#include <QScreen>
#include <json/json.h>

#include "common/browser_open.h"
#include "common/json_helpers.h"
#include "common/link_notices.h"
#include "common/server_config_map.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/text_convert.h"
#include "common/time_key.h"
#include "common/url_template.h"
#include "common/web_link_values.h"
#include "common/web_tokens.h"
#include "net/link_user_records.h"
#include "net/sms_sender.h"

namespace {

bool QuickMenuSwitch(const CString& section, const CString& key) {
  return ReadIniCached(section, key, "QuickMenu.ini", "") == QLatin1String("TRUE");
}

int ScreenSize(bool width) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return 0;
  return width ? screen->geometry().width() : screen->geometry().height();
}

// The details of a recipient the cache holds with a "#"-separated record.
bool RecipientDetails(const CString& id, CStringArray& pieces) {
  const LinkUserRecord record = FindLinkUserRecord(id);
  if (!record.found || !record.info.contains('#')) return false;
  SplitByChar(record.info, pieces, '#');
  return true;
}

void AppendAt(CString& list, int index, const CString& separator, const CString& value) {
  if (index > 0) list += separator;
  list += value;
}

bool SmsAdministratorRuleRefuses() {
  if (ReadSetting("CLIENT", "ISADMIN", "Client.ini", "N") != QLatin1String("Y")) return false;
  const CString firstTab = ReadIniCached("LOGINVIEW", "USE_FIRST_LOGIN_TAB", "Client.ini", "GPKI");
  if (ReadIniCached("LOGINVIEW", "LAST_LOGIN_TAB", "Client.ini", firstTab) == QLatin1String("2")) return false;
  CStringArray admins;
  TokenizeString(ServerConfigMap::Get("SMS_ADMIN_USERS"), ",", admins);
  return !admins.contains(GetMyUserId());
}

}  // namespace

CString FillMailTemplate(const CString& templateText, const CString& parameterText, const CStringArray& recipientIds,
                         const CString& separator) {
  const LinkUserRecord own = FindLinkUserRecord(GetMyUserId());
  const CString ownEmail = own.found ? DetailField(own.info, 4) : CString();
  const bool site23 = ReadSetting("MAINVIEW", "CUSTOMSKIN", "Client.ini", "") == QLatin1String("SITE23");
  const CString mailDomain = ReadSetting("MAIL", "MAIL_ADDRESS", "Client.ini", "");
  CString ids;
  CString names;
  CString emails;
  for (int i = 0; i < recipientIds.size(); ++i) {
    const CString& id = recipientIds[i];
    CStringArray pieces;
    const bool found = RecipientDetails(id, pieces);
    CString email = found && pieces.size() > 4 ? pieces[4] : CString();
    if (found && pieces.size() > 4 && email.isEmpty() && site23) email = id + mailDomain;
    AppendAt(ids, i, separator, id);
    AppendAt(names, i, separator, found && !pieces.isEmpty() ? pieces[0] : CString());
    AppendAt(emails, i, separator, email);
  }
  const CString encodedNames = UrlEncodedUtf8(names);
  const CString milliseconds = EpochMillisecondsText();
  CString parameter = parameterText;
  CString url = templateText;
  for (CString* text : {&parameter, &url}) {
    ReplacePlaceholder(*text, "<USER_ID>", GetMyUserId());
    ReplacePlaceholder(*text, "<EMAIL>", ownEmail);
    ReplacePlaceholder(*text, "<RECEIVER_ID>", ids);
    ReplacePlaceholder(*text, "<RCV_USER_NAME>", encodedNames);
    ReplacePlaceholder(*text, "<RCV_EMAIL>", emails);
    ReplacePlaceholder(*text, "<MILLISECOND>", milliseconds);
  }
  const CString encEmails = SeedBase64UrlEncoded(emails);
  ReplacePlaceholder(parameter, "<RCV_ENC_EMAIL>", encEmails);
  ReplacePlaceholder(url, "<RCV_ENC_EMAIL>", encEmails);
  ReplacePlaceholder(url, "<PARAM>", parameter);
  ReplacePlaceholder(url, "<ENC_PARAM>", SeedBase64UrlEncoded(parameter));
  ReplacePlaceholder(url, "<BASE64_ENC_PARAM>", Base64UrlEncoded(parameter));
  const CString token = GetWebAccessToken();
  if (!token.isEmpty()) ReplacePlaceholder(url, "<TOKEN>", token);
  return url;
}

CString SmsTokenJson(const CString& recipientType, const CString& idList) {
  Json::Value token(Json::objectValue);
  SetJsonString(token, "datetime", MakeTimeKey(14));
  SetJsonString(token, "systemCode", "messaging");
  SetJsonString(token, "ip", GetServerAddress());
  SetJsonString(token, "type", recipientType);
  SetJsonString(token, "key", GetMyUserId());
  SetJsonString(token, "info", idList, true);
  return WriteJsonCompact(token);
}

CString BuildSmsToken(const CString& recipientType, const CString& idList) {
  return UrlEncodedAnsi(SeedBase64UrlEncoded(SmsTokenJson(recipientType, idList)));
}

CString FillSmsTemplate(const CString& templateText, const CStringArray& recipientIds, const CString& separator,
                        const CString& recipientType) {
  CStringArray own;
  const CString sender = RecipientDetails(GetMyUserId(), own) && own.size() > 5 ? own[5] : CString();
  CString url = templateText;
  ReplacePlaceholder(url, "<SENDER_ID>", GetMyUserId());
  ReplacePlaceholder(url, "<SND_INFO>", sender);
  ReplacePlaceholder(url, "<RCV_TYPE>", recipientType);
  if (ReadSetting("SMS", "SMS_TYPE", "Client.ini", "WEB") == QLatin1String("SITE66")) {
    ReplacePlaceholder(url, "<RECEIVER_ID>", CString());
    return url;
  }
  CString ids;
  CString infos;
  CString names;
  CString numbers;
  for (int i = 0; i < recipientIds.size(); ++i) {
    const CString& id = recipientIds[i];
    CStringArray pieces;
    const bool found = RecipientDetails(id, pieces) && pieces.size() > 5;
    AppendAt(ids, i, separator, id);
    AppendAt(infos, i, separator, found ? pieces[0] + "@" + pieces[5] : CString());
    AppendAt(names, i, separator, found ? pieces[0] : CString());
    AppendAt(numbers, i, separator, found ? pieces[5] : CString());
  }
  if (ReadSetting("SMS", "USE_SMS_POST", "Client.ini", "N") == QLatin1String("Y")) infos = UrlEncodedUtf8(infos);
  ReplacePlaceholder(url, "<RECEIVER_ID>", ids);
  ReplacePlaceholder(url, "<RCV_INFO>", infos);
  ReplacePlaceholder(url, "<RCV_USER_NAME>", UrlEncodedUtf8(names));
  ReplacePlaceholder(url, "<RCV_CELL_PHONE>", numbers);
  ReplacePlaceholder(url, "<EMPCODE>", GetMyEmpCode());
  if (url.contains(QLatin1String("<TOKEN>"))) ReplacePlaceholder(url, "<TOKEN>", BuildSmsToken(recipientType, ids));
  return url;
}

void OpenMailWeb(const CStringArray& recipientIds, const CString& separator) {
  const CString templateText = ReadConfigTable("MAIL_URL");
  if (templateText.isEmpty()) return;
  const CString maxCount = ReadSetting("MAIL", "MAX_COUNT", "Client.ini", "");
  if (!maxCount.isEmpty() && recipientIds.size() >= maxCount.toInt()) {
    ShowLinkErrorBox(QStringLiteral(u"메일시스템 사정으로 %1명 이상의 수신자 지정은 불가능 합니다.").arg(maxCount),
                     GetApplicationName());
    return;
  }
  const CString url = FillMailTemplate(templateText, ReadConfigTable("MAIL_PARAM"), recipientIds, separator);
  OpenUrlInBrowser(url, false, SizeOrScreen(ReadConfigTable("MAIL_WIDTH"), ScreenSize(true)),
                   SizeOrScreen(ReadConfigTable("MAIL_HEIGHT"), ScreenSize(false)),
                   QuickMenuSwitch("WEB_MAIL", "ISPOST"), QuickMenuSwitch("WEB_MAIL", "ISMENU"),
                   QuickMenuSwitch("WEB_MAIL", "ISRESIZE"));
}

void OpenSmsWeb(const CStringArray& recipientIds, const CString& separator, const CString& recipientType) {
  const CString templateText = ReadConfigTable("SMS_URL");
  if (templateText.isEmpty()) return;
  if (SmsAdministratorRuleRefuses()) {
    ShowLinkErrorBox(QStringLiteral(u"권한이 없는 사용자는 사용할 수 없습니다."), GetApplicationName());
    return;
  }
  const CString url = FillSmsTemplate(templateText, recipientIds, separator, recipientType);
  OpenUrlInBrowser(url, false, SizeOrScreen(ReadConfigTable("SMS_WIDTH"), ScreenSize(true)),
                   SizeOrScreen(ReadConfigTable("SMS_HEIGHT"), ScreenSize(false)), QuickMenuSwitch("SMS", "ISPOST"),
                   QuickMenuSwitch("SMS", "ISMENU"), QuickMenuSwitch("SMS", "ISRESIZE"));
}

void SendSmsToUsers(const CStringArray& userIds) {
  if (ReadSetting("SMS", "SMS_TYPE", "Client.ini", "WEB") == QLatin1String("CS")) {
    OpenSmsSender(userIds.join(QLatin1Char(':')));
  } else {
    OpenSmsWeb(userIds, ReadSetting("SMS", "SMS_SEPARATOR", "Client.ini", ","), QStringLiteral("USER"));
  }
}

void SendMailToUsers(const CStringArray& userIds) {
  if (!userIds.isEmpty()) OpenMailWeb(userIds, ReadSetting("MAIL", "MAIL_SEPARATOR", "Client.ini", ","));
}
