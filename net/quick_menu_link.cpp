#include "net/quick_menu_link.h"

#include <QGuiApplication>
#include <QScreen>
#include <json/json.h>

#include "common/browser_open.h"
#include "common/debug_log.h"
#include "common/digest.h"
#include "common/json_helpers.h"
#include "common/link_notices.h"
#include "common/server_config_map.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/shared_helpers.h"
#include "common/text_convert.h"
#include "common/text_resources.h"
#include "common/time_key.h"
#include "common/url_template.h"
#include "common/web_link_values.h"
#include "common/web_tokens.h"
#include "net/link_user_records.h"

namespace {

const char* const kRefusedText = "권한이 없는 사용자는 사용할 수 없습니다.";

bool ListHas(const CString& commaList, const CString& item) {
  CStringArray items;
  TokenizeString(commaList, ",", items);
  return items.contains(item);
}

bool AdministratorRuleRefuses(const CString& itemName) {
  const CString adminUsers = ReadConfigTable("ADMIN_USERS");
  if (ReadConfigTable("USE_ADMIN") != QLatin1String("Y") || adminUsers.isEmpty()) return false;
  if (ListHas(adminUsers, GetMyUserId())) return false;
  return ListHas(ReadConfigTable("ADMIN_QUICK"), itemName);
}

int PieceCount(const CString& info) {
  CStringArray pieces;
  return SplitByChar(info, pieces, '#');
}

// False (after its notice) when the item may not open for this user.
bool ItemChecksPass(const CString& itemName, const LinkUserRecord& own) {
  const CString extension = own.found ? DetailField(own.info, 3) : CString();
  if ((itemName == QLatin1String("VMS") || itemName == QLatin1String("VR")) && extension.isEmpty()) {
    ShowLinkAlert(QStringLiteral(u"아이디가 없습니다."));
    return false;
  }
  if (itemName == QLatin1String("UCMAIN") && extension.isEmpty()) {
    ShowLinkErrorBox(CResourceMgr::GetInstance().GetString(
                         "ST_UN_MESSAGE", QStringLiteral(u"내선번호가 존재하지 않아\r\n해당 기능을 사용할 수 없습니다.")),
                     GetApplicationName());
    return false;
  }
  if (itemName == QLatin1String("SELECTION_RECORD") &&
      !(own.found && PieceCount(own.info) > 18 && DetailField(own.info, 18) == QLatin1String("Y"))) {
    const CString caption = ReadInstalledClientIni(
        "CLIENT", "APP_NAME", CResourceMgr::GetInstance().GetString("ST_APPLICATION_NAME", GetApplicationName()));
    ShowLinkErrorBox(QString::fromUtf8(kRefusedText), caption);
    return false;
  }
  return true;
}

CString FromDevice() {
  const LinkUserRecord mapped = FindLinkUserInMap(GetMyUserId());
  if (!IsUcSwitchOn() || mapped.ninthField != QLatin1String("3")) return CString();
  const CurrentCallValues call = GetCurrentCallValues();
  return call.callType == QLatin1String("2") ? call.callingDevice : call.calledDevice;
}

// The places of a template that carry the sign-in password, a value made from it, or a
// bearer token.
const char* const kSecretPlaceholders[] = {"<PASSWORD>", "<ENC_PASSWORD>", "<SHA_PASS>", "<TOKEN>"};

// Over an address that is not https the secrets' places stay empty: the page may ask
// the user to sign in, but nobody on the way reads the password or token.
CString WithoutSecretsUnlessHttps(const CString& templateText) {
  if (MaySendSecretsTo(templateText)) return templateText;
  CString text = templateText;
  bool held = false;
  for (const char* placeholder : kSecretPlaceholders) {
    held = held || text.contains(QLatin1String(placeholder));
    ReplacePlaceholder(text, placeholder, CString());
  }
  if (held) DebugLog("A quick-menu link names an address that is not https: its password and token stay out\n");
  return text;
}

CString TokenValue(const CString& systemCode) {
  const CString webToken = GetWebAccessToken();
  if (!webToken.isEmpty()) return webToken;
  const CString portalToken = GetPortalLinkageToken();
  if (!portalToken.isEmpty()) return portalToken;
  return BuildQuickMenuToken(systemCode);
}

int ScreenSize(bool width) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return 0;
  return width ? screen->geometry().width() : screen->geometry().height();
}

}  // namespace

CString QuickMenuTokenJson(const CString& systemCode) {
  Json::Value token(Json::objectValue);
  SetJsonString(token, "ip", GetServerAddress());
  SetJsonString(token, "datetime", MakeTimeKey(14));
  SetJsonString(token, "key", GetMyUserId());
  SetJsonString(token, "systemCode", systemCode);
  return WriteJsonCompact(token);
}

CString BuildQuickMenuToken(const CString& systemCode) { return SeedBase64UrlEncoded(QuickMenuTokenJson(systemCode)); }

CString FillQuickMenuTemplate(const CString& templateText, const CString& itemName, const CString& systemCode) {
  const CString userId = GetMyUserId();
  const LinkUserRecord own = FindLinkUserRecord(userId);
  const CString extension = own.found ? DetailField(own.info, 3) : CString();
  const CString email = own.found ? DetailField(own.info, 4) : CString();
  const CString chatNumber = own.found ? DetailField(own.info, 7) : CString();
  const CString phone = extension.size() > 4 ? extension.right(4) : extension;
  const LinkUserRecord mapped = FindLinkUserInMap(userId);
  const CString deptId = mapped.partId;
  const CString deptHigh = deptId.isEmpty() ? CString() : FindUpperDepartmentId(deptId);
  const CString shortId = UserIdWithoutDomain(userId);
  const CString empCode = GetMyEmpCode();
  const CString password = GetLoginPassword();
  const CString timeText = LocalTimeDigits();
  const CString timeStamp = LocalTimeStampText();

  CString url = templateText;
  ReplacePlaceholder(url, "<SEED_ID>", SeedUrlEncoded(shortId));
  ReplacePlaceholder(url, "<SEED_EMPCODE>", SeedUrlEncoded(empCode));
  ReplacePlaceholder(url, "<USER_ID>", shortId);
  ReplacePlaceholder(url, "<USERID>", userId);
  ReplacePlaceholder(url, "<USER_NAME>", GetMyName());
  ReplacePlaceholder(url, "<PHONE>", phone);
  ReplacePlaceholder(url, "<EMAIL>", email);
  ReplacePlaceholder(url, "<ENC_EMAIL>", GetEncEmail());
  ReplacePlaceholder(url, "<ENC_USERID>", GetEncUserId());
  ReplacePlaceholder(url, "<SHA_PHONE>", GetSharedPhoneHash());
  ReplacePlaceholder(url, "<SHA_PASS>", GetSharedPassHash());
  ReplacePlaceholder(url, "<ENC_USER_ID1>", Base64Sha256Hex(userId));
  ReplacePlaceholder(url, "<ENC_USER_ID2>", Base64EncodeText(shortId));
  ReplacePlaceholder(url, "<ENC_USER_ID3>", Base64EncodeTwice(userId));
  ReplacePlaceholder(url, "<ENC_PASSWORD>", UrlEncodedUtf8(Base64EncodeText(password)));
  ReplacePlaceholder(url, "<DEPT_ID>", deptId);
  ReplacePlaceholder(url, "<DEPT_HIGH>", deptHigh);
  ReplacePlaceholder(url, "<FROMDEVICE>", FromDevice());
  ReplacePlaceholder(url, "<CALLID>", GetCurrentCallValues().callId);
  ReplacePlaceholder(url, "<PASSWORD>", UrlEncodedAnsi(password));
  ReplacePlaceholder(url, "<ENC_EMPCODE>", Base64EncodeText(userId));
  ReplacePlaceholder(url, "<ENC_EMPCODE2>", Base64EncodeText(empCode));
  ReplacePlaceholder(url, "<ENC_EMPKEY>",
                     UrlEncodedUtf8(Base64EncodeText(empCode + ReadSetting("CLIENT", "EMP_KEY", "Client.ini", ""))));
  ReplacePlaceholder(url, "<EMPCODE>", empCode);
  ReplacePlaceholder(url, "<SERVICE_ID>", Base64EncodeText(ReadSetting("CLIENT", "SERVICE_ID_KEY", "Client.ini", "")));
  ReplacePlaceholder(url, "<SITE39_HASH>", Sha256HexUpper(shortId + timeStamp));
  ReplacePlaceholder(url, "<TIMESTAMP>", timeStamp);
  ReplacePlaceholder(url, "<TIME>", timeText);
  ReplacePlaceholder(url, "<EMP_NO_CHAT>", chatNumber);
  ReplacePlaceholder(url, "<SERVER_IP>", GetServerAddress());
  if (url.contains(QLatin1String("<TOKEN>"))) ReplacePlaceholder(url, "<TOKEN>", TokenValue(systemCode));
  const CString milliseconds = EpochMillisecondsText();
  ReplacePlaceholder(url, "<MILLISECOND>", milliseconds);

  CString parameter = ReadConfigTable(itemName + "_PARAM");
  ReplacePlaceholder(parameter, "<MILLISECOND>", milliseconds);
  ReplacePlaceholder(parameter, "<TIMESTAMP>", timeStamp);
  ReplacePlaceholder(parameter, "<TIME>", timeText);
  ReplacePlaceholder(parameter, "<USER_ID>", shortId);
  ReplacePlaceholder(parameter, "<EMAIL>", email);
  ReplacePlaceholder(url, "<PARAM>", parameter);
  ReplacePlaceholder(url, "<ENC_PARAM>", SeedBase64UrlEncoded(parameter));
  ReplacePlaceholder(url, "<SEED_PARAM>", SeedUrlEncoded(parameter));
  return url;
}

void OpenUrlTemplateLink(const CString& itemName, bool post, bool showBars, bool resizable, const CString& systemCode) {
  const CString templateText = ServerConfigMap::Get(itemName + "_URL");
  if (templateText.isEmpty()) return;
  if (templateText == QLatin1String("ALERT")) {
    CString notice = ReadConfigTable(itemName + "_ALERT");
    notice.replace(QLatin1String("<BR>"), QLatin1String("\r\n"));
    notice.replace(QLatin1String("<br>"), QLatin1String("\r\n"));
    if (notice.isEmpty()) notice = QStringLiteral(u"해당 퀵메뉴는 현재 사용할 수 없는 기능입니다.");
    ShowLinkAlert(notice);
    return;
  }
  if (AdministratorRuleRefuses(itemName)) {
    ShowLinkErrorBox(QString::fromUtf8(kRefusedText), GetApplicationName());
    return;
  }
  if (!ItemChecksPass(itemName, FindLinkUserRecord(GetMyUserId()))) return;
  const CString url = FillQuickMenuTemplate(WithoutSecretsUnlessHttps(templateText), itemName, systemCode);
  const int width = SizeOrScreen(ServerConfigMap::Get(itemName + "_WIDTH"), ScreenSize(true));
  const int height = SizeOrScreen(ServerConfigMap::Get(itemName + "_HEIGHT"), ScreenSize(false));
  const CString program = GetSiteBrowserProgram();
  if (!program.isEmpty()) {
    StartBrowserProgram(program, url);
    return;
  }
  OpenUrlInBrowser(url, false, width, height, post, showBars, resizable);
}
