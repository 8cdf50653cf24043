// The web-link openers on their own: the quick-menu link's checks, placeholders,
// order and token; the mail and SMS pages' lists and token; the site links' forms;
// the co-editing file list. Links the client hands to the desktop's browser are
// caught with a URL handler.
#include <QFile>
#include <QRegularExpression>
#include <QUrl>
#include <json/json.h>

#include "common/json_helpers.h"
#include "common/string_cipher.h"
#include "common/url_template.h"
#include "net/cowrix_request.h"
#include "net/cowrix_thread.h"
#include "net/mail_sms_web.h"
#include "net/http_request_flags.h"
#include "net/quick_menu_link.h"
#include "net/url_template_request.h"
#include "net/site_sso_link.h"
#include "web_links_fixture.h"
#include "support/link_catcher.h"

namespace {

using linktest::Details;
using linktest::Notice;

// The SEED, Base64, URL-encoded token back to its JSON text.
CString DecodeToken(const CString& token, int urlEncodings) {
  // Undoes the layers from the outside in. The number of URL encodings differs: the quick-menu
  // token has one, the SMS token two. fromBase64 skips characters outside its alphabet and the
  // decryption result is not checked, so a wrong count shows up only when the caller parses the
  // JSON.
  std::string text = token.toStdString();
  for (int i = 0; i < urlEncodings; ++i) text = UrlDecode(text);
  const QByteArray seed = QByteArray::fromBase64(QByteArray::fromStdString(text));
  CString json;
  SeedDecryptString(seed.toStdString(), json);
  return json;
}

class WebLinks : public linktest::WebLinksTest {
 protected:
  // The base fixture's Opened() pumps the event loop before it calls this, so tests use Opened()
  // and do not read the catcher directly.
  QStringList CaughtLinks() const override { return catcher_.opened; }
  // The employee code comes from the own record the session looks up.
  static void UseEmployeeCode(const CString& code) {
    // The code sits at index 9 of ten fields, so E100 is stored as nine separators followed by
    // E100. The lookup captures the code by value because it stays installed after this function
    // has returned.
    SetMyNameRecord(code.isEmpty() ? CString() : CString("name"));
    SetUserInfoLookup([code](const CString&, CString& info) {
      info = Details({{9, code}}, 10);
      return true;
    });
  }
  // As the desktop's handler gets an address (hexadecimal escapes in upper case).
  static std::string AsOpened(const QString& address) {
    return QUrl(address).toString(QUrl::FullyEncoded).toStdString();
  }
  CLinkCatcher catcher_;
};

TEST_F(WebLinks, QuickMenuAlertNoticeReplacesThePage) {
  // The word ALERT in place of an address turns the item into a notice. Its text comes from the
  // item's _ALERT setting, with <BR> in either case becoming a line break; without that setting a
  // fixed sentence is shown.
  ServerConfigMap::Set("PORTAL_URL", "ALERT");
  table_["PORTAL_ALERT"] = "점검 중입니다.<BR>내일 오세요.<br>끝";
  OpenUrlTemplateLink("PORTAL", false, true, true, "");
  table_.erase("PORTAL_ALERT");
  OpenUrlTemplateLink("PORTAL", false, true, true, "");
  ASSERT_EQ(notices_.size(), 2u);
  EXPECT_EQ(notices_[0].kind, LinkNoticeKind::Alert);
  EXPECT_EQ(notices_[0].text, QStringLiteral(u"점검 중입니다.\r\n내일 오세요.\r\n끝"));
  EXPECT_EQ(notices_[1].text, QStringLiteral(u"해당 퀵메뉴는 현재 사용할 수 없는 기능입니다."));
  EXPECT_TRUE(Opened().isEmpty());
}

TEST_F(WebLinks, QuickMenuRefusalsAndItemChecks) {
  struct Case {
    const char* item;
    const char* info;  // the own record's details; nullptr: not cached
    bool admin;        // USE_ADMIN on, the user not listed, the item reserved
    LinkNoticeKind kind;
    const char16_t* text;
  };
  // Each row fails for one reason. GW has a full record, so only the administrator rule can refuse
  // it. VMS has an empty number field and VR no record at all, yet both give the same text.
  // SELECTION_RECORD is refused with the administrator rule off, so that item has a check of its
  // own.
  const Case cases[] = {
      {"GW", "김#과장#개발팀#1234", true, LinkNoticeKind::ErrorBox, u"권한이 없는 사용자는 사용할 수 없습니다."},
      {"VMS", "김#과장#개발팀#", false, LinkNoticeKind::Alert, u"아이디가 없습니다."},
      {"VR", nullptr, false, LinkNoticeKind::Alert, u"아이디가 없습니다."},
      {"UCMAIN", "김", false, LinkNoticeKind::ErrorBox, u"내선번호가 존재하지 않아\r\n해당 기능을 사용할 수 없습니다."},
      {"SELECTION_RECORD", "김#과장#개발팀#1234", false, LinkNoticeKind::ErrorBox,
       u"권한이 없는 사용자는 사용할 수 없습니다."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    notices_.clear();
    // The record of the previous row must go, or the row without one would still find it.
    CDBEmulator::GetInstance().Directory().Clear();
    if (c.info != nullptr) CacheUser("kim@corp.example", "D1", QString::fromUtf8(c.info));
    table_["USE_ADMIN"] = c.admin ? "Y" : "N";
    table_["ADMIN_USERS"] = "lee,,park";
    table_["ADMIN_QUICK"] = QString(",%1,").arg(c.item);
    // Each item gets a usable address, so a refusal can come only from the checks and not from a
    // missing link.
    ServerConfigMap::Set(QString(c.item) + "_URL", "http://gw.example/x");
    OpenUrlTemplateLink(c.item, false, true, true, "");
    ASSERT_EQ(notices_.size(), 1u);
    EXPECT_EQ(notices_[0].kind, c.kind);
    EXPECT_EQ(notices_[0].text, QString::fromUtf16(c.text));
    if (c.kind == LinkNoticeKind::ErrorBox) {
      EXPECT_EQ(notices_[0].caption, "Quorvex7");
    }
  }
  EXPECT_TRUE(Opened().isEmpty());

  // An empty administrator list switches the rule off; a listed user passes it.
  notices_.clear();
  table_["ADMIN_USERS"] = "";
  OpenUrlTemplateLink("GW", false, true, true, "");
  table_["ADMIN_USERS"] = "lee,kim@corp.example";
  OpenUrlTemplateLink("GW", false, true, true, "");
  EXPECT_TRUE(notices_.empty());
  EXPECT_EQ(Opened(), QStringList({"http://gw.example/x", "http://gw.example/x"}));
}

TEST_F(WebLinks, QuickMenuPlaceholdersInTheirOrder) {
  // Positions count from 0: 0 is the name, 3 the phone number, 4 the mail address and 7 the value
  // behind <EMP_NO_CHAT>.
  CacheUser("kim@corp.example", "D1", Details({{0, "김민수"}, {3, "021234567"}, {4, "kim@corp.example"}, {7, "77"}}, 20),
            "3");
  CachePart("D1", "D0");
  SetMyName(QStringLiteral(u"김민수"));
  UseEmployeeCode("E100");
  SetUcSwitch(true);
  // The first value fills <CALLID> and the second <FROMDEVICE>. With the switch off, further down,
  // <FROMDEVICE> comes out empty.
  SetCurrentCallValues({"C9", "2001", "2002", "2"});
  table_["PORTAL_PARAM"] = "p=<USER_ID>&ph=<PHONE>";
  // Placeholders are matched by exact case, so the lower-case <user_id> at the end stays in the
  // address and is only percent-encoded. <USER_ID> drops the domain of the id and gives kim, while
  // <USERID> keeps all of it.
  ServerConfigMap::Set("PORTAL_URL",
                       "https://portal.example/a?u=<USER_ID>&uu=<USERID>&n=<USER_NAME>&ph=<PHONE>&e=<EMAIL>&d=<DEPT_ID>"
                       "&h=<DEPT_HIGH>&f=<FROMDEVICE>&c=<CALLID>&pw=<PASSWORD>&ec=<EMPCODE>&chat=<EMP_NO_CHAT>"
                       "&ip=<SERVER_IP>&param=<PARAM>&x=<user_id>");
  ServerConfigMap::Set("PORTAL_WIDTH", "0");
  OpenUrlTemplateLink("PORTAL", false, true, true, "");
  const QStringList opened = Opened();
  ASSERT_EQ(opened.size(), 1) << FillQuickMenuTemplate(ServerConfigMap::Get("PORTAL_URL"), "PORTAL", "").toStdString();
  // The parameter keeps "<PHONE>": that placeholder was filled before "<PARAM>".
  EXPECT_EQ(opened[0].toStdString(),
            AsOpened("https://portal.example/a?u=kim&uu=kim@corp.example&n=%EA%B9%80%EB%AF%BC%EC%88%98&ph=4567"
                    "&e=kim@corp.example&d=D1&h=D0&f=2001&c=C9&pw=p%26ss+w0rd&ec=E100&chat=77&ip=10.0.0.5"
                    "&param=p=kim&ph=%3CPHONE%3E&x=%3Cuser_id%3E"));

  // <PHONE> takes at most the last four characters: 021234567 gave 4567 above, and 123 is short
  // enough to stay whole. No NONE_PARAM setting exists, so <SEED_PARAM> ends up empty.
  CacheUser("kim@corp.example", "D1", Details({{3, "123"}}, 5));
  SetUcSwitch(false);
  EXPECT_EQ(FillQuickMenuTemplate("<PHONE>|<FROMDEVICE>|<SEED_PARAM>", "NONE", ""), "123||");
  // The base fixture's TearDown does not reset the user name, so it is cleared here to keep it
  // from the next test.
  SetMyName("");
  UseEmployeeCode("");
}

TEST_F(WebLinks, QuickMenuPasswordAndTokenGoOnlyToAnHttpsAddress) {
  SetWebAccessToken("web+token");
  const char* secrets = "pw=<PASSWORD>&e=<ENC_PASSWORD>&s=<SHA_PASS>&t=<TOKEN>&u=<USER_ID>";
  // Both spellings are tried because the scheme has to be recognised whatever its case; the HTTPS
  // address below is in capitals for the same reason.
  for (const char* scheme : {"http://", "HTTP://"}) {
    ServerConfigMap::Set("PORTAL_URL", QString(scheme) + "portal.example/b?" + secrets);
    OpenUrlTemplateLink("PORTAL", false, true, true, "");
  }
  ServerConfigMap::Set("PORTAL_URL", QString("HTTPS://portal.example/b?") + secrets);
  OpenUrlTemplateLink("PORTAL", false, true, true, "");
  const QStringList opened = Opened();
  ASSERT_EQ(opened.size(), 3);
  // On a plain address the four secret values become empty. Their placeholders are not left
  // standing and the parameters are not removed, and <USER_ID> is filled as usual.
  for (int i = 0; i < 2; ++i) EXPECT_TRUE(opened[i].endsWith("?pw=&e=&s=&t=&u=kim")) << opened[i].toStdString();
  // The password p&ss w0rd is form-encoded, with "&" as %26 and the blank as a plus. The web token
  // goes in as it stands, so its own plus is not encoded.
  EXPECT_TRUE(opened[2].contains("pw=p%26ss+w0rd")) << opened[2].toStdString();
  EXPECT_TRUE(opened[2].contains("t=web+token")) << opened[2].toStdString();
  SetWebAccessToken("");
}

TEST_F(WebLinks, QuickMenuTokenIsAWebTokenOrBuiltWithoutEmptyMembers) {
  SetWebAccessToken("web+token");
  EXPECT_EQ(FillQuickMenuTemplate("t=<TOKEN>", "X", "GW"), "t=web+token");
  // A stored token, web or portal, goes in unchanged. Each is tried with the other one empty; with
  // both empty the client builds its own token, as below.
  SetWebAccessToken("");
  SetPortalLinkageToken("portal");
  EXPECT_EQ(FillQuickMenuTemplate("t=<TOKEN>", "X", "GW"), "t=portal");
  SetPortalLinkageToken("");

  // The third argument is the system code. When it is empty the member is left out of the JSON,
  // not written as an empty text.
  const CString built = FillQuickMenuTemplate("<TOKEN>", "X", "");
  Json::Value token;
  ASSERT_TRUE(ParseJsonText(DecodeToken(built, 1), token));
  EXPECT_EQ(token["ip"].asString(), "10.0.0.5");
  EXPECT_EQ(token["key"].asString(), "kim@corp.example");
  EXPECT_EQ(token["datetime"].asString().size(), 14u);
  EXPECT_FALSE(token.isMember("systemCode"));
  ASSERT_TRUE(ParseJsonText(DecodeToken(BuildQuickMenuToken("GW"), 1), token));
  EXPECT_EQ(token["systemCode"].asString(), "GW");
}

TEST_F(WebLinks, QuickMenuSiteBrowserProgramGetsTheAddress) {
  // With a site browser program set, the address goes to that program and not to the desktop's
  // browser. The path does not exist, so the test starts no process.
  ServerConfigMap::Set("GW_URL", "http://gw.example/<USER_ID>");
  SetSiteBrowserProgram("/nonexistent/site-browser");
  OpenUrlTemplateLink("GW", false, true, true, "");  // the start fails quietly, nothing else opens
  EXPECT_TRUE(Opened().isEmpty());
}

TEST_F(WebLinks, MailListsStayParallel) {
  CacheUser("lee", "D1", "이영희#대리#개발팀#2001#lee@corp.example#01011112222");
  CacheUser("choi", "D1", "최#사원#개발팀#2002##010");
  CacheUser("kim@corp.example", "D1", "김#과장#개발팀#2000#kim@corp.example");
  // Ids and mail addresses are joined with the plain separator. The names are joined first and
  // encoded afterwards, so their commas appear as %2c: ghost's empty name gives the leading one.
  // The parameter's own placeholder is filled as well.
  const CString url = FillMailTemplate("http://mail.example/w?to=<RECEIVER_ID>&n=<RCV_USER_NAME>&e=<RCV_EMAIL>"
                                       "&from=<EMAIL>&p=<PARAM>",
                                       "u=<USER_ID>", {"ghost", "lee", "choi"}, ",");
  // "ghost" has no record: its place stays, empty, in every list.
  EXPECT_EQ(url.toStdString(),
            QString("http://mail.example/w?to=ghost,lee,choi&n=%2c%ec%9d%b4%ec%98%81%ed%9d%ac%2c%ec%b5%9c"
                    "&e=,lee@corp.example,&from=kim@corp.example&p=u=kim@corp.example")
                .toStdString());
  folders_.Installed("Client.ini", "MAINVIEW", "CUSTOMSKIN", "SITE23");
  folders_.Installed("Client.ini", "MAIL", "MAIL_ADDRESS", "@site23.example");
  EXPECT_EQ(FillMailTemplate("<RCV_EMAIL>", "", {"choi"}, ","), "choi@site23.example");
}

TEST_F(WebLinks, MailLimitAndEmptyAddress) {
  table_["MAIL_URL"] = "http://mail.example/w?to=<RECEIVER_ID>";
  // The limit refuses the count itself, not only what exceeds it: with 2, two receivers are turned
  // away and one passes.
  folders_.Installed("Client.ini", "MAIL", "MAX_COUNT", "2");
  OpenMailWeb({"a", "b"}, ",");
  OpenMailWeb({"a"}, ",");
  ASSERT_EQ(notices_.size(), 1u);
  EXPECT_EQ(notices_[0].text, QStringLiteral(u"메일시스템 사정으로 2명 이상의 수신자 지정은 불가능 합니다."));
  EXPECT_EQ(Opened(), QStringList({"http://mail.example/w?to=a"}));
  // Without a MAIL_URL there is nothing to open, so the number of caught links stays at one.
  table_.erase("MAIL_URL");
  OpenMailWeb({"a"}, ",");
  EXPECT_EQ(Opened().size(), 1);
}

TEST_F(WebLinks, SmsListsTokenAndAdministratorRule) {
  CacheUser("lee", "D1", "이영희#대리#개발팀#2001#lee@corp.example#01011112222");
  CacheUser("kim@corp.example", "D1", "김#과장#개발팀#2000#kim@corp.example#01099998888");
  UseEmployeeCode("E100");
  // A receiver's info is name@cell phone. ghost has no record and leaves an empty place before the
  // separator, so position n names the same person in each list.
  const CString url = FillSmsTemplate("to=<RECEIVER_ID>&i=<RCV_INFO>&n=<RCV_USER_NAME>&c=<RCV_CELL_PHONE>"
                                      "&s=<SENDER_ID>&si=<SND_INFO>&t=<RCV_TYPE>&e=<EMPCODE>&k=<TOKEN>",
                                      {"ghost", "lee"}, ";", "USER");
  // The token is encrypted text, so it is cut off here and checked by decoding it. Adding 3 steps
  // over "&k=" itself.
  const qsizetype tokenAt = url.indexOf("&k=") + 3;
  EXPECT_EQ(url.left(tokenAt).toStdString(),
            QString("to=ghost;lee&i=;이영희@01011112222&n=%3b%ec%9d%b4%ec%98%81%ed%9d%ac&c=;01011112222"
                    "&s=kim@corp.example&si=01099998888&t=USER&e=E100&k=")
                .toStdString());
  const CString token = url.mid(tokenAt);
  EXPECT_FALSE(token.contains('+'));  // a "+" of the Base64 text arrives as %252b
  Json::Value json;
  // The token was URL-encoded twice, so two rounds of decoding are needed here, against one for
  // the quick-menu token.
  ASSERT_TRUE(ParseJsonText(DecodeToken(token, 2), json));
  EXPECT_EQ(json["systemCode"].asString(), "messaging");
  EXPECT_EQ(json["type"].asString(), "USER");
  EXPECT_EQ(json["info"].asString(), "ghost;lee");
  ASSERT_TRUE(ParseJsonText(SmsTokenJson("", ""), json));
  EXPECT_TRUE(json.isMember("info"));  // always written
  EXPECT_FALSE(json.isMember("type"));

  // With this setting the info text is encoded as a whole, so its "@" becomes %40; without it, as
  // above, the text goes in plain.
  folders_.Installed("Client.ini", "SMS", "USE_SMS_POST", "Y");
  EXPECT_EQ(FillSmsTemplate("<RCV_INFO>", {"lee"}, ";", "USER"), "%ec%9d%b4%ec%98%81%ed%9d%ac%4001011112222");
  // For this type the receiver placeholder is emptied, and the info and token placeholders are
  // left exactly as written.
  folders_.Installed("Client.ini", "SMS", "SMS_TYPE", "SITE66");
  EXPECT_EQ(FillSmsTemplate("r=<RECEIVER_ID>&i=<RCV_INFO>&k=<TOKEN>", {"lee"}, ";", "USER"), "r=&i=<RCV_INFO>&k=<TOKEN>");

  table_["SMS_URL"] = "http://sms.example/s?to=<SENDER_ID>";
  folders_.Installed("Client.ini", "CLIENT", "ISADMIN", "Y");
  OpenSmsWeb({"lee"}, ";", "USER");  // no SMS_ADMIN_USERS: everybody refused
  ServerConfigMap::Set("SMS_ADMIN_USERS", "lee,kim@corp.example");
  OpenSmsWeb({"lee"}, ";", "USER");
  folders_.Installed("Client.ini", "LOGINVIEW", "LAST_LOGIN_TAB", "2");
  ServerConfigMap::Set("SMS_ADMIN_USERS", "");
  // INI values are cached once read, so the cache is emptied to make the sign-in tab written just
  // above count in the next call.
  ClearIniValueCache();
  OpenSmsWeb({"lee"}, ";", "USER");  // the second sign-in tab lifts the rule
  // Of the three calls only the first was refused: the second passes because the user is listed,
  // the third because of the sign-in tab, even though the list is empty.
  ASSERT_EQ(notices_.size(), 1u);
  EXPECT_EQ(notices_[0].text, QStringLiteral(u"권한이 없는 사용자는 사용할 수 없습니다."));
  EXPECT_EQ(Opened().size(), 2);
  UseEmployeeCode("");
}

TEST_F(WebLinks, SiteLinkForms) {
  struct Case {
    const char* link;
    const char* address;
    int width, height;
    const char* program;
  };
  // A prefix counts only when it is complete. A size needs both numbers, so "800@" stays part of
  // the address, and a program needs a name before the ")". A width or height of 0 means none was
  // given.
  const Case cases[] = {
      {"800:600@http://host/page", "http://host/page", 800, 600, ""},
      {"800@http://host/page", "800@http://host/page", 0, 0, ""},
      {"@http://host/page", "@http://host/page", 0, 0, ""},
      {"chrome.exe)http://host/page", "http://host/page", 0, 0, "chrome.exe"},
      {")http://host/page", ")http://host/page", 0, 0, ""},
      {"http://host/page?a=b", "http://host/page?a=b", 0, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.link);
    const SiteLinkForm form = ParseSiteLinkForm(c.link);
    EXPECT_EQ(form.address, c.address);
    EXPECT_EQ(form.width, c.width);
    EXPECT_EQ(form.height, c.height);
    EXPECT_EQ(form.program, c.program);
  }
  // The name is compared without regard to case. With no program configured nothing matches, not
  // even a usual browser name.
  SetSiteBrowserProgram("Chrome.exe");
  EXPECT_TRUE(IsSiteBrowserProgram("chrome.exe"));
  EXPECT_FALSE(IsSiteBrowserProgram("calc.exe"));
  SetSiteBrowserProgram("");
  EXPECT_FALSE(IsSiteBrowserProgram("chrome.exe"));
}

TEST_F(WebLinks, SiteLinkFillsItsValuesAndANamedProgramIsNotStarted) {
  SetWebAccessToken("tok");
  UseEmployeeCode("E100");
  // This setting feeds <SEED_PARAM>: its own <TOKEN> is filled first, giving t=tok, and the result
  // is then encrypted and encoded.
  table_["WEB_MAIL_PARAM"] = "t=<TOKEN>";
  // calc.exe is no site browser: the page opens in the browser instead.
  OpenSiteSsoLink("calc.exe)http://gw.example/doc?u=<USER_ID>&e=<EMPCODE>&t=<TOKEN>&p=<SEED_PARAM>", "", false, "");
  const QStringList opened = Opened();
  ASSERT_EQ(opened.size(), 1);
  EXPECT_TRUE(opened[0].startsWith("http://gw.example/doc?u=kim@corp.example&e=E100&t=tok&p=")) << opened[0].toStdString();
  EXPECT_EQ(opened[0].mid(opened[0].indexOf("&p=") + 3).toStdString(), AsOpened("http://h/?" + SeedUrlEncoded("t=tok")).substr(10));
  SetWebAccessToken("");
  OpenSiteSsoLink("http://gw.example/a?t=<TOKEN>", "", false, "");
  EXPECT_EQ(Opened().last().toStdString(), "http://gw.example/a?t=%3CTOKEN%3E");  // no token: left as written
  UseEmployeeCode("");
}

TEST_F(WebLinks, CowrixFileList) {
  const QString existing = folders_.Path("a.docx");
  QFile file(existing);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("12345");
  file.close();
  Json::Value document;
  // A file that does not exist keeps its place in the list with size "0" and is not dropped, so
  // the entries stay in step with the paths passed in.
  ASSERT_TRUE(ParseJsonText(BuildCowrixFileList("kim", {existing, folders_.Path("gone.pptx")}), document));
  ASSERT_EQ(document["fileList"].size(), 2u);
  EXPECT_EQ(document["fileList"][0]["fileSize"].asString(), "5");
  EXPECT_EQ(document["fileList"][0]["filePath"].asString(), existing.toStdString());
  EXPECT_EQ(document["fileList"][1]["fileSize"].asString(), "0");
  // Without files the fileList member is missing altogether, not an empty array. The line break at
  // the end belongs to the writer's output and is part of the comparison.
  EXPECT_EQ(BuildCowrixFileList("kim", {}), "{\"userId\":\"kim\"}\n");  // the compact writer's form
  // <INFO> and <FILE_PATH> receive the same JSON text, and it goes in without URL encoding.
  EXPECT_EQ(FillCowrixTemplate("a=<INFO>&b=<FILE_PATH>&u=<USER_ID>", "kim", "{}"), "a={}&b={}&u=kim");
}

// A POST's body is the address's query; an address without one is posted to as it
// stands, with an empty body (an upload's form follows in the worker).
TEST_F(WebLinks, APostWithoutAQueryGoesToTheWholeAddressWithAnEmptyBody) {
  // A trailing "?" with nothing after it gives the same result as no "?" at all. Placeholders are
  // filled in the path as well as in the query, and a GET keeps its query in the path with an
  // empty body. Without a port in the address, http means 80.
  const struct {
    const char* text;
    bool post;
    const char* host;
    int port;
    const char* path;
    const char* body;
  } cases[] = {
      {"https://h:8443/coedit/upload", true, "h", 8443, "/coedit/upload", ""},
      {"https://h:8443/coedit/upload?", true, "h", 8443, "/coedit/upload", ""},
      {"http://h/a/<USER_ID>?u=<USERID>", true, "h", 80, "/a/kim@corp.example", "u=kim@corp.example"},
      {"http://h/a?x=1", false, "h", 80, "/a?x=1", ""},
      {"http://h/a", false, "h", 80, "/a", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    UrlTemplateRequest request;
    request.templateText = c.text;
    request.isPost = c.post;
    request.fillPassword = false;
    const FilledUrlRequest filled = FillUrlTemplate(request);
    EXPECT_EQ(filled.host, c.host);
    EXPECT_EQ(filled.port, c.port);
    EXPECT_EQ(filled.path, c.path);
    EXPECT_EQ(filled.body, c.body);
  }
}

TEST_F(WebLinks, UrlTemplateRequestFillsThenSplits) {
  UseEmployeeCode("E100");
  UrlTemplateRequest request;
  request.templateText = "https://h:8443/a/<USER_ID>?id=<USERID>&e=<EMPCODE>&pw=<USER_PASSWORD>&t=<TIME>&x=<user_id>";
  request.isPost = true;
  // Filling comes before splitting, so a filled value that contained a bare "&" would end up as an
  // extra form field. The encoded password avoids that.
  FilledUrlRequest filled = FillUrlTemplate(request);
  EXPECT_EQ(filled.host, "h");
  EXPECT_EQ(filled.port, 8443);
  EXPECT_EQ(filled.path, "/a/kim@corp.example");
  EXPECT_EQ(filled.flags, kRequestFlagSecure);
  // The password is a form value: its "&" and blank are encoded.
  EXPECT_TRUE(QRegularExpression("^id=kim@corp.example&e=E100&pw=p%26ss\\+w0rd&t=\\d{14}&x=<user_id>$")
                  .match(filled.body)
                  .hasMatch())
      << filled.body.toStdString();
  // With the flag off the password placeholder stays in the text untouched; it is not replaced by
  // an empty value.
  request.fillPassword = false;
  EXPECT_TRUE(FillUrlTemplate(request).body.contains("pw=<USER_PASSWORD>"));
  request.templateText = "HttpS://h/a?b=1";
  request.isPost = false;
  filled = FillUrlTemplate(request);
  EXPECT_EQ(filled.host, "HttpS");
  EXPECT_EQ(filled.port, 0);
  EXPECT_EQ(filled.path, "//h/a?b=1");
  UseEmployeeCode("");
}

TEST(CowrixProgress, TenByteStepsOfTheReplyCappedAt100) {
  // Each step is the bytes read so far times 100 divided by the total, rounded down: for 30 bytes,
  // 10 gives 33, 20 gives 66 and 30 gives 100. A 5-byte reply would give 200 for its first step
  // and is capped at 100. An empty reply has no steps, so nothing is divided by zero.
  EXPECT_EQ(CowrixProgressSteps(20), (std::vector<int>{50, 100}));
  EXPECT_EQ(CowrixProgressSteps(30), (std::vector<int>{33, 66, 100}));
  EXPECT_EQ(CowrixProgressSteps(5), (std::vector<int>{100}));
  EXPECT_TRUE(CowrixProgressSteps(0).empty());
  // A known error code from the service is replaced by a sentence for the user; an unknown one is
  // passed through unchanged, so the cause is not lost.
  EXPECT_EQ(CowrixErrorText("Other Dodazo"), QStringLiteral(u"선택한 파일의 문서함이 다릅니다."));
  EXPECT_EQ(CowrixErrorText("Quota"), "Quota");
}

}  // namespace
