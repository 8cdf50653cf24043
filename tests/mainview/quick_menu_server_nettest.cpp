// The quick-menu actions that talk to the development server: the sign-on token
// request ("RequestToken"), the emergency call-out, the portal linkage token and the
// video-meeting key service over HTTPS.
#include <gtest/gtest.h>

#include <map>
#include <mutex>

#include "common/messenger_mgr.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/text_convert.h"
#include "mainview/quick_menu_actions.h"
#include "net/connection_services.h"
#include "net/processor.h"
#include "net/quick_menu_tokens.h"
#include "net/ssl_socket.h"
#include "net/video_key_request.h"
#include "platform/window/owned_post.h"
#include "storage/db_emulator.h"
#include "storage/store_messages.h"
#include "support/config_table.h"
#include "support/link_catcher.h"
#include "tests/mainview/recording_quick_menu_services.h"
#include "tests/net/web_test_fixture.h"

namespace {

// Stands in for the main window and the bar: records what reaches it (notices freed
// as the main window frees them) and hands the portal token's news to the actions.
class CMainStandIn : public CWnd {
 public:
  CMainStandIn() { CreateEx(0, "QvQuickMenuMain", "", 0, 0, 0, 0, 0, HWND_MESSAGE, 0); }
  ~CMainStandIn() override { DestroyWindow(); }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message < WM_USER) return CWnd::WindowProc(message, wParam, lParam);
    received.push_back(message);
    if (message == UM_NOTICE_TEXT) notices << qv::TakePostedValue<CString>(wParam);
    if (message == UM_ROOM_LIST_CHANGED) qv::TakePosted<CString>(wParam);
    if (message == UM_PORTAL_TOKEN_READY && actions != nullptr) actions->OnPortalTokenReady();
    if (message == UM_PORTAL_TOKEN_TIMEOUT && actions != nullptr) actions->OnPortalTokenTimeout();
    return 0;
  }
  bool Received(UINT message) const { return std::count(received.begin(), received.end(), message) > 0; }
  std::vector<UINT> received;
  QStringList notices;
  CQuickMenuActions* actions = nullptr;
};

class QuickMenuServerTest : public webtest::WebServerTest {
 protected:
  void SetUp() override {
    CProcessor::GetInstance().ResetToStart();
    StartServer([](const QString& dir) {
      WriteFile(QDir(dir).filePath("settings.json"), R"({"token_keys": {"silent": ["SILENT"], "refused": ["NOPE"]}})");
      QFile users(QDir(dir).filePath("users.json"));
      ASSERT_TRUE(users.open(QIODevice::ReadOnly));
      QByteArray text = users.readAll();
      users.close();
      text.replace(R"("password": "pass5678",)", R"("password": "pass5678", "portal_token_error": true,)");
      WriteFile(QDir(dir).filePath("users.json"), text);
    });
    ClearIniValueCache();
    SetConfigTableAccess(qvtest::MapConfigTable(table_));
    InstallConnectionServices();
    CProcessor::GetInstance().SetMainWindow(main_.GetSafeHwnd());
    GETSINGLE(CMessengerMgr).SetMainWnd(main_.GetSafeHwnd());
    services_.onSend = [](const CString& line) { return CProcessor::GetInstance().SendString(line) != FALSE; };
    main_.actions = &actions_;
    actions_.SetBarWindow(main_.GetSafeHwnd());
    EndSignOnTokenRequest();
  }
  void TearDown() override {
    socket_.Shutdown();
    CProcessor::GetInstance().ResetToStart();
    GETSINGLE(CMessengerMgr).SetMainWnd(0);
    EndSignOnTokenRequest();
    CancelPortalTokenRequest();
    SetConfigTableAccess(ConfigTableAccess{});
    CDBEmulator::GetInstance().Directory().Clear();
    SetMyUserId("");
    SetLoginPassword("");
    SetPortalLinkageToken("");
    ClearIniValueCache();
  }

  void SignIn(const CString& id, const CString& password) {
    socket_.Connect(server_.Host(), server_.Port(), main_.GetSafeHwnd());
    ASSERT_TRUE(webtest::PumpUntil([&] { return main_.Received(UM_SOCKET_CONNECTED); }));
    SetMyUserId(id);
    SetLoginPassword(password);
    CProcessor::GetInstance().SendLogin(&socket_, loginView_.GetSafeHwnd(), 0);
    ASSERT_TRUE(webtest::PumpUntil([&] { return main_.Received(UM_LOGGED_IN); }));
  }

  void Click(const CString& action) { actions_.Run({"K", action, false, true, true, ""}); }
  size_t Sent(const std::string& prefix) const { return server_.CountReceived(prefix); }

  std::map<CString, CString> table_;
  CMainStandIn main_;
  CMainStandIn loginView_;
  CSSLSocket socket_;
  qvtest::RecordingQuickMenuServices services_;
  CQuickMenuActions actions_{services_};
};

TEST_F(QuickMenuServerTest, OneSignOnTokenRequestAtATimeAndALostAnswerIsGivenUp) {
  ASSERT_NO_FATAL_FAILURE(SignIn("kim", "pass1234"));
  QStringList opened;
  std::mutex openedLock;
  ProcessorServices services;
  services.openTokenService = [&](const CString& name, bool portalMode) {
    std::lock_guard<std::mutex> hold(openedLock);
    opened << name + (portalMode ? " portal" : "");
  };
  CProcessor::GetInstance().SetServices(services);
  CProcessor::GetInstance().MarkPostLoginStarted();  // answers open pages only after it
  Click("SSO_MAIL");
  ASSERT_TRUE(server_.WaitForReceived("RequestToken", 10000));
  EXPECT_EQ(server_.ReceivedLines().back(), R"(RequestToken	{"key":"MAIL","user_id":"kim"})");
  EXPECT_TRUE(webtest::PumpUntil([] { return !IsSignOnTokenRequestPending(); })) << "the answer ends the request";
  // The receive thread ends the request before it hands the service on.
  const auto openedNow = [&] {
    std::lock_guard<std::mutex> hold(openedLock);
    return opened;
  };
  EXPECT_TRUE(webtest::PumpUntil([&] { return !openedNow().isEmpty(); }));
  EXPECT_EQ(openedNow(), QStringList{"SP_MAIL"}) << "the answer opens the key's service";
  CProcessor::GetInstance().SetServices({});

  Click("SSO_SILENT");
  ASSERT_TRUE(server_.WaitForReceivedCount("RequestToken", 2, 10000));
  services_.calls.clear();
  Click("SSO_SILENT");
  EXPECT_EQ(services_.calls, QStringList{QString::fromUtf8("Alert 인증 토큰을 생성 중입니다.")});
  webtest::PumpFor(200);
  EXPECT_EQ(Sent("RequestToken"), 2u) << "a second click sends nothing";
  EXPECT_TRUE(webtest::PumpUntil([] { return !IsSignOnTokenRequestPending(); }, kSignOnTokenWaitMs + 5000));
  Click("SSO_SILENT");
  EXPECT_TRUE(server_.WaitForReceivedCount("RequestToken", 3, 10000)) << "free again after the wait";
}

TEST_F(QuickMenuServerTest, TheEmergencyCallOutGoesOutAfterTheConfirm) {
  folders_.Installed("Client.ini", "CLIENT", "EMERGENCY_OPERATORS", "9999,kim");
  ClearIniValueCache();
  ASSERT_NO_FATAL_FAILURE(SignIn("kim", "pass1234"));
  Click("1035");
  ASSERT_EQ(services_.calls.size(), 1);
  EXPECT_TRUE(services_.calls[0].startsWith("Confirm ")) << services_.calls[0].toStdString();
  EXPECT_EQ(Sent("EMERGENCY"), 0u);
  actions_.OnPeerAnswer(true, {"EMERGENCY"});
  EXPECT_TRUE(server_.WaitForReceived("EMERGENCY\tkim", 10000));
}

TEST_F(QuickMenuServerTest, ThePortalOpensFromTheTokensAnswer) {
  ASSERT_NO_FATAL_FAILURE(SignIn("kim", "pass1234"));
  SetPortalLinkageToken("last-session");
  Click("1031");
  EXPECT_TRUE(GetPortalLinkageToken().isEmpty()) << "never the last session's token";
  ASSERT_TRUE(webtest::PumpUntil([&] { return services_.calls.contains("OpenWebLink PORTAL -MR "); }));
  EXPECT_FALSE(GetPortalLinkageToken().isEmpty());
  EXPECT_EQ(Sent("PORTAL_LINKAGE_TOKEN"), 1u);
}

TEST_F(QuickMenuServerTest, APortalTokenErrorIsToldAndOpensNothing) {
  ASSERT_NO_FATAL_FAILURE(SignIn("lee", "pass5678"));
  Click("1031");
  ASSERT_TRUE(webtest::PumpUntil([&] { return !services_.calls.filter("MessageBox").isEmpty(); }));
  EXPECT_TRUE(services_.calls.filter("OpenWebLink").isEmpty());
  EXPECT_TRUE(services_.calls.filter("MessageBox")[0].contains(QString::fromUtf8("페이지 호출을 다시 시도해주세요.")));
  // The conditional link checks the same token.
  services_.calls.clear();
  Click("1046");
  EXPECT_TRUE(services_.calls.filter("OpenWebLink").isEmpty());
}

TEST_F(QuickMenuServerTest, APortalTokenThatNeverComesIsToldAfterItsWait) {
  BeginPortalTokenRequest(main_.GetSafeHwnd());  // no connection: no answer will come
  EXPECT_TRUE(webtest::PumpUntil([&] { return !services_.calls.filter("MessageBox").isEmpty(); },
                                 kPortalTokenWaitMs + 5000));
  EXPECT_TRUE(services_.calls.filter("OpenWebLink").isEmpty());
}

class VideoKeyTest : public QuickMenuServerTest {
 protected:
  void SetUp() override {
    QuickMenuServerTest::SetUp();
    SetMyUserId("kim");
    User own;
    own.id = "kim";
    own.info = "김민수#과장#경영지원팀####1001";  // piece 7: the identity
    CDBEmulator::GetInstance().Directory().PutUser(own);
    table_["VIDEO_RESERVE_URL"] = Http() + "/pages/video?key=<KEY>&id=<ENC_ID>";
  }
  VideoKeyJob Job(const QString& address, const QString& identity = "1001") const {
    VideoKeyJob job;
    job.userId = "kim";
    job.keyAddress = address;
    job.identity = identity;
    job.screenWidth = 1280;
    job.screenHeight = 800;
    return job;
  }
  CLinkCatcher links_;
};

TEST_F(VideoKeyTest, TheKeyOpensTheReservationPage) {
  table_["VIDEO_KEY_URL"] = Https() + "/video/key?identity=<ENC_ID>&user=<USER_ID>";
  Click("1037");
  ASSERT_EQ(services_.calls.size(), 1);
  EXPECT_EQ(services_.calls[0], "StartVideoKeyRequest " + table_["VIDEO_KEY_URL"] + " 1001");
  RunVideoKeyRequest(Job(table_["VIDEO_KEY_URL"]));
  ASSERT_TRUE(webtest::PumpUntil([&] { return !links_.opened.isEmpty(); }));
  EXPECT_TRUE(links_.opened[0].startsWith(Http() + "/pages/video?key=vk-kim-")) << links_.opened[0].toStdString();
  EXPECT_TRUE(links_.opened[0].endsWith("&id=MTAwMQ%3D%3D")) << links_.opened[0].toStdString();
  const webtest::LoggedRequest request = WaitForRequest(1);
  EXPECT_EQ(request.method, "POST");
  EXPECT_EQ(request.target, "/video/key");
  EXPECT_EQ(request.body, "identity=MTAwMQ%3d%3d&user=kim");
  // The headers keep the order the client gave, Host included; the toolkit names the
  // codings it decodes after them.
  EXPECT_EQ(request.GivenHeaderNames(), (std::vector<std::string>{"Accept", "Accept-Language", "User-Agent",
                                                                  "Content-Length", "Host", "Content-Type"}));
  EXPECT_EQ(request.Header("Host"), "127.0.0.1");
  EXPECT_TRUE(request.AsksForGzipAndDeflate()) << request.Header("Accept-Encoding");
  EXPECT_EQ(request.Header("Content-Type"), "application/x-www-form-urlencoded");
  EXPECT_EQ(request.Header("Content-Length"), std::to_string(request.body.size()));
  EXPECT_TRUE(main_.notices.isEmpty());
}

TEST_F(VideoKeyTest, EveryFailureGivesOneNoticeAndNoPage) {
  const QString unreachable = QString::fromUtf8("서비스에 연결할 수 없습니다.");
  const std::vector<std::pair<const char*, VideoKeyJob>> cases = {
      {"an empty reply", Job(Https() + "/video/key?identity=<ENC_ID>", "9999")},
      {"a reply that is no JSON", Job(Https() + "/pages/video?x=1")},
      {"JSON without the key", Job(Https() + "/token?userId=kim")},
      {"no body mark", Job(Https() + "/video/key")},
  };
  for (const auto& [what, job] : cases) {
    main_.notices.clear();
    RunVideoKeyRequest(job);
    ASSERT_TRUE(webtest::PumpUntil([&] { return !main_.notices.isEmpty(); })) << what;
    webtest::PumpFor(50);
    EXPECT_EQ(main_.notices, QStringList{unreachable}) << what;
  }
  EXPECT_TRUE(links_.opened.isEmpty());
}

}  // namespace
