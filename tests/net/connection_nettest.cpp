// The real connection against the development server: TLS with verification, framing,
// the sign-in exchange, the keep-alive, the send queue and the sign-in watchdog.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <mutex>

#include "common/debug_log.h"
#include "common/session_state.h"
#include "common/startup_switches.h"
#include "common/string_cipher.h"
#include "net/signin_values.h"
#include "net/processor.h"
#include "net/ssl_socket.h"
#include "recording_window.h"
#include "support/devserver_process.h"
#include "support/temp_dir.h"

namespace {

// Lines of the session configuration the client receives after "Passport", recorded by
// handlers registered once for this program.
struct ConfigRecord {
  std::mutex lock;
  std::vector<CString> lines;
  void Add(const CString& line) {
    std::lock_guard<std::mutex> hold(lock);
    lines.push_back(line);
  }
  std::vector<CString> Take() {
    std::lock_guard<std::mutex> hold(lock);
    return std::exchange(lines, {});
  }
};
ConfigRecord& Received() {
  static ConfigRecord record;
  return record;
}

void RegisterRecordingHandlers() {
  CProcessor& p = CProcessor::GetInstance();
  p.RegisterHandler("CONFIG", [](CProcessor&, const CStringArray& args) { Received().Add("CONFIG\t" + args.join("\t")); });
  p.RegisterHandler("CONFIG_END", [](CProcessor& processor, const CStringArray&) {
    Received().Add("CONFIG_END");
    (void)processor;
    SetSignedInFlag(true);  // as the processor's own handler of the word does
  });
  p.RegisterHandler("nowTime", [](CProcessor&, const CStringArray& args) { Received().Add("nowTime\t" + args.join("\t")); });
}

class ConnectionTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { RegisterRecordingHandlers(); }

  void SetUp() override { Received().Take(); }

  void StartServer(const QStringList& extraArgs = {}, int signInTimeoutMs = 30000) {
    dataDir_ = temp_.File("data");
    qvtest::DevServerProcess::WriteSampleData(dataDir_);
    ASSERT_TRUE(server_.Start(dataDir_, extraArgs)) << server_.Error().toStdString();
    WriteClientIni(TrustSettings() + "SIGNIN_TIMEOUT_MS=" + QString::number(signInTimeoutMs) + "\n");
  }

  void WriteClientIni(const QString& settingLines, const QString& otherSections = QString()) {
    WriteProgramFile("Client.ini", "[SETTING]\n" + settingLines + otherSections);
  }
  void WriteProgramFile(const QString& name, const QString& text) {
    const QString programDir = temp_.File("program") + "/";
    QDir().mkpath(programDir);
    QFile ini(programDir + name);
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ini.write(text.toUtf8());
    qputenv("QV_PROGRAM_DIR", programDir.toUtf8());
  }
  QString TrustSettings() const { return "CA_FILE=" + server_.CaFile() + "\n"; }

  // Connects and waits for the outcome; true when UM_SOCKET_CONNECTED came.
  bool Connect(const QString& host) {
    socket_.Connect(host, server_.Port(), mainWindow_.GetSafeHwnd());
    QDeadlineTimer deadline(15000);
    while (!deadline.hasExpired()) {
      if (mainWindow_.Count(UM_SOCKET_CONNECTED) > 0) return true;
      if (mainWindow_.Count(UM_SOCKET_CLOSED) > 0) return false;
      mainWindow_.WaitFor(0xFFFF, 20);
    }
    return false;
  }

  void SignIn(const CString& id, const CString& password) {
    SetMyUserId(id);
    SetLoginPassword(password);
    CProcessor::GetInstance().SendLogin(&socket_, loginView_.GetSafeHwnd(), 0);
  }

  // The next UM_LOGIN_RESULT after the ones already seen.
  std::optional<RecordedMessage> NextLoginResult(std::size_t& seen) {
    QDeadlineTimer deadline(10000);
    while (!deadline.hasExpired()) {
      std::size_t n = 0;
      for (const RecordedMessage& r : loginView_.messages) {
        if (r.message != UM_LOGIN_RESULT) continue;
        if (n++ == seen) {
          ++seen;
          return r;
        }
      }
      loginView_.WaitFor(0xFFFF, 20);
    }
    return std::nullopt;
  }

  // Connects, signs in as kim, and checks the acceptance and the session
  // configuration that follows it.
  void SignInAndReceiveTheConfiguration();

  // Pumps events until `done` holds or the time is up.
  template <typename Done>
  bool PumpUntil(Done done, int timeoutMs = 10000) {
    QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
      if (deadline.hasExpired()) return false;
      mainWindow_.WaitFor(0xFFFF, 20);
    }
    return true;
  }

  qvtest::TempDir temp_;
  QString dataDir_;
  qvtest::DevServerProcess server_;
  CRecordingWindow mainWindow_;
  CRecordingWindow loginView_;
  CSSLSocket socket_;
};

void ExpectSignedInSession(const std::vector<CString>& config) {
  ASSERT_FALSE(config.empty());
  EXPECT_EQ(config.back(), "CONFIG_END");
  EXPECT_EQ(config.front(), "CONFIG\tUSE_MOBILE\tN");
  EXPECT_EQ(config.size(), 4u);
}

void ConnectionTest::SignInAndReceiveTheConfiguration() {
  ASSERT_TRUE(Connect(server_.Host()));
  SignIn("kim", "pass1234");
  std::size_t seen = 0;
  const auto result = NextLoginResult(seen);
  ASSERT_TRUE(result);
  EXPECT_EQ(result->wParam, SIGNIN_ACCEPTED);
  ASSERT_TRUE(PumpUntil([] {
    std::lock_guard<std::mutex> hold(Received().lock);
    return !Received().lines.empty() && Received().lines.back() == "CONFIG_END";
  }));
  ExpectSignedInSession(Received().Take());
}

TEST_F(ConnectionTest, SignInIsAcceptedAndTheSessionConfigurationFollows) {
  StartServer();
  ASSERT_NO_FATAL_FAILURE(SignInAndReceiveTheConfiguration());
  ASSERT_TRUE(server_.WaitForReceived("HI\tkim\tPC\tNoC2dm", 5000));
  const std::vector<std::string> lines = server_.ReceivedLines();
  EXPECT_EQ(lines.front(), "Login\tkim\t******\t[PC]\tPC\t0\t\t");
  EXPECT_TRUE(IsSignedInFlag());  // the watchdog may still run; it leaves a signed-in session alone
}

TEST_F(ConnectionTest, FramesSplitAcrossManyReadsAreReassembled) {
  StartServer({"--write-chunk-bytes", "7"});
  ASSERT_NO_FATAL_FAILURE(SignInAndReceiveTheConfiguration());
}

TEST_F(ConnectionTest, RefusedSignInsReportTheirCodesAndTheFifthWrongPasswordLocks) {
  StartServer();
  ASSERT_TRUE(Connect(server_.Host()));
  struct Attempt {
    const char* id;
    const char* password;
    WPARAM code;
  };
  const std::vector<Attempt> attempts = {
      {"nobody", "x", SIGNIN_NO_USER},          {"kim", "wrong1", SIGNIN_WRONG_PASSWORD},
      {"kim", "wrong2", SIGNIN_WRONG_PASSWORD}, {"kim", "wrong3", SIGNIN_WRONG_PASSWORD},
      {"kim", "wrong4", SIGNIN_WRONG_PASSWORD}, {"kim", "wrong5", SIGNIN_LOCKED},
      {"kim", "pass1234", SIGNIN_LOCKED},  // locked now, even with the right password
  };
  std::size_t seen = 0;
  for (const Attempt& a : attempts) {
    SignIn(a.id, a.password);
    const auto result = NextLoginResult(seen);
    ASSERT_TRUE(result) << a.id << "/" << a.password;
    EXPECT_EQ(result->wParam, a.code) << a.id << "/" << a.password;
    if (a.code == SIGNIN_LOCKED) {
      EXPECT_FALSE(result->text.isEmpty());
    }
  }
  EXPECT_TRUE(socket_.IsConnected());
}

TEST_F(ConnectionTest, AServerTheClientDoesNotTrustIsRefused) {
  StartServer();
  struct Case {
    const char* name;
    QString settings;
    QString host;
  };
  const std::vector<Case> cases = {
      {"the development CA is not trusted", "", server_.Host()},
      {"the certificate names another host", TrustSettings(), "localhost"},
  };
  for (const Case& c : cases) {
    WriteClientIni(c.settings);
    mainWindow_.messages.clear();
    EXPECT_FALSE(Connect(c.host)) << c.name;
    EXPECT_EQ(mainWindow_.Count(UM_SOCKET_CLOSED), 1) << c.name;
    EXPECT_FALSE(socket_.IsConnected()) << c.name;
  }
  EXPECT_TRUE(server_.ReceivedLines().empty());
}

TEST_F(ConnectionTest, ThePingIsAnsweredWithPong) {
  StartServer({"--ping-interval-ms", "150"});
  ASSERT_TRUE(Connect(server_.Host()));
  SignIn("kim", "pass1234");
  EXPECT_TRUE(server_.WaitForReceived("pong\f", 5000));
  // The server drops a client that misses a ping; several intervals later we are still on.
  mainWindow_.WaitFor(0xFFFF, 600);
  EXPECT_TRUE(socket_.IsConnected());
  EXPECT_EQ(mainWindow_.Count(UM_SOCKET_CLOSED), 0);
}

TEST_F(ConnectionTest, CommandsWaitForSignInAndAreRefusedWithoutAConnection) {
  StartServer();
  EXPECT_FALSE(socket_.QueueSend("timeRequest"));  // no connection: refused, not lost unseen
  ASSERT_TRUE(Connect(server_.Host()));
  EXPECT_TRUE(socket_.QueueSend("timeRequest"));
  EXPECT_EQ(socket_.QueuedCount(), 1u);
  SignIn("kim", "pass1234");
  ASSERT_TRUE(server_.WaitForReceived("timeRequest", 5000));
  ASSERT_TRUE(PumpUntil([] {
    std::lock_guard<std::mutex> hold(Received().lock);
    for (const CString& line : Received().lines) {
      if (line.startsWith("nowTime\t")) return true;
    }
    return false;
  }));
  EXPECT_EQ(socket_.QueuedCount(), 0u);
}

TEST_F(ConnectionTest, TheSignInWatchdogClosesAConnectionThatNeverSignsIn) {
  StartServer({}, 400);
  ASSERT_TRUE(Connect(server_.Host()));
  SignIn("kim", "wrong");
  std::size_t seen = 0;
  const auto result = NextLoginResult(seen);
  ASSERT_TRUE(result);
  EXPECT_EQ(result->wParam, SIGNIN_WRONG_PASSWORD);
  EXPECT_TRUE(PumpUntil([this] { return mainWindow_.Count(UM_SOCKET_CLOSED) > 0; }, 5000));
  EXPECT_FALSE(socket_.IsConnected());
}

TEST_F(ConnectionTest, TheSignInWatchdogLeavesASignedInConnectionOpen) {
  StartServer({}, 400);
  ASSERT_NO_FATAL_FAILURE(SignInAndReceiveTheConfiguration());
  mainWindow_.WaitFor(0xFFFF, 1200);  // three times the sign-in time
  EXPECT_TRUE(socket_.IsConnected());
  EXPECT_EQ(mainWindow_.Count(UM_SOCKET_CLOSED), 0);
}

TEST_F(ConnectionTest, IdsAndPasswordsThatWouldShiftFieldsAreRefusedBeforeSending) {
  StartServer();
  CProcessor::GetInstance().SetMainWindow(mainWindow_.GetSafeHwnd());
  ASSERT_TRUE(Connect(server_.Host()));
  const std::pair<const char*, const char*> cases[] = {
      {"kim\tpass1234", "x"}, {"kim", "pass\t1234"}, {"kim", "pass1234\r\n"}, {"ki\nm", "pass1234"}, {"kim", "pa\fss"}};
  std::size_t seen = 0;
  for (const auto& [id, password] : cases) {
    SignIn(id, password);
    const auto result = NextLoginResult(seen);
    ASSERT_TRUE(result) << id << "/" << password;
    EXPECT_EQ(result->wParam, SIGNIN_SERVER_TEXT);
    EXPECT_EQ(result->text, QString::fromUtf8(kUnsendableCredentialsText));
  }
  EXPECT_TRUE(PumpUntil([this] { return mainWindow_.Count(UM_DISCONNECT) == 5; }));
  // Nothing reached the server; a clean sign-in on the same connection still works.
  SignIn("kim", "pass1234");
  const auto accepted = NextLoginResult(seen);
  ASSERT_TRUE(accepted);
  EXPECT_EQ(accepted->wParam, SIGNIN_ACCEPTED);
  EXPECT_EQ(server_.ReceivedLines().front(), "Login\tkim\t******\t[PC]\tPC\t0\t\t");
  CProcessor::GetInstance().SetMainWindow(0);
}

TEST_F(ConnectionTest, ATypedNameTravelsAsOneField) {
  StartServer();
  ASSERT_TRUE(Connect(server_.Host()));
  SetNameLogin(true);
  SetMyName(QString::fromUtf8("박지\t훈\n"));
  CProcessor::GetInstance().SendLogin(&socket_, loginView_.GetSafeHwnd(), 0);
  SetNameLogin(false);
  ASSERT_TRUE(server_.WaitForReceived("NameList", 5000));
  EXPECT_EQ(server_.ReceivedLines().front(), std::string("NameList\t") + "박지 훈<BR>");
  socket_.Shutdown();
}

// Commands queued in a session that ended before they went out.
TEST_F(ConnectionTest, StrandedCommandsGoOutOnlyForTheSameAccount) {
  StartServer();
  struct Case {
    const char* name;
    const char* nextId;
    const char* nextPassword;
    const char* command;
    bool sent;
  };
  const Case cases[] = {{"same account", "kim", "pass1234", "timeRequest\tsame", true},
                        {"another account", "lee", "pass5678", "timeRequest\tother", false}};
  for (const Case& c : cases) {
    CSSLSocket socket;
    CRecordingWindow mainWindow, loginView;
    socket.Connect(server_.Host(), server_.Port(), mainWindow.GetSafeHwnd());
    ASSERT_TRUE(mainWindow.WaitFor(UM_SOCKET_CONNECTED)) << c.name;
    SetMyUserId("kim");
    SetLoginPassword("wrong");  // refused: the send thread never starts
    CProcessor::GetInstance().SendLogin(&socket, loginView.GetSafeHwnd(), 0);
    ASSERT_TRUE(loginView.WaitFor(UM_LOGIN_RESULT)) << c.name;
    ASSERT_TRUE(socket.QueueSend(c.command)) << c.name;
    socket.Close();
    ASSERT_TRUE(mainWindow.WaitFor(UM_SOCKET_CLOSED)) << c.name;

    socket.Connect(server_.Host(), server_.Port(), mainWindow.GetSafeHwnd());
    ASSERT_TRUE(PumpUntil([&] { return mainWindow.Count(UM_SOCKET_CONNECTED) == 2; })) << c.name;
    SetMyUserId(c.nextId);
    SetLoginPassword(c.nextPassword);
    CProcessor::GetInstance().SendLogin(&socket, loginView.GetSafeHwnd(), 0);
    ASSERT_TRUE(server_.WaitForReceived("HI\t" + std::string(c.nextId), 5000)) << c.name;
    EXPECT_EQ(server_.WaitForReceived(c.command, 1500), c.sent) << c.name;
    EXPECT_EQ(socket.QueuedCount(), 0u) << c.name;
    socket.Shutdown();
  }
}

TEST_F(ConnectionTest, ALogoutDropsTheQueue) {
  StartServer();
  ASSERT_TRUE(Connect(server_.Host()));
  ASSERT_TRUE(socket_.QueueSend("timeRequest"));
  socket_.DropQueuedCommands();
  EXPECT_EQ(socket_.QueuedCount(), 0u);
}

TEST_F(ConnectionTest, SingleSignOnAndSignInByName) {
  StartServer();
  ASSERT_TRUE(Connect(server_.Host()));
  SetNameLogin(true);
  SetMyName(QString::fromUtf8("박지훈"));  // two users share the name
  CProcessor::GetInstance().SendLogin(&socket_, loginView_.GetSafeHwnd(), 0);
  SetNameLogin(false);
  const auto candidates = loginView_.WaitFor(UM_MULTI_USER);
  ASSERT_TRUE(candidates);
  EXPECT_EQ(candidates->text, QString::fromUtf8("park/박지훈/개발팀,choi/박지훈/경영지원팀"));

  SetSsoToken("sso-lee-token");
  CProcessor::GetInstance().SendLogin(nullptr, 0, 0);  // a retry on the same connection
  std::size_t seen = 0;
  const auto result = NextLoginResult(seen);
  ASSERT_TRUE(result);
  EXPECT_EQ(result->wParam, SIGNIN_ACCEPTED);
  EXPECT_TRUE(TakeSsoToken().isEmpty());  // used once
  const std::vector<std::string> lines = server_.ReceivedLines();
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[1], "SSOLogin\t******");
}

TEST_F(ConnectionTest, TheReachabilityProbeOpensAndClosesAPlainConnection) {
  StartServer();
  EXPECT_FALSE(socket_.ProbeReachable());  // no host yet
  CSSLSocket closedPort;
  closedPort.Connect(server_.Host(), 1, 0);
  EXPECT_FALSE(closedPort.ProbeReachable());
  ASSERT_TRUE(Connect(server_.Host()));
  EXPECT_TRUE(socket_.ProbeReachable());
}

TEST_F(ConnectionTest, ACheckedElsewherePasswordTravelsAsThePlaceholder) {
  StartServer();
  WriteClientIni(TrustSettings(), "[LOGINVIEW]\nLOGIN_CHECK_URL=https://sso.example/check\n");
  ASSERT_TRUE(Connect(server_.Host()));
  SignIn("kim", "pass1234");
  std::size_t seen = 0;
  const auto result = NextLoginResult(seen);
  ASSERT_TRUE(result);
  EXPECT_EQ(result->wParam, SIGNIN_WRONG_PASSWORD);  // the development server checks passwords itself
  // The password field is blanked in the server's log; the refusal shows the placeholder went out.
  EXPECT_EQ(server_.ReceivedLines().front(), "Login\tkim\t******\t[PC]\tPC\t0\t\t");
}

TEST_F(ConnectionTest, AFailedAddressLookupConnectsToTheConfiguredServer) {
  StartServer();
  // Nothing listens on port 1: the lookup fails and the configured address is used.
  WriteProgramFile("Server.ini", "[SERVER]\nDIVISIONSERVER=http://127.0.0.1:1/lookup?id=[USERID]\n");
  EXPECT_TRUE(Connect(server_.Host()));
  EXPECT_EQ(socket_.Port(), server_.Port());
  WriteProgramFile("Server.ini", "");
}

TEST_F(ConnectionTest, TheDebugLogNeverHoldsThePassword) {
  const QString logHome = temp_.File("xdg-data");
  qputenv("XDG_DATA_HOME", logHome.toUtf8());
  Switches().networkLog.store(1);
  StartServer();
  ASSERT_TRUE(Connect(server_.Host()));
  SignIn("kim", "pass1234");
  std::size_t seen = 0;
  ASSERT_TRUE(NextLoginResult(seen));
  ASSERT_TRUE(server_.WaitForReceived("HI\t", 5000));
  const QString logPath = CurrentDebugLogPath();
  Switches().networkLog.store(0);
  CloseDebugLog();
  QFile log(logPath);
  ASSERT_TRUE(log.open(QIODevice::ReadOnly)) << logPath.toStdString();
  const QByteArray text = log.readAll();
  EXPECT_TRUE(text.contains("Login\tkim")) << text.toStdString();
  EXPECT_TRUE(text.contains("Passport")) << text.toStdString();
  EXPECT_FALSE(text.contains("pass1234")) << text.toStdString();
}

TEST_F(ConnectionTest, ClosingWhileARepliesWaitsOnTheLoginViewDoesNotHang) {
  StartServer();
  ASSERT_TRUE(Connect(server_.Host()));
  SetNameLogin(true);
  SetMyName(QString::fromUtf8("이서연"));
  CProcessor::GetInstance().SendLogin(&socket_, loginView_.GetSafeHwnd(), 0);
  SetNameLogin(false);
  // Wait without running the event loop, so that the "Login" reply's send to the login
  // view is still waiting when the connection is shut down.
  QDeadlineTimer deadline(5000);
  while (server_.ReceivedLines().empty() && !deadline.hasExpired()) QThread::msleep(10);
  ASSERT_FALSE(server_.ReceivedLines().empty());
  EXPECT_EQ(server_.ReceivedLines().front(), std::string("NameList\t") + "이서연");
  QThread::msleep(300);
  socket_.Shutdown();
  ASSERT_EQ(loginView_.Count(UM_LOGIN_ID), 1);
  EXPECT_EQ(loginView_.messages.back().text, "lee");
}

TEST_F(ConnectionTest, BothSidesUseTheConfiguredLineKey) {
  const QString key = "00112233445566778899AABBCCDDEEFF";
  struct Case {
    const char* name;
    QString clientKey;
    bool signsIn;
  };
  // The server runs with the configured key; a client on the built-in key cannot talk to it.
  const std::vector<Case> cases = {{"built-in key", "", false}, {"same key", key, true}};
  StartServer({"--seed-key", key});
  for (const Case& c : cases) {
    WriteClientIni(TrustSettings() + (c.clientKey.isEmpty() ? QString() : "SEED_KEY=" + c.clientKey + "\n"));
    CSSLSocket socket;
    CRecordingWindow mainWindow, loginView;
    socket.Connect(server_.Host(), server_.Port(), mainWindow.GetSafeHwnd());
    ASSERT_TRUE(mainWindow.WaitFor(UM_SOCKET_CONNECTED)) << c.name;
    const std::size_t linesBefore = server_.ReceivedLines().size();
    SetMyUserId("kim");
    SetLoginPassword("pass1234");
    CProcessor::GetInstance().SendLogin(&socket, loginView.GetSafeHwnd(), 0);
    ASSERT_TRUE(PumpUntil([&] { return server_.ReceivedLines().size() > linesBefore; })) << c.name;
    const std::string received = server_.ReceivedLines()[linesBefore];
    EXPECT_EQ(received.rfind("Login\tkim\t", 0) == 0, c.signsIn) << c.name;
    if (c.signsIn) {
      const auto result = loginView.WaitFor(UM_LOGIN_RESULT);
      ASSERT_TRUE(result) << c.name;
      EXPECT_EQ(result->wParam, SIGNIN_ACCEPTED) << c.name;
    } else {
      loginView.WaitFor(0xFFFF, 300);
      EXPECT_EQ(loginView.Count(UM_LOGIN_RESULT), 0) << c.name;  // the server understood nothing
    }
    socket.Shutdown();
  }
  CProcessor::GetInstance().MarkPostLoginStarted();
  qv::SetSeedKey(qv::DefaultSeedKey());
}

}  // namespace
