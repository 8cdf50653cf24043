// A signed-in client takes the server's configuration, its own information, the clock
// and the lines the server pushes later in the session.
#include <atomic>
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <mutex>

#include "common/main_window_messages.h"
#include "common/messenger_mgr.h"
#include "common/server_config_map.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/shared_helpers.h"
#include "common/site_profile_values.h"
#include "common/startup_switches.h"
#include "common/time_key.h"
#include "net/connection_services.h"
#include "net/processor.h"
#include "net/server_database_commands.h"
#include "net/session_config_values.h"
#include "net/ssl_socket.h"
#include "session_window.h"
#include "storage/db_emulator.h"
#include "storage/storage_sandbox.h"
#include "support/devserver_process.h"
#include "support/event_pump.h"
#include "support/text_file.h"

namespace {

using qvtest::WriteText;

// Twenty "#" pieces: 0 name, 1 position, 2 department, ... 11 public info, 19 duplicates.
CString OwnInfo() {
  CStringArray pieces;
  for (int i = 0; i < 20; ++i) pieces.append("p" + QString::number(i));
  pieces[0] = "김민수";
  return pieces.join('#');
}

class SessionConfigNetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CProcessor::GetInstance().ResetToStart();
    ServerConfigMap::Clear();
    ResetSessionConfig();
    const QString dataDir = sandbox_.Path("server");
    qvtest::DevServerProcess::WriteSampleData(dataDir);
    ASSERT_NO_FATAL_FAILURE(WriteText(QDir(dataDir).filePath("users.json"), R"({"users": [
      {"id": "kim", "name": "김민수", "department": "D100", "position": "과장", "password": "pass1234",
       "myinfo": {"pubuserinfo": "공개", "dupinfo": "kim2"}, "authority": 3}]})"));
    ASSERT_NO_FATAL_FAILURE(WriteText(QDir(dataDir).filePath("settings.json"), R"({"config": {
      "USE_MOBILE": "Y", "DOWNLOAD_FILE_PATH": "NONE", "MAIL_URL": "http://mail/<USER_ID>",
      "DeskURL": "http://desk/home", "SSO_URL": "http://sso", "TOKEN_URL": "$HTTP/token?userId=<USER_ID>"}})"));
    dataDir_ = dataDir;
    ASSERT_TRUE(server_.Start(dataDir)) << server_.Error().toStdString();
    sandbox_.Installed("Client.ini", "SETTING", "CA_FILE", server_.CaFile());
    sandbox_.Installed("Tab.ini", "TAB", "TAB_ORDER", "TAB_CHAT,TAB_GROUPWARE");
    ClearIniValueCache();

    db_ = sandbox_.OpenCurrent();
    store_ = std::make_unique<CDBEmulator>(*db_);
    InstallConfigTableAccess(*store_);
    SetServerDatabaseStore(store_.get());
    User own;
    own.id = "kim";
    own.info = OwnInfo();
    store_->Directory().PutUser(own);
    InstallConnectionServices();
    CProcessor::GetInstance().SetMainWindow(mainWindow_.GetSafeHwnd());
    ProcessorServices services = CProcessor::GetInstance().Services();
    services.openLinkItem = [this](const CString& item) {
      std::lock_guard<std::mutex> hold(linksLock_);
      links_.push_back(item);
    };
    CProcessor::GetInstance().SetServices(services);
  }

  void TearDown() override {
    // Joins the receive thread: no frame reaches the store once it is gone.
    socket_.Shutdown();
    CProcessor::GetInstance().ResetToStart();
    SetServerDatabaseStore(nullptr);
    SetConfigTableAccess({});
    store_.reset();
    ServerConfigMap::Clear();
    ResetSessionConfig();
    Switches().useMobile = 0;
  }

  void SignIn() {
    socket_.Connect(server_.Host(), server_.Port(), mainWindow_.GetSafeHwnd());
    ASSERT_TRUE(mainWindow_.WaitFor(UM_SOCKET_CONNECTED));
    SetMyUserId("kim");
    SetLoginPassword("pass1234");
    CProcessor::GetInstance().SendLogin(&socket_, loginView_.GetSafeHwnd(), mainView_.GetSafeHwnd());
    ASSERT_TRUE(mainWindow_.WaitFor(UM_LOGGED_IN, 15000));
  }

  CString OwnInfoNow() { return store_->Directory().CopyUser("kim")->info; }

  qvtest::StorageSandbox sandbox_;
  qvtest::DevServerProcess server_;
  std::unique_ptr<DatabaseInterface> db_;
  std::unique_ptr<CDBEmulator> store_;
  CSessionWindow mainWindow_;
  CSessionWindow loginView_;
  CSessionWindow mainView_;
  QString dataDir_;
  std::mutex linksLock_;
  std::vector<CString> links_;
  CSSLSocket socket_;
};

TEST_F(SessionConfigNetTest, SignInTakesTheConfigurationOwnInformationAndClock) {
  ASSERT_NO_FATAL_FAILURE(SignIn());
  EXPECT_EQ(Switches().useMobile, 1);
  EXPECT_EQ(SessionConfig().downloadFilePath, 0);
  EXPECT_EQ(qvtest::QueryOne(*db_, "SELECT sValue FROM tblConfig WHERE sKey='MAIL_URL'"), "http://mail/<USER_ID>");
  EXPECT_EQ(ServerConfigMap::Get("MAIL_URL"), "http://mail/<USER_ID>");
  // The whole-list change comes first, then the sign-in.
  std::vector<UINT> order;
  for (const SessionMessage& m : mainWindow_.messages) {
    if (m.message == UM_ROOM_LIST_CHANGED || m.message == UM_LOGGED_IN) order.push_back(m.message);
  }
  EXPECT_EQ(order, (std::vector<UINT>{UM_ROOM_LIST_CHANGED, UM_LOGGED_IN}));

  // The bits can already read 3 from the tab order alone, so the wait is also for the
  // own information that comes in its own line after the sign-in.
  const auto ownInfoApplied = [this] { return OwnInfoNow().split('#').value(19) == "kim2"; };
  QDeadlineTimer deadline(10000);
  while ((GETSINGLE(CMessengerMgr).GetMainFunctionBits() != 3 || !ownInfoApplied()) && !deadline.hasExpired()) {
    mainWindow_.Pump(20);
  }
  EXPECT_EQ(GETSINGLE(CMessengerMgr).GetMainFunctionBits(), 3);
  const CStringArray pieces = OwnInfoNow().split('#');
  ASSERT_EQ(pieces.size(), 20);
  EXPECT_EQ(pieces[10], "p10");  // the duty stays
  EXPECT_EQ(pieces[11], "공개");
  EXPECT_EQ(pieces[19], "kim2");

  // The groupware tab is in the tab order: the main view opens the desk page.
  ASSERT_TRUE(mainView_.WaitFor(UM_GROUPWARE_HOME));
  EXPECT_EQ(mainView_.messages.back().text, "http://desk/home");
  {
    std::lock_guard<std::mutex> hold(linksLock_);
    EXPECT_EQ(links_, std::vector<CString>{"SSO"});
  }
  // The token address starts the token request, a POST of the query part.
  QFile httpLog(QDir(dataDir_).filePath("http.log"));
  QDeadlineTimer tokenDeadline(10000);
  QByteArray logged;
  while (!logged.contains("/token") && !tokenDeadline.hasExpired()) {
    mainWindow_.Pump(50);
    if (httpLog.open(QIODevice::ReadOnly)) {
      logged = httpLog.readAll();
      httpLog.close();
    }
  }
  EXPECT_TRUE(logged.contains("\"POST\"")) << logged.toStdString();
  EXPECT_TRUE(logged.contains("userId=kim")) << logged.toStdString();

  SetCurrentServerTime(0);
  CProcessor::GetInstance().SendString("timeRequest");
  ASSERT_TRUE(mainWindow_.WaitFor(UM_SERVER_TIME));
  EXPECT_NEAR(static_cast<double>(GetCurrentServerTime()), static_cast<double>(QDateTime::currentSecsSinceEpoch()), 5.0);
}

TEST_F(SessionConfigNetTest, PushedSettingsAndTheShutdownOrderTakeEffect) {
  ASSERT_NO_FATAL_FAILURE(SignIn());
  // The receive thread keeps the value, stores it, then reloads: the test waits for the last.
  std::atomic<int> reloads{0};
  GETSINGLE(CMessengerMgr).SetReloadHandler(CMessengerMgr::Reload::QuickMenuList, [&] { ++reloads; });
  ASSERT_TRUE(server_.Push("kim", "setConfig\\tQUICK//LIST\\tMAIL,SMS"));
  QDeadlineTimer deadline(30000);
  while (reloads.load() == 0 && !deadline.hasExpired()) mainWindow_.Pump(20);
  EXPECT_EQ(ServerConfigMap::Get("QUICK//LIST"), "MAIL,SMS");
  EXPECT_EQ(store_->GetConfigValue("QUICK//LIST"), "MAIL,SMS");
  mainWindow_.Pump(20);
  EXPECT_EQ(reloads.load(), 1);
  GETSINGLE(CMessengerMgr).SetReloadHandler(CMessengerMgr::Reload::QuickMenuList, {});

  // Sent from the receive thread to the main window, which answers while it waits.
  ASSERT_TRUE(server_.Push("kim", "MESSENGERSHUTDOWN\\t1"));
  EXPECT_TRUE(mainWindow_.WaitFor(UM_EXIT_PROGRAM));
  EXPECT_FALSE(server_.Push("nobody", "MESSENGERSHUTDOWN\\t1"));
}

// The server's grant and its pushed tab order rebuild the tab records on this (the
// user-interface) thread, once each, and the main window hears of each rebuild once;
// the pushed order counts only in an edition whose server chooses the tabs.
class TabConfigNetTest : public SessionConfigNetTest {
 protected:
  void TearDown() override {
    SessionConfigNetTest::TearDown();
    GETSINGLE(CMessengerMgr).SetMainWnd(0);
    qv::SiteProfile().Set(&SiteProfileValues::serverMenuConfig, 0);
    for (auto which : {CMessengerMgr::Reload::QuickMenuList, CMessengerMgr::Reload::TabOrder,
                       CMessengerMgr::Reload::TabAndMenuConfig})
      GETSINGLE(CMessengerMgr).SetReloadHandler(which, {});
  }

  // What the receive thread queued for the lines pushed so far has run here: it
  // handles its lines in order, so once a later line is kept the rebuild was queued;
  // one round of this thread's posted events runs it, a second delivers its notice.
  void DrainPushedLines() {
    static int marker = 0;
    const CString value = QString::number(++marker);
    ASSERT_TRUE(server_.Push("kim", "setConfig\\tOTHER\\t" + value));
    ASSERT_TRUE(qvtest::PumpUntil([&] { return ServerConfigMap::Get("OTHER") == value; }));
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents();
  }

  struct Expected {
    CStringArray afterTabOrder;
    int noticesAfterTabOrder;
    CStringArray afterAuthority;
  };

  void PushTabOrderThenAuthority(int serverMenuConfig, const Expected& want) {
    qv::SiteProfile().Set(&SiteProfileValues::serverMenuConfig, serverMenuConfig);
    sandbox_.Installed("Tab.ini", "TAB", "TAB_ORDER", "TAB_CHAT,TAB_MESSAGE,TAB_USER,TAB_QUICK");
    ClearIniValueCache();
    CMessengerMgr& manager = GETSINGLE(CMessengerMgr);
    manager.LoadTabAndMenuConfig();
    InstallTabAndMenuReloads();
    manager.SetMainWnd(mainWindow_.GetSafeHwnd());
    // The sign-in grants 3 (chat and notes): the users tab goes.
    ASSERT_NO_FATAL_FAILURE(SignIn());
    ASSERT_TRUE(qvtest::PumpUntil([&] { return mainWindow_.Count(UM_TAB_CONFIG_CHANGED) == 1; }));
    EXPECT_EQ(TabRecordKeys(), (CStringArray{"TAB_CHAT", "TAB_MESSAGE", "TAB_QUICK"}));

    ASSERT_TRUE(server_.Push("kim", "setConfig\\tNAVI//LIST\\tTAB_CHAT,TAB_MESSAGE"));
    ASSERT_NO_FATAL_FAILURE(DrainPushedLines());
    EXPECT_EQ(TabRecordKeys(), want.afterTabOrder);
    EXPECT_EQ(mainWindow_.Count(UM_TAB_CONFIG_CHANGED), want.noticesAfterTabOrder);

    ASSERT_TRUE(server_.Push("kim", "UserAuthority\\t1"));
    ASSERT_TRUE(qvtest::PumpUntil([&] { return manager.GetMainFunctionBits() == 1; }));
    ASSERT_NO_FATAL_FAILURE(DrainPushedLines());
    EXPECT_EQ(TabRecordKeys(), want.afterAuthority);
    EXPECT_EQ(mainWindow_.Count(UM_TAB_CONFIG_CHANGED), want.noticesAfterTabOrder + 1);
  }

  static CStringArray TabRecordKeys() {
    CStringArray keys;
    for (const MENU_ITEM& item : GETSINGLE(CMessengerMgr).TabRecords()) keys.append(item.key);
    return keys;
  }
};

TEST_F(TabConfigNetTest, DefaultEditionKeepsTheInstalledTabOrder) {
  PushTabOrderThenAuthority(0, {{"TAB_CHAT", "TAB_MESSAGE", "TAB_QUICK"}, 1, {"TAB_CHAT", "TAB_QUICK"}});
}

TEST_F(TabConfigNetTest, ServerConfigurationEditionTakesThePushedTabOrder) {
  PushTabOrderThenAuthority(1, {{"TAB_CHAT", "TAB_MESSAGE"}, 2, {"TAB_CHAT"}});
}

}  // namespace
