// The main view's set-up after a sign-in, against the development server: the two
// token requests go out as the server expects them, the timers run, the badge total
// is sent, the idle watch turns the user away and back once each, and the outside
// login module hears who signed in or renews its single sign-on, by its name, and
// Alt+L typed in the page in front locks the window.
#include <json/json.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QWidget>
#include <QMessageBox>
#include <QRegularExpression>

#include "app/signin_fixture.h"
#include "common/idle_detector.h"
#include "common/main_window_messages.h"
#include "common/session_state.h"
#include "common/web_tokens.h"
#include "login/login_module.h"
#include "mainview/main_view.h"
#include "platform/idle_source.h"
#include "platform/window/edit.h"
#include "storage/db_emulator.h"
#include "support/text_file.h"
#include "ui/skin/navi_tab.h"

namespace {

using qvtest::PumpUntil;

struct LoggedRequest {
  std::string method;
  std::string target;
  std::string authorization;
  std::string body;
};

class AfterLoginNetTest : public qvtest::SignInFixture {
 protected:
  void TearDown() override {
    SignInFixture::TearDown();
    CIdleDetector::GetInstance().Release();
    qv::SetIdleSourceFactory(nullptr);
    LoginModule::Instance().ForgetForTests();
    qunsetenv("QV_FAKE_LOGIN_MODULE");
  }
  // The demo's token settings, and the mobile badge counts on.
  void StartServerWithTokenSettings() {
    WriteData();
    ASSERT_NO_FATAL_FAILURE(qvtest::WriteText(Data() + "/settings.json", R"({"config": {
      "TOKEN_REQUEST_URL": "$HTTPS/token?userId=<USER_ID>",
      "TOKEN_EXPIRATION": "3600",
      "USE_VELDANE": "Y",
      "VELDANE_ACCESS_TOKEN_URL": "$HTTPS/coedit/token",
      "VELDANE_TOKEN": "veldane-service-token",
      "USE_MOBILE_PUSH_COUNT": "Y"}})"));
    ASSERT_NO_FATAL_FAILURE(StartServer());
  }
  void SignInAsKim() {
    ASSERT_NO_FATAL_FAILURE(OpenWindow());
    SignInBy("kim", "pass1234");
    ASSERT_TRUE(MainViewShown());
    ASSERT_TRUE(PumpUntil([this] { return window_->MainView().AfterLoginRuns() > 0; }, 10000));
  }
  std::vector<LoggedRequest> HttpRequests() const {
    std::vector<LoggedRequest> requests;
    QFile file(Data() + "/http.log");
    if (!file.open(QIODevice::ReadOnly)) return requests;
    for (const QByteArray& line : file.readAll().split('\n')) {
      Json::Value entry;
      Json::Reader reader;
      if (line.isEmpty() || !reader.parse(line.toStdString(), entry)) continue;
      LoggedRequest request{entry["method"].asString(), entry["target"].asString(), {}, entry["body"].asString()};
      for (const Json::Value& header : entry["headers"]) {
        if (header[0].asString() == "Authorization") request.authorization = header[1].asString();
      }
      requests.push_back(request);
    }
    return requests;
  }
  std::string LoggedTargets() const {
    std::string targets;
    for (const LoggedRequest& request : HttpRequests()) targets += request.method + " " + request.target + "\n";
    return targets;
  }
  const LoggedRequest* FindRequest(const std::string& target) const {
    static std::vector<LoggedRequest> last;
    last = HttpRequests();
    for (const LoggedRequest& request : last) {
      if (request.target == target) return &request;
    }
    return nullptr;
  }
  // The fake login module copied under `moduleName` and loaded as the site's module
  // is; it answers from `json`. LOGIN_DLL names it once `named` is set.
  void LoadLoginModule(const QString& moduleName, const char* json, bool named = true) {
    LoginModule::Instance().ForgetForTests();
    ASSERT_TRUE(QFile::copy(QStringLiteral(QV_FAKE_LOGIN_MODULE_PATH), LoginModuleFilePath(moduleName)));
    qputenv("QV_FAKE_LOGIN_MODULE", ModuleFile().toUtf8());
    ASSERT_NO_FATAL_FAILURE(ModuleAnswers(json));
    if (named) Setting("Client.ini", "LOGINVIEW", "LOGIN_DLL", moduleName);
    ASSERT_TRUE(LoginModule::Instance().Load(moduleName));
  }
  void ModuleAnswers(const char* json) {
    ASSERT_NO_FATAL_FAILURE(qvtest::WriteText(ModuleFile(), json));
    QFile::remove(ModuleFile() + ".calls");
  }
  QString ModuleFile() const { return folders_->Path("module.json"); }
  QStringList ModuleCalls(const QString& entry) const {
    QFile file(ModuleFile() + ".calls");
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts).filter(QRegularExpression("^" + entry + "(\t|$)"));
  }
  CMainView& View() { return window_->MainView(); }
  int TokenRequests() const {
    int tokens = 0;
    for (const LoggedRequest& request : HttpRequests()) tokens += request.target == "/token" ? 1 : 0;
    return tokens;
  }
  // Asks the server for the own record, as the users page does after sign-in.
  bool OwnRecordCached() {
    CProcessor::GetInstance().RequestUserInfo({"kim"});
    return PumpUntil([] { return CDBEmulator::GetInstance().FindUserInMap("kim") != nullptr; }, 10000);
  }
  void Tick(UINT_PTR timer) { View().SendMessage(WM_TIMER, timer, 0); }
};

TEST_F(AfterLoginNetTest, TheTokenRequestsGoOutTheTimersRunAndTheBadgeTotalIsSent) {
  ASSERT_NO_FATAL_FAILURE(StartServerWithTokenSettings());
  ASSERT_NO_FATAL_FAILURE(SignInAsKim());

  // The co-editing token: asked for with the service token as Bearer (the log blanks
  // its value; the server's token in the reply shows it was the right one).
  ASSERT_TRUE(PumpUntil([this] { return FindRequest("/coedit/token") != nullptr; }, 10000)) << LoggedTargets();
  const LoggedRequest coEdit = *FindRequest("/coedit/token");
  EXPECT_EQ(coEdit.method, "GET");  // the template has no query to send as a body
  EXPECT_EQ(coEdit.authorization, "Bearer ******");
  EXPECT_TRUE(PumpUntil([] { return GetCoEditAccessToken().startsWith("coedit-"); }, 10000))
      << GetCoEditAccessToken().toStdString();

  // The web token: a POST whose body is the template's query, no Bearer.
  ASSERT_TRUE(PumpUntil([this] { return TokenRequests() == 1; }, 10000)) << LoggedTargets();
  const LoggedRequest web = *FindRequest("/token");
  EXPECT_EQ(web.method, "POST");
  EXPECT_EQ(web.body, "userId=kim");
  EXPECT_TRUE(web.authorization.empty());

  EXPECT_EQ(View().TimerInterval(CMainView::kIdleTimerId), 1000u);
  EXPECT_EQ(View().TimerInterval(CMainView::kWebTokenTimerId), 3599000u);
  EXPECT_EQ(View().TimerInterval(CMainView::kSignOnRenewalTimerId), 0u);  // no login module
  EXPECT_TRUE(server_.WaitForReceived("BADGE_TOTAL_COUNT\tkim\t0", 10000));

  // The reply names the user by employee number, which the own record of the
  // organisation cache gives: once it is there, the renewal's token is kept.
  ASSERT_TRUE(OwnRecordCached());
  EXPECT_EQ(GetMyEmpCode(), "1001");
  SetWebAccessToken(CString());
  Tick(CMainView::kWebTokenTimerId);
  EXPECT_TRUE(PumpUntil([this] { return TokenRequests() == 2; }, 10000));
  EXPECT_TRUE(PumpUntil([] { return GetWebAccessToken().startsWith("web-"); }, 10000));

  // The logout stops every timer.
  window_->SendMessage(WM_COMMAND, ID_MENU_LOGOUT, 0);
  ASSERT_TRUE(PumpUntil([this] { return window_->LoginView().IsWindowVisible(); }, 10000));
  for (UINT_PTR timer : {CMainView::kIdleTimerId, CMainView::kWebTokenTimerId}) EXPECT_EQ(View().TimerInterval(timer), 0u);
}

TEST_F(AfterLoginNetTest, TheIdleWatchSendsOneAwayLineAndOneReturnLine) {
  std::uint32_t now = 1000;
  std::uint32_t lastInput = 1000;
  qv::SetIdleSourceFactory([&now, &lastInput] {
    return std::make_unique<qv::TickIdleSource>([&now] { return now; }, [&lastInput] { return lastInput; });
  });
  ASSERT_TRUE(CIdleDetector::GetInstance().Initialize());
  ASSERT_NO_FATAL_FAILURE(StartServer());
  ASSERT_NO_FATAL_FAILURE(SignInAsKim());
  ASSERT_EQ(CIdleDetector::GetInstance().AwayTimeout(), 600);  // AWAY_MINUTE empty: ten minutes

  now = lastInput + 601000;
  for (int i = 0; i < 3; ++i) Tick(CMainView::kIdleTimerId);
  EXPECT_EQ(GetMyStatus(), 2);
  lastInput = now;
  for (int i = 0; i < 3; ++i) Tick(CMainView::kIdleTimerId);
  EXPECT_EQ(GetMyStatus(), 1);
  ASSERT_TRUE(server_.WaitForReceived("ICN\tkim\t1", 10000));
  EXPECT_EQ(server_.CountReceived("ICN\tkim\t2"), 1u);
  EXPECT_EQ(server_.CountReceived("ICN\tkim\t1"), 1u);
}

// A module name without "." is told who signed in; its sign-on entries stay unused.
TEST_F(AfterLoginNetTest, APlainLoginModuleHearsTheSignIn) {
  ASSERT_NO_FATAL_FAILURE(LoadLoginModule("fake_login_module", R"({"results": {"GetSite69SSOLogin": 1}})"));
  ASSERT_NO_FATAL_FAILURE(StartServer());
  ASSERT_NO_FATAL_FAILURE(SignInAsKim());
  EXPECT_NE(View().LoginActionEntry(), nullptr);
  EXPECT_EQ(View().Site69SignOnEntry(), nullptr);
  // The set-up's own call finds no record of the user in the cache yet: nothing is
  // called. Once the record is there, the call names the user and the department.
  qvtest::PumpFor(50);
  EXPECT_TRUE(ModuleCalls("LoginActionFnc").isEmpty());
  ASSERT_TRUE(OwnRecordCached());
  View().SendMessage(UM_LOGIN_ACTION, 0, 0);
  EXPECT_EQ(ModuleCalls("LoginActionFnc"), QStringList{"LoginActionFnc\tkim\tD100"});
  EXPECT_EQ(View().TimerInterval(CMainView::kSignOnRenewalTimerId), 0u);
}

// A SITE69 module renews its single sign-on until it refuses; it is not told of the
// sign-in.
TEST_F(AfterLoginNetTest, ASite69LoginModuleRenewsItsSignOnUntilItRefuses) {
  // The sign-in itself goes by the server's own password check: the module is named
  // once the user is in, and the set-up runs again with its entries.
  ASSERT_NO_FATAL_FAILURE(LoadLoginModule("SITE69.fake_login_module.so",
                                          R"({"results": {"GetSite69UnregUserSession": 1, "GetSite69SSOLogin": 1},
      "buffers": {"GetSite69SSOLogin": ["renewed-token"]}})", false));
  ASSERT_NO_FATAL_FAILURE(StartServer());
  ASSERT_NO_FATAL_FAILURE(SignInAsKim());
  EXPECT_EQ(View().TimerInterval(CMainView::kSignOnRenewalTimerId), 0u);
  Setting("Client.ini", "LOGINVIEW", "LOGIN_DLL", "SITE69.fake_login_module.so");
  View().LookUpLoginModuleEntries();
  View().SendMessage(UM_PROCESS_LOGIN_MAINVIEW, 0, 0);
  EXPECT_EQ(View().LoginActionEntry(), nullptr);
  EXPECT_NE(View().Site69SessionEntry(), nullptr);
  ASSERT_TRUE(OwnRecordCached());
  View().SendMessage(UM_LOGIN_ACTION, 0, 0);
  EXPECT_TRUE(ModuleCalls("LoginActionFnc").isEmpty());
  EXPECT_EQ(View().TimerInterval(CMainView::kSignOnRenewalTimerId), 7200000u);

  SetWebAccessToken("old-token");
  Tick(CMainView::kSignOnRenewalTimerId);
  EXPECT_EQ(ModuleCalls("GetSite69UnregUserSession"), QStringList{"GetSite69UnregUserSession\told-token"});
  EXPECT_EQ(ModuleCalls("GetSite69SSOLogin"), QStringList{"GetSite69SSOLogin\tkim\tpass1234"});
  EXPECT_EQ(GetWebAccessToken(), "renewed-token");
  EXPECT_EQ(View().TimerInterval(CMainView::kSignOnRenewalTimerId), 7200000u);

  // A refusal shows the module's text under the application's name and ends the
  // renewal; the user stays signed in.
  ASSERT_NO_FATAL_FAILURE(ModuleAnswers(R"({"results": {"GetSite69UnregUserSession": 1, "GetSite69SSOLogin": 0},
      "buffers": {"GetSite69SSOLogin": ["", "세션이 만료되었습니다."]}})"));
  QString shownText;
  QString shownTitle;
  qvtest::WhenReady([] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) != nullptr; },
                    [&shownText, &shownTitle] {
                      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                      shownText = box->text();
                      shownTitle = box->windowTitle();
                      box->accept();
                    });
  Tick(CMainView::kSignOnRenewalTimerId);
  EXPECT_EQ(shownText, QStringLiteral(u"세션이 만료되었습니다."));
  EXPECT_EQ(shownTitle, "Quorvex7");
  EXPECT_EQ(View().TimerInterval(CMainView::kSignOnRenewalTimerId), 0u);
  EXPECT_EQ(GetWebAccessToken(), "renewed-token");
  EXPECT_TRUE(window_->Socket().IsConnected());
}

// Alt+L typed in a control of the page in front locks the signed-in window.
TEST_F(AfterLoginNetTest, AltLInAFocusedPageLocksTheWindow) {
  ASSERT_NO_FATAL_FAILURE(StartServer());
  ASSERT_NO_FATAL_FAILURE(SignInAsKim());
  ASSERT_NE(View().CurrentPage(), nullptr);
  CWnd* page = CWnd::FromHandle(View().CurrentPage()->TabWindow());
  ASSERT_NE(page, nullptr);
  CEdit control;
  ASSERT_TRUE(control.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 20), page, 1));
  control.SetFocus();
  for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
    QKeyEvent key(type, Qt::Key_L, Qt::AltModifier, QStringLiteral("l"));
    QApplication::sendEvent(control.GetWidget(), &key);
  }
  EXPECT_TRUE(View().IsLockMode());
  control.DestroyWindow();
}

}  // namespace
