// The main view's web page against the development server: the groupware tab opens
// DeskURL filled for a user id holding "@" with the Bearer header, the web-view tab
// WEBVIEW_URL, the home page only where the groupware tab comes first; the token rule
// in its three cases; the counters of outside systems as the top bar reads them.
#include <gtest/gtest.h>
#include <json/json.h>

#include <QDir>
#include <QFile>
#include <sstream>

#include "common/debug_log.h"
#include "common/messenger_mgr.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/startup_switches.h"
#include "common/string_cipher.h"
#include "common/text_convert.h"
#include "common/time_key.h"
#include "common/url_template.h"
#include "common/web_tokens.h"
#include "common/window_factory.h"
#include "mainview/main_view.h"
#include "mainview/main_view_top_bar.h"
#include "mainview/web_page_address.h"
#include "net/net_messages.h"
#include "net/signin_values.h"
#include "platform/window/owned_post.h"
#include "storage/db_emulator.h"
#include "support/devserver_process.h"
#include "support/event_pump.h"
#include "support/skin_store_suite.h"
#include "ui/skin/navi_tab.h"
#include "ui/web/web_tab_page.h"

// The address sanitizer looks this function up by its exact C name at start-up, hence extern "C".
// The option turns off the report for a delete whose size differs from that of the new.
extern "C" const char* __asan_default_options() { return "new_delete_type_mismatch=0"; }
// One pattern a line; the leak sanitizer drops a leak whose stack has a matching function, file or
// module name.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libQt6WebEngineCore\nleak:libfontconfig\nleak:libglib\nleak:libdbus\nleak:libxkbcommon\n";
}

namespace {

using qvtest::PumpUntil;

// Reads the whole log anew at each call and gives an empty text if the file cannot be opened.
CString DebugLogText() {
  QFile file(CurrentDebugLogPath());
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : CString();
}

// One request as the server logged it; authorization stays empty if no such header came.
struct Logged {
  std::string target;
  std::string authorization;
};

// The development server and its data folder serve the whole suite, while the parent window and
// the view are new for each test. As the server's log runs on from test to test, seen_ marks where
// the current test begins.
class MainViewWebPagesTest : public qvtest::SkinStoreSuite {
 protected:
  static void SetUpTestSuite() {
    // The web engine reads these when it starts, so they have to be set before the first page is
    // made.
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox --disable-gpu");
    SkinStoreSuite::SetUpTestSuite();
    // With a secret installed, an empty Authorization header in the tests shows that it was held
    // back, not that there was none to send.
    folders_->Installed("Client.ini", "SETTING", "WEB_PAGE_SECRET", "bkosmx&$13?");
    server_ = new qvtest::DevServerProcess();
    dataDir_ = folders_->Path("data");
    qvtest::DevServerProcess::WriteSampleData(dataDir_);
    ASSERT_TRUE(server_->Start(dataDir_)) << server_->Error().toStdString();
    // The port is known only once the server has started, and every address in the tests is built
    // from it through Http().
    httpPort_ = server_->ServicePort("http");
    ASSERT_GT(httpPort_, 0);
  }
  static void TearDownTestSuite() {
    // The server goes before the base suite, because its data lies in a folder belonging to that
    // suite.
    delete server_;
    SkinStoreSuite::TearDownTestSuite();
  }
  void SetUp() override {
    SetMyUserId("kim@corp.example");
    SetLoginPassword("pass1234");
    SetSignedInFlag(true);
    // Both tokens are process-wide, so one left by another test would win over the built token.
    SetWebAccessToken("");
    SetPortalLinkageToken("");
    GETSINGLE(CUWindowFactory).SetPageCreator(TabPageKind::Web, [](int, CWnd* parent, CWnd*) {
      return CreateWebTabPage(parent, 1017);
    });
    CMessengerMgr::GetInstance().SetMainFunctionBits(MAIN_FUNCTION_CHAT | MAIN_FUNCTION_GROUPWARE);
    ASSERT_TRUE(parent_.CreateEx(0, QStringLiteral("QvWebPagesParent"), QStringLiteral("parent"), WS_POPUP,
                                 CRect(0, 0, 350, 600), nullptr, 0));
    parent_.ShowWindow(SW_SHOW);
    view_ = std::make_unique<CMainView>();
    ASSERT_TRUE(view_->CreateView(&parent_, CRect(0, 0, 350, 600), RGB(255, 255, 255)));
    view_->ShowWindow(SW_SHOW);
    // Taken last, so that requests logged up to here count as old.
    seen_ = Requests().size();
  }
  void TearDown() override {
    view_.reset();
    parent_.DestroyWindow();
    GETSINGLE(CUWindowFactory).SetPageCreator(TabPageKind::Web, {});
    SetSignedInFlag(false);
  }
  static QString Http() { return "http://127.0.0.1:" + QString::number(httpPort_); }
  // Reads the server's log, one JSON object a line. A missing file gives an empty list, and lines
  // that are empty or do not parse are skipped, which also covers a line caught half written.
  static std::vector<Logged> Requests() {
    std::vector<Logged> requests;
    QFile file(QDir(dataDir_).filePath("http.log"));
    if (!file.open(QIODevice::ReadOnly)) return requests;
    for (const QByteArray& line : file.readAll().split('\n')) {
      Json::Value entry;
      std::istringstream in(line.toStdString());
      if (line.isEmpty() || !Json::parseFromStream(Json::CharReaderBuilder(), in, &entry, nullptr)) continue;
      Logged logged{entry["target"].asString(), {}};
      // Headers are logged as pairs of name and value. HTTP header names ignore case, so the
      // comparison does too.
      for (const Json::Value& pair : entry["headers"]) {
        if (QString::fromStdString(pair[0].asString()).compare("Authorization", Qt::CaseInsensitive) == 0)
          logged.authorization = pair[1].asString();
      }
      requests.push_back(logged);
    }
    return requests;
  }
  // Returns this test's requests whose target starts with the prefix. "/web/desk" therefore also
  // matches "/web/desk?tab=webview", and a test that makes several requests needs a longer prefix
  // to tell them apart.
  std::vector<Logged> NewRequests(const std::string& prefix) const {
    std::vector<Logged> found;
    const std::vector<Logged> all = Requests();
    for (std::size_t i = seen_; i < all.size(); ++i) {
      if (all[i].target.rfind(prefix, 0) == 0) found.push_back(all[i]);
    }
    return found;
  }
  void SetFirstTab(const char* key) {
    // The records are read again only when the tab order changes.
    static int changes = 0;
    folders_->Installed("Tab.ini", "TAB", "TAB_FIRST", key);
    // The counter flips the order at each call: the first call, at 1, writes the groupware tab
    // first, the second, at 2, the chat tab. Each call thus differs from the one before, whatever
    // the key is.
    folders_->Installed("Tab.ini", "TAB", "TAB_ORDER", ++changes % 2 == 0 ? "TAB_CHAT,TAB_GROUPWARE" : "TAB_GROUPWARE,TAB_CHAT");
    // The cache must be emptied before the rebuild, which would otherwise work from the old
    // values.
    ClearIniValueCache();
    CMessengerMgr::GetInstance().RebuildTabOrder();
  }

  static inline qvtest::DevServerProcess* server_ = nullptr;
  static inline QString dataDir_;
  static inline int httpPort_ = 0;
  CWnd parent_;
  std::unique_ptr<CMainView> view_;
  std::size_t seen_ = 0;
};

TEST_F(MainViewWebPagesTest, TheGroupwareTabOpensDeskUrlFilledAndAPlainHttpOneWithoutTheBearerHeader) {
  CDBEmulator::GetInstance().SetConfigValue(
      "DeskURL", Http() + "/web/desk?id=<USER_ID>&short=<USERID>&enc=<ENC_USER_ID>&tab=groupware");
  view_->OnSelectTab(NAVI_GROUPWARE, 0);
  EXPECT_EQ(view_->CurrentNavigationId(), NAVI_GROUPWARE);
  EXPECT_EQ(view_->CurrentPage(), view_->PageOf(TabPageKind::Web));
  // The page loads in the background, so the log is polled; the long limit leaves time for the
  // engine to start.
  ASSERT_TRUE(PumpUntil([&] { return !NewRequests("/web/desk").empty(); }, 60000));
  const Logged desk = NewRequests("/web/desk").front();
  // The engine writes the escapes in capitals.
  const CString enc = SeedUrlEncoded("kim").replace("%3d", "%3D").replace("%2b", "%2B").replace("%2f", "%2F");
  EXPECT_EQ(desk.target, ("/web/desk?id=kim@corp.example&short=kim&enc=" + enc + "&tab=groupware").toStdString());
  EXPECT_EQ(desk.authorization, "") << "the page secret goes only to https pages";

  CDBEmulator::GetInstance().SetConfigValue("WEBVIEW_URL", Http() + "/web/desk?tab=webview&id=<USERID>");
  view_->OnSelectTab(NAVI_WEBVIEW, 0);
  // The longer prefix leaves out the groupware request above, whose query begins with id.
  ASSERT_TRUE(PumpUntil([&] { return !NewRequests("/web/desk?tab=webview").empty(); }, 60000));
  EXPECT_EQ(NewRequests("/web/desk?tab=webview").front().target, "/web/desk?tab=webview&id=kim");
}

TEST_F(MainViewWebPagesTest, APasswordInAPlainHttpAddressIsFilledWithOneWarningAndNeverLogged) {
  Switches().networkLog.store(1);
  CDBEmulator::GetInstance().SetConfigValue("DeskURL", Http() + "/web/desk?tab=password&secret=<PASSWORD>");
  // Remembers how long the log was, so that the warning is counted only in what this test adds.
  const CString logBefore = DebugLogText();
  view_->OnSelectTab(NAVI_GROUPWARE, 0);
  ASSERT_TRUE(PumpUntil([&] { return !NewRequests("/web/desk?tab=password").empty(); }, 60000));
  EXPECT_EQ(NewRequests("/web/desk?tab=password").front().target, "/web/desk?tab=password&secret=pass1234");
  const CString log = DebugLogText().mid(logBefore.size());
  EXPECT_EQ(log.count("fills the sign-in password into an address that is not https"), 1) << log.toStdString();
  // Looks through the whole log and not just the new part, so the password must not stand anywhere
  // in it.
  EXPECT_FALSE(DebugLogText().contains("pass1234"));
  Switches().networkLog.store(0);
}

TEST_F(MainViewWebPagesTest, TheHomePageOpensOnlyWhereTheGroupwareTabComesFirst) {
  SetFirstTab("TAB_CHAT");
  ASSERT_EQ(CMessengerMgr::GetInstance().FirstTab(), "TAB_CHAT");
  // The address is handed over with the message as an owned string. With the chat tab first,
  // nothing may be requested for it.
  qv::SendOwned(view_->GetSafeHwnd(), UM_GROUPWARE_HOME, std::make_unique<CString>(Http() + "/web/desk?home=first"));
  SetFirstTab("TAB_GROUPWARE");
  qv::SendOwned(view_->GetSafeHwnd(), UM_GROUPWARE_HOME, std::make_unique<CString>(Http() + "/web/desk?home=<USERID>"));
  ASSERT_TRUE(PumpUntil([&] { return !NewRequests("/web/desk?home=").empty(); }, 60000));
  // Gives a late request for home=first time to show up. The prefix matches both addresses, so a
  // single hit, for kim, proves that the first was never opened.
  qvtest::PumpFor(300);
  const std::vector<Logged> home = NewRequests("/web/desk?home=");
  ASSERT_EQ(home.size(), 1u);
  EXPECT_EQ(home[0].target, "/web/desk?home=kim");
  EXPECT_EQ(home[0].authorization, "");
  SetFirstTab("");
}

TEST_F(MainViewWebPagesTest, CountersKeepTheMailAndTheOtherSystemForTheTopBar) {
  // The value travels as text, as the later "abc" case needs.
  const auto count = [&](const char* name, const char* value) {
    qv::SendOwned(view_->GetSafeHwnd(), UM_EXTERNAL_COUNT, std::make_unique<ExternalCount>(ExternalCount{name, value}));
  };
  count("WEBMAIL", "1234");
  count("APPROVAL", "7");
  EXPECT_EQ(view_->MailCounter().name, "WEBMAIL");
  // The counter keeps the full 1234; only the text for the bar is cut to 999.
  EXPECT_EQ(view_->MailCounter().value, 1234);
  EXPECT_EQ(TopBarCounterText(view_->TopBar().MailCount()), "999");
  EXPECT_EQ(view_->OtherCounter().name, "APPROVAL");
  EXPECT_EQ(TopBarCounterText(view_->TopBar().OtherCount()), "7");
  // A text that is no number sets the counter to 0 instead of leaving the 7, and the mail counter
  // is not touched.
  count("APPROVAL", "abc");
  EXPECT_EQ(view_->OtherCounter().value, 0);
  EXPECT_EQ(view_->MailCounter().value, 1234);
}

// The token: the web token, else the portal linkage token, else one built for the
// system code, which reads back to its JSON.
TEST_F(MainViewWebPagesTest, TheTokenRuleTakesTheFirstTokenThereIs) {
  SetWebAccessToken("web-token");
  SetPortalLinkageToken("portal-token");
  EXPECT_EQ(WebPageToken(kGroupwareSystemCode), "web-token");
  // Emptying the tokens one after the other walks down the rule: portal next, then the built one.
  SetWebAccessToken("");
  EXPECT_EQ(WebPageToken(kGroupwareSystemCode), "portal-token");
  SetPortalLinkageToken("");
  folders_->Installed("Server.ini", "SERVER", "IP", "10.1.2.3");
  ClearIniValueCache();
  for (const char* code : {kGroupwareSystemCode, kWebViewSystemCode}) {
    const CString token = WebPageToken(code);
    // Undoes the layers from the outside in: URL escapes, then base64, then the cipher, which
    // leaves the JSON text.
    const QByteArray outer = QByteArray::fromBase64(QByteArray::fromStdString(UrlDecode(token.toStdString())));
    CString json;
    ASSERT_TRUE(SeedDecryptString(outer.toStdString(), json));
    Json::Value value;
    std::istringstream in(json.toStdString());
    ASSERT_TRUE(Json::parseFromStream(Json::CharReaderBuilder(), in, &value, nullptr)) << json.toStdString();
    // Together with the four checks below this fixes the whole set of members, so an added one
    // fails here.
    EXPECT_EQ(value.getMemberNames().size(), 4u);
    EXPECT_EQ(value["ip"].asString(), "10.1.2.3");
    EXPECT_EQ(value["datetime"].asString().size(), 14u);
    EXPECT_EQ(value["key"].asString(), "kim@corp.example");
    EXPECT_EQ(value["systemCode"].asString(), code);
    // Checked on the text, because the parsed object sorts its members by name and no longer shows
    // which was written first.
    EXPECT_TRUE(json.startsWith("{\"ip\":")) << json.toStdString();
  }
}

}  // namespace
