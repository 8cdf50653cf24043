// The development server under load and abuse, as the real process: connections that
// never sign in, more connections than it serves, no file descriptors left, and what
// its received-lines log keeps.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <memory>
#include <vector>

#include "common/session_state.h"
#include "net/processor.h"
#include "net/ssl_socket.h"
#include "support/devserver_process.h"
#include "support/loopback_listener.h"
#include "support/program_folders.h"
#include "tests/net/peer_session.h"
#include "tests/net/recording_window.h"
#include "tools/devserver/received_log.h"

namespace {

class DevServerLimitsTest : public ::testing::Test {
 protected:
  void StartServer(const QStringList& args) {
    data_ = folders_.Path("data");
    qvtest::DevServerProcess::WriteSampleData(data_);
    ASSERT_TRUE(server_.Start(data_, args)) << server_.Error().toStdString();
    folders_.Installed("Client.ini", "SETTING", "CA_FILE", server_.CaFile());
  }
  // A TLS connection that is up (handshake done) or refused.
  bool ConnectClient(CSSLSocket& socket, CRecordingWindow& owner) {
    socket.Connect(server_.Host(), server_.Port(), owner.GetSafeHwnd());
    QDeadlineTimer deadline(10000);
    while (!deadline.hasExpired()) {
      if (owner.Count(UM_SOCKET_CONNECTED) > 0) return true;
      if (owner.Count(UM_SOCKET_CLOSED) > 0) return false;
      owner.WaitFor(0xFFFF, 20);
    }
    return false;
  }
  bool WaitForClose(CRecordingWindow& owner, int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    while (owner.Count(UM_SOCKET_CLOSED) == 0 && !deadline.hasExpired()) owner.WaitFor(0xFFFF, 20);
    return owner.Count(UM_SOCKET_CLOSED) > 0;
  }
  double ServerCpuSeconds() const {
    QFile stat(QString("/proc/%1/stat").arg(server_.Pid()));
    if (!stat.open(QIODevice::ReadOnly)) return -1;
    const QString text = QString::fromLatin1(stat.readAll());
    const QStringList fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    return (fields[11].toDouble() + fields[12].toDouble()) / static_cast<double>(sysconf(_SC_CLK_TCK));
  }
  int ServerOpenFiles() const { return QDir(QString("/proc/%1/fd").arg(server_.Pid())).entryList(QDir::NoDotAndDotDot).size(); }

  qvtest::ProgramFolders folders_;
  QString data_;
  qvtest::DevServerProcess server_;
};

TEST_F(DevServerLimitsTest, AConnectionThatNeverSignsInIsClosed) {
  StartServer({"--signin-timeout-ms", "300"});
  CRecordingWindow owner;
  CSSLSocket socket;
  ASSERT_TRUE(ConnectClient(socket, owner));
  EXPECT_TRUE(WaitForClose(owner, 5000));
  EXPECT_TRUE(server_.TakeErrorOutput().contains("no sign-in within 300 ms"));
}

// The cap counts signed-in sessions: connections that only hold TLS open take no
// place from a user who signs in, a sign-in past the cap is refused, and a place
// that frees up is taken again.
TEST_F(DevServerLimitsTest, TheCapCountsSignInsAndIdleConnectionsKeepNoUserOut) {
  // The idle connections stay well within their sign-in time.
  StartServer({"--max-sessions", "2", "--signin-timeout-ms", "120000"});
  CRecordingWindow owners[3];
  CSSLSocket idle[3];
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(ConnectClient(idle[i], owners[i])) << i;
  const std::string host = server_.Host().toStdString();
  const std::string ca = server_.CaFile().toStdString();
  auto kim = std::make_unique<CPeerSession>();
  CPeerSession lee, park;
  ASSERT_TRUE(kim->SignIn(host, server_.Port(), ca, "kim", "pass1234"));
  ASSERT_TRUE(lee.SignIn(host, server_.Port(), ca, "lee", "pass5678"));
  EXPECT_FALSE(park.SignIn(host, server_.Port(), ca, "park", "pw"));
  EXPECT_TRUE(server_.TakeErrorOutput().contains("refusing a connection: 2 sessions already"));
  for (CSSLSocket& socket : idle) EXPECT_TRUE(socket.IsConnected());
  kim.reset();
  bool servedAgain = false;
  QDeadlineTimer guard(10000);
  while (!servedAgain && !guard.hasExpired()) {
    CPeerSession again;
    servedAgain = again.SignIn(host, server_.Port(), ca, "park", "pw");
  }
  EXPECT_TRUE(servedAgain);
}

// With no file descriptor left the server neither spins nor drops what it serves.
TEST_F(DevServerLimitsTest, RunningOutOfFileDescriptorsBacksOffAndKeepsServing) {
  StartServer({});
  CRecordingWindow owner;
  CSSLSocket signedIn;
  ASSERT_TRUE(ConnectClient(signedIn, owner));
  SetMyUserId("kim");
  SetLoginPassword("pass1234");
  CRecordingWindow loginView;
  CProcessor::GetInstance().SendLogin(&signedIn, loginView.GetSafeHwnd(), 0);
  ASSERT_TRUE(server_.WaitForReceived("HI\tkim", 5000));

  const rlimit tight{static_cast<rlim_t>(ServerOpenFiles()), static_cast<rlim_t>(ServerOpenFiles())};
  ASSERT_EQ(prlimit(static_cast<pid_t>(server_.Pid()), RLIMIT_NOFILE, &tight, nullptr), 0);
  std::vector<int> waiting;  // connections the server cannot take
  const sockaddr_in address = qvtest::LoopbackAddress(server_.Port());
  for (int i = 0; i < 3; ++i) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_EQ(connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
    waiting.push_back(fd);
  }
  const double cpuBefore = ServerCpuSeconds();
  QThread::msleep(1500);
  const double cpuUsed = ServerCpuSeconds() - cpuBefore;
  EXPECT_LT(cpuUsed, 0.3) << "the accept loop spins";
  EXPECT_TRUE(server_.TakeErrorOutput().contains("accept failed"));

  ASSERT_TRUE(signedIn.QueueSend("timeRequest\tstill-served"));
  EXPECT_TRUE(server_.WaitForReceived("timeRequest\tstill-served", 5000));
  for (const int fd : waiting) close(fd);
  signedIn.Shutdown();
  CProcessor::GetInstance().MarkPostLoginStarted();
}

TEST(ReceivedLogTest, SecretsAreBlankedAndTheFileRolls) {
  qvtest::TempDir temp;
  const QString dir = temp.File("log");
  QDir().mkpath(dir);
  {
    devserver::CReceivedLog log;
    ASSERT_TRUE(log.Open(dir, 1024));
    log.Record("Login\tkim\thunter2\t[PC]\tPC\t0\t\t");
    log.Record("\tSSOLogin\ttoken-xyz");
    log.Record("ChangePassword\told-pw\tnew-pw");
    for (int i = 0; i < 20; ++i) log.Record("timeRequest\t" + std::string(40, 'x'));
  }
  QFile current(QDir(dir).filePath("received.log"));
  QFile older(QDir(dir).filePath("received.log.1"));
  ASSERT_TRUE(older.open(QIODevice::ReadOnly));
  ASSERT_TRUE(current.open(QIODevice::ReadOnly));
  const QByteArray rolled = older.readAll();
  EXPECT_TRUE(rolled.startsWith("Login\tkim\t******\t[PC]\tPC\t0\t\t\n\tSSOLogin\t******\nChangePassword\t******\t******\n"))
      << rolled.toStdString();
  EXPECT_GE(rolled.size(), 1024);
  EXPECT_LT(current.size(), 1024);
  for (const QByteArray& bytes : {rolled, current.readAll()}) {
    EXPECT_FALSE(bytes.contains("hunter2"));
    EXPECT_FALSE(bytes.contains("token-xyz"));
    EXPECT_FALSE(bytes.contains("pw"));
  }
}

}  // namespace
