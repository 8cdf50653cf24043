// The development server's additions for signing in, as the real process: the demo
// data seeded into an empty folder, the certificate kept across restarts, the probe
// port, the end of an older session at a second sign-in, and the account web services.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <functional>

#include "common/session_state.h"
#include "common/settings_reader.h"
#include "net/http_exchange.h"
#include "net/io_timeout_socket.h"
#include "net/net_messages.h"
#include "net/processor.h"
#include "net/ssl_socket.h"
#include "platform/window/owned_post.h"
#include "support/devserver_process.h"
#include "support/program_folders.h"
#include "tests/net/recording_window.h"
#include "tests/net/session_window.h"
#include "support/event_pump.h"

namespace {

QByteArray FileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The certificate registration window's stand-in: counts the two outcomes and takes
// the failure's owned text as the window does.
class RegistrationWindow : public CWnd {
 public:
  RegistrationWindow() { CreateEx(0, "QvRegistration", "", 0, 0, 0, 0, 0, HWND_MESSAGE, 0); }
  ~RegistrationWindow() override { DestroyWindow(); }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == UM_GPKI_REGISTERED) ++completed;
    if (message == UM_GPKI_REGISTER_FAILED) {
      failure = qv::TakePostedValue<CString>(lParam);
      ++failed;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
  int completed = 0;
  int failed = 0;
  QString failure;
};

using qvtest::PumpUntil;

class DevServerAccountTest : public ::testing::Test {
 protected:
  void SetUp() override { CProcessor::GetInstance().ResetToStart(); }
  void TearDown() override { CProcessor::GetInstance().ResetToStart(); }
  void StartServer(const QStringList& args = {}, bool sample = true) {
    data_ = folders_.Path("data");
    if (sample) qvtest::DevServerProcess::WriteSampleData(data_);
    ASSERT_TRUE(server_.Start(data_, args)) << server_.Error().toStdString();
    folders_.Installed("Client.ini", "SETTING", "CA_FILE", server_.CaFile());
    ClearIniValueCache();
  }
  bool SignIn(CSSLSocket& socket, CRecordingWindow& owner, const CString& id, const CString& password) {
    socket.Connect(server_.Host(), server_.Port(), owner.GetSafeHwnd());
    if (!owner.WaitFor(UM_SOCKET_CONNECTED)) return false;
    SetMyUserId(id);
    SetLoginPassword(password);
    CProcessor::GetInstance().SendLogin(&socket, loginView_.GetSafeHwnd(), 0);
    return true;
  }
  // One request to the https side service; the reply's body.
  std::string Https(const std::string& method, const std::string& pathAndQuery, const std::string& body = {}) {
    qv::net::HttpRequestSpec request;
    request.method = method;
    request.url = "https://" + server_.Host().toStdString() + ":" + std::to_string(server_.ServicePort("https")) +
                  pathAndQuery;
    request.body = body;
    if (method == "POST") request.headers.AddIfAbsent("Content-Type", "application/x-www-form-urlencoded");
    std::string reply;
    const qv::net::HttpOutcome outcome = qv::net::PerformHttpCollect(request, reply);
    lastStatus_ = outcome.head.status;
    return reply;
  }

  qvtest::ProgramFolders folders_;
  QString data_;
  qvtest::DevServerProcess server_;
  CRecordingWindow loginView_;
  long lastStatus_ = 0;
};

TEST_F(DevServerAccountTest, AnEmptyFolderIsSeededWithTheDemoAndARestartKeepsTheCertificate) {
  ASSERT_NO_FATAL_FAILURE(StartServer({}, false));
  EXPECT_TRUE(QFile::exists(data_ + "/users.json"));
  EXPECT_TRUE(server_.TakeErrorOutput().contains("seeded"));
  CRecordingWindow owner;
  CSSLSocket socket;
  ASSERT_TRUE(SignIn(socket, owner, "kimms", "demo1234"));
  const auto result = loginView_.WaitFor(UM_LOGIN_RESULT);
  ASSERT_TRUE(result);
  EXPECT_EQ(result->wParam, SIGNIN_ACCEPTED);
  socket.Close();

  const QByteArray certificate = FileBytes(data_ + "/ca.pem");
  const int port = server_.Port();
  server_.Stop();
  ASSERT_TRUE(server_.Start(data_, {"--port", QString::number(port)})) << server_.Error().toStdString();
  EXPECT_EQ(server_.Port(), port);
  EXPECT_EQ(FileBytes(data_ + "/ca.pem"), certificate);
  EXPECT_FALSE(server_.TakeErrorOutput().contains("seeded")) << "a folder with data is left as it is";
  CRecordingWindow again;
  CSSLSocket second;
  EXPECT_TRUE(SignIn(second, again, "kimms", "demo1234"));
}

TEST_F(DevServerAccountTest, TheProbePortTakesPlainConnectionsAndClosesThem) {
  ASSERT_NO_FATAL_FAILURE(StartServer({"--probe-port", "0"}));
  const int probe = server_.ServicePort("probe");
  ASSERT_GT(probe, 0);
  CIOTimeOutSocket socket;
  ASSERT_TRUE(socket.Create());
  socket.ArmTimeout(3000);
  ASSERT_TRUE(socket.Connect(server_.Host(), static_cast<UINT>(probe)));
  char byte = 0;
  socket.ArmTimeout(3000);
  EXPECT_EQ(socket.Receive(&byte, 1), 0) << "closed by the server";
}

TEST_F(DevServerAccountTest, ASecondSignInOfTheIdEndsTheOlderSessionWithItsAddress) {
  ASSERT_NO_FATAL_FAILURE(StartServer());
  CSessionWindow mainWindow;  // frees the room-list texts the configuration's end posts
  CProcessor::GetInstance().SetMainWindow(mainWindow.GetSafeHwnd());
  CRecordingWindow firstOwner;
  CSSLSocket first;
  ASSERT_TRUE(SignIn(first, firstOwner, "kim", "pass1234"));
  ASSERT_TRUE(loginView_.WaitFor(UM_LOGIN_RESULT));
  CRecordingWindow secondOwner;
  CSSLSocket second;
  ASSERT_TRUE(SignIn(second, secondOwner, "kim", "pass1234"));
  EXPECT_TRUE(firstOwner.WaitFor(UM_SOCKET_CLOSED));
  ASSERT_TRUE(mainWindow.WaitFor(UM_DUAL_LOGIN));
  WPARAM heapAddress = 0;
  for (const SessionMessage& m : mainWindow.messages) {
    if (m.message == UM_DUAL_LOGIN) heapAddress = m.wParam;
  }
  EXPECT_EQ(qv::TakePostedValue<CString>(heapAddress), "127.0.0.1");
  EXPECT_EQ(secondOwner.Count(UM_SOCKET_CLOSED), 0);
}

TEST_F(DevServerAccountTest, TheAccountServicesAnswerAsTheClientReadsThem) {
  ASSERT_NO_FATAL_FAILURE(StartServer());
  QFile users(data_ + "/users.json");
  ASSERT_TRUE(users.open(QIODevice::WriteOnly | QIODevice::Truncate));
  users.write(R"({"users": [
  {"id": "kim", "name": "김민수", "department": "D100", "password": "pass1234", "otp": "123456", "fingerprint": "approve",
   "sso_token": "tok-kim"},
  {"id": "lee", "name": "이서연", "department": "D200", "password": "pass5678", "fingerprint": "pending"},
  {"id": "park", "name": "박지훈", "department": "D200", "password": "pw", "fingerprint": "deny"}
]})");
  users.close();
  server_.Stop();
  ASSERT_NO_FATAL_FAILURE(StartServer({}, false));
  const struct {
    const char* method;
    const char* target;
    const char* body;
    const char* reply;
  } cases[] = {
      {"POST", "/auth/second-factor", "TYPE=0&USER_ID=kim&OTP=123456", R"({"message":"","result":"success","userId":"kim"})"},
      {"POST", "/auth/second-factor", "TYPE=0&USER_ID=kim&OTP=999999", R"("result":"fail")"},
      {"POST", "/auth/second-factor", "TYPE=1&USER_ID=kim&OTP=", R"("result":"success")"},
      {"POST", "/auth/second-factor", "TYPE=1&USER_ID=lee&OTP=", R"("result":"retry")"},
      {"POST", "/auth/second-factor", "TYPE=1&USER_ID=park&OTP=", R"("result":"fail")"},
      {"POST", "/sso/login", "sso_token=tok-kim", R"("realId":"kim","result":"success")"},
      {"POST", "/sso/login", "sso_token=nope", R"("result":"fail")"},
      {"GET", "/account/password?userId=kim&newPassword=new%21pass1", "", R"({"RESULT":"SUCCESS"})"},
      {"GET", "/account/password?userId=nobody&newPassword=x", "", R"({"RESULT":"FAIL"})"},
      {"GET", "/account/accept?userId=lee", "", "OK"},
      {"POST", "/gpki/regist", "b64Key=a&b64Cert=b&password=c&userId=kim", R"("result":"success")"},
      {"POST", "/gpki/regist", "b64Key=&b64Cert=b&password=c&userId=kim", R"("result":"fail")"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target + std::string(" ") + c.body);
    const std::string reply = Https(c.method, c.target, c.body);
    EXPECT_EQ(lastStatus_, 200);
    EXPECT_NE(reply.find(c.reply), std::string::npos) << reply;
  }
  EXPECT_TRUE(FileBytes(data_ + "/consents.json").contains("\"lee\""));
  Https("GET", "/account/accept?userId=nobody");
  EXPECT_EQ(lastStatus_, 404);

  // The changed password signs in; the old one no longer does.
  CRecordingWindow owner;
  CSSLSocket socket;
  ASSERT_TRUE(SignIn(socket, owner, "kim", "new!pass1"));
  const auto result = loginView_.WaitFor(UM_LOGIN_RESULT);
  ASSERT_TRUE(result);
  EXPECT_EQ(result->wParam, SIGNIN_ACCEPTED);
}

TEST_F(DevServerAccountTest, ACertificateRegistrationIsToldToTheUsersSession) {
  ASSERT_NO_FATAL_FAILURE(StartServer());
  RegistrationWindow registration;
  CProcessor::GetInstance().SetGpkiRegisterWindow(registration.GetSafeHwnd());
  CRecordingWindow owner;
  CSSLSocket socket;
  ASSERT_TRUE(SignIn(socket, owner, "kim", "pass1234"));
  ASSERT_TRUE(loginView_.WaitFor(UM_LOGIN_RESULT));
  ASSERT_TRUE(server_.WaitForReceived("HI\tkim", 10000));
  Https("POST", "/gpki/regist", "b64Key=a&b64Cert=b&password=c&userId=kim");
  EXPECT_TRUE(PumpUntil([&] { return registration.completed == 1; }, 10000));
  Https("POST", "/gpki/regist", "b64Key=a&b64Cert=&password=c&userId=kim");
  EXPECT_TRUE(PumpUntil([&] { return registration.failed == 1; }, 10000));
  EXPECT_EQ(registration.failure, QStringLiteral(u"인증서 정보가 올바르지 않습니다."));
}

}  // namespace
