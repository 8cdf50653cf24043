// The development server against a hostile peer, as the real process: malformed web
// requests, secrets in what it logs, clients that dribble their bytes or never start
// TLS. After each the server must still answer a proper sign-in.
#include <gtest/gtest.h>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>
#include <memory>
#include <string>
#include <vector>

#include "common/session_state.h"
#include "net/net_messages.h"
#include "net/processor.h"
#include "net/ssl_socket.h"
#include "support/devserver_process.h"
#include "support/loopback_listener.h"
#include "support/program_folders.h"
#include "support/sanitized_build.h"
#include "tests/net/peer_session.h"
#include "tests/net/recording_window.h"

namespace {

// How long a test waits for an event before it counts as missing.
constexpr int kGuardMs = 10000;

// A plain connection to the server that the test writes raw bytes on.
class CRawPeer {
 public:
  explicit CRawPeer(int port) : fd_(socket(AF_INET, SOCK_STREAM, 0)) {
    const sockaddr_in address = qvtest::LoopbackAddress(port);
    connected_ = fd_ >= 0 && connect(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
  }
  ~CRawPeer() {
    if (fd_ >= 0) close(fd_);
  }
  bool Connected() const { return connected_; }
  bool Send(const std::string& bytes) { return send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size()); }
  // Waits up to waitMs for the server to send or close: false when it did neither.
  // Whatever came is added to `received`; `closed` tells whether the server has ended.
  bool Await(int waitMs) {
    pollfd wait{fd_, POLLIN, 0};
    if (poll(&wait, 1, waitMs) <= 0) return false;
    char buffer[16384];
    const ssize_t got = recv(fd_, buffer, sizeof(buffer), 0);
    if (got <= 0) {
      closed = true;
    } else {
      received.append(buffer, static_cast<std::size_t>(got));
    }
    return true;
  }
  // Everything the server sends until it closes the connection.
  bool ReadToEnd() {
    QDeadlineTimer guard(kGuardMs);
    while (!closed && !guard.hasExpired()) Await(50);
    return closed;
  }

  std::string received;
  bool closed = false;

 private:
  int fd_;
  bool connected_ = false;
};

// The status of an HTTP reply ("HTTP/1.1 400 ..."); 0 without one.
int StatusOf(const std::string& reply) { return reply.rfind("HTTP/1.1 ", 0) == 0 ? std::atoi(reply.c_str() + 9) : 0; }

std::string BodyOf(const std::string& reply) {
  const std::size_t end = reply.find("\r\n\r\n");
  return end == std::string::npos ? std::string() : reply.substr(end + 4);
}

class DevServerHostileTest : public ::testing::Test {
 protected:
  void SetUp() override { CProcessor::GetInstance().ResetToStart(); }
  void TearDown() override { CProcessor::GetInstance().ResetToStart(); }
  void StartServer(const QStringList& args = {}) {
    data_ = folders_.Path("data");
    qvtest::DevServerProcess::WriteSampleData(data_);
    ASSERT_TRUE(server_.Start(data_, args)) << server_.Error().toStdString();
    folders_.Installed("Client.ini", "SETTING", "CA_FILE", server_.CaFile());
    httpPort_ = server_.ServicePort("http");
    ASSERT_GT(httpPort_, 0);
  }
  // One request on a plain connection of the http service; the whole reply.
  std::string Exchange(const std::string& bytes) {
    CRawPeer peer(httpPort_);
    if (!peer.Connected() || !peer.Send(bytes) || !peer.ReadToEnd()) return std::string();
    return peer.received;
  }
  // A proper sign-in over TLS: true when the server accepts it.
  bool SignInIsAccepted() {
    CProcessor::GetInstance().ResetToStart();
    CRecordingWindow owner;
    CRecordingWindow loginView;
    CSSLSocket socket;
    socket.Connect(server_.Host(), server_.Port(), owner.GetSafeHwnd());
    if (!owner.WaitFor(UM_SOCKET_CONNECTED)) return false;
    SetMyUserId("kim");
    SetLoginPassword("pass1234");
    CProcessor::GetInstance().SendLogin(&socket, loginView.GetSafeHwnd(), 0);
    const auto result = loginView.WaitFor(UM_LOGIN_RESULT);
    socket.Close();
    return result && result->wParam == SIGNIN_ACCEPTED;
  }
  QByteArray DataFile(const char* name) const {
    QFile file(data_ + "/" + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  // The server's resident size in bytes (0 when it cannot be read).
  qint64 ServerResidentBytes() const {
    QFile status(QString("/proc/%1/status").arg(server_.Pid()));
    if (!status.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
      if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').front().toLongLong() * 1024;
    }
    return 0;
  }
  mode_t ModeOf(const char* name) const {
    struct stat info {};
    return stat(QFile::encodeName(data_ + "/" + name).constData(), &info) == 0 ? info.st_mode & 0777 : 0;
  }

  qvtest::ProgramFolders folders_;
  QString data_;
  qvtest::DevServerProcess server_;
  int httpPort_ = 0;
};

TEST_F(DevServerHostileTest, MalformedWebRequestsAreAnswered400AndTheServerGoesOn) {
  ASSERT_NO_FATAL_FAILURE(StartServer());
  const std::string token =
      BodyOf(Exchange("GET /coedit/token HTTP/1.1\r\nAuthorization: Bearer veldane-service-token\r\n\r\n"));
  ASSERT_EQ(token.rfind("coedit-", 0), 0u) << token;
  const std::string form = "--b\r\nContent-Disposition: form-data; name=\"attendees\"\r\nContent-Type:\r\n\r\n[]\r\n--b--\r\n";
  const std::string chunked = "POST /pages/x HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n";
  // The part head that once ended the server comes last, so that each case shows alone.
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"a chunk size that wraps", chunked + "2\r\nab\r\nfffffffffffffffe\r\nfffffffffffffffe\r\n0\r\n\r\n"},
      {"a negative length", "POST /pages/x HTTP/1.1\r\nContent-Length: -1\r\n\r\n"},
      {"no request line", "nonsense\r\n\r\n"},
      {"a part's empty Content-Type", "POST /coedit/upload HTTP/1.1\r\nAuthorization: Bearer " + token +
                                          "\r\nContent-Type: multipart/form-data; boundary=b\r\nContent-Length: " +
                                          std::to_string(form.size()) + "\r\n\r\n" + form},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(StatusOf(Exchange(c.bytes)), 400);
    EXPECT_TRUE(SignInIsAccepted());
  }
}

TEST_F(DevServerHostileTest, SecretsStayOutOfTheLogsAndBothArePrivate) {
  ASSERT_NO_FATAL_FAILURE(StartServer());
  const std::string form = "Content-Type: application/x-www-form-urlencoded\r\n";
  const std::string requests[] = {
      "POST /form/auth HTTP/1.1\r\n" + form + "Content-Length: 19\r\n\r\nid=kim&pw=secret-pw",
      "POST /sso/login HTTP/1.1\r\n" + form + "Content-Length: 22\r\n\r\nsso_token=secret-token",
      "GET /account/password?userId=kim&newPassword=secret-new HTTP/1.1\r\n\r\n",
      "GET /coedit/token HTTP/1.1\r\nAuthorization: Bearer secret-bearer\r\n\r\n",
  };
  for (const std::string& request : requests) EXPECT_NE(StatusOf(Exchange(request)), 0) << request;
  const QByteArray logged = DataFile("http.log");
  EXPECT_EQ(logged.count('\n'), 4);
  EXPECT_FALSE(logged.contains("secret")) << logged.toStdString();
  EXPECT_TRUE(logged.contains("Bearer ******")) << logged.toStdString();
  EXPECT_FALSE(SignInIsAccepted()) << "the password changed";
  EXPECT_EQ(ModeOf("http.log"), 0600u);
  EXPECT_EQ(ModeOf("received.log"), 0600u);
}

// A head sent a byte at a time is dropped once its whole time is up, however often
// the bytes come.
TEST_F(DevServerHostileTest, AHeadThatDribblesIsDroppedWhenItsTimeIsUp) {
  ASSERT_NO_FATAL_FAILURE(StartServer({"--request-head-timeout-ms", "400"}));
  CRawPeer slow(httpPort_);
  const std::string head = "GET /pages/x HTTP/1.1\r\nX-Padding: " + std::string(4000, 'x');
  std::size_t sent = 0;
  QDeadlineTimer guard(kGuardMs);
  while (!slow.closed && sent < head.size() && !guard.hasExpired()) {
    // A send the server's close refuses is its end too.
    if (!slow.Await(20) && !slow.Send(head.substr(sent++, 1))) slow.closed = true;
  }
  EXPECT_TRUE(slow.closed) << "still open after " << sent << " bytes";
  EXPECT_LT(sent, head.size());
  EXPECT_EQ(slow.received, "");
  EXPECT_TRUE(SignInIsAccepted());
}

// A connection past the cap is closed at once; a finished connection gives its place
// back as soon as it ends.
TEST_F(DevServerHostileTest, ConnectionsPastTheCapAreClosedAndAFinishedOneFreesItsPlace) {
  ASSERT_NO_FATAL_FAILURE(StartServer({"--max-connections", "2"}));
  CRawPeer first(httpPort_);
  CRawPeer second(httpPort_);
  ASSERT_TRUE(first.Send("GET /pages/x HTTP/1.1\r\n"));
  ASSERT_TRUE(second.Send("GET /pages/y HTTP/1.1\r\n"));
  CRawPeer third(httpPort_);
  EXPECT_TRUE(third.ReadToEnd());
  EXPECT_EQ(third.received, "");
  EXPECT_TRUE(server_.TakeErrorOutput().contains("served already (the cap)"));
  ASSERT_TRUE(first.Send("\r\n"));
  ASSERT_TRUE(second.Send("\r\n"));
  ASSERT_TRUE(first.ReadToEnd());
  ASSERT_TRUE(second.ReadToEnd());
  EXPECT_EQ(StatusOf(first.received), 200);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(StatusOf(Exchange("GET /pages/z HTTP/1.1\r\n\r\n")), 200) << i;
  EXPECT_TRUE(SignInIsAccepted());
}

// Silent TCP connections take no session place, and their handshake is ended.
TEST_F(DevServerHostileTest, ConnectionsThatNeverFinishTlsTakeNoSessionPlace) {
  ASSERT_NO_FATAL_FAILURE(StartServer({"--max-sessions", "2", "--handshake-timeout-ms", "600"}));
  std::vector<std::unique_ptr<CRawPeer>> silent;
  for (int i = 0; i < 5; ++i) {
    silent.push_back(std::make_unique<CRawPeer>(server_.Port()));
    ASSERT_TRUE(silent.back()->Connected());
  }
  ASSERT_TRUE(silent.back()->Send(std::string(3, '\x16')));  // the start of a record that never ends
  EXPECT_TRUE(SignInIsAccepted());
  for (const auto& peer : silent) EXPECT_TRUE(peer->ReadToEnd());
  EXPECT_TRUE(server_.TakeErrorOutput().contains("handshake failed"));
  EXPECT_TRUE(SignInIsAccepted());
}

// Frames that never end: before sign-in only a short line is taken, after it a frame
// past the longest line ends the connection, and what the connections held is given
// back once they have gone.
TEST_F(DevServerHostileTest, UnfinishedFramesAreBoundedAndFreedWhenTheirConnectionsGo) {
  ASSERT_NO_FATAL_FAILURE(StartServer({"--signin-timeout-ms", "120000"}));
  const std::string host = server_.Host().toStdString();
  const std::string ca = server_.CaFile().toStdString();
  const qint64 before = ServerResidentBytes();
  ASSERT_GT(before, 0);
  constexpr qint64 kMiB = 1024 * 1024;
  {
    CPeerSession stranger;
    ASSERT_TRUE(stranger.Connect(host, server_.Port(), ca));
    stranger.WriteRaw(std::string(kMiB, 'A'));
    EXPECT_TRUE(stranger.WaitForEnd()) << "a megabyte before sign-in is taken";
    CPeerSession overlong;
    ASSERT_TRUE(overlong.SignIn(host, server_.Port(), ca, "kim", "pass1234"));
    overlong.WriteRaw(std::string(qv::net::kDefaultMaxFrameBytes + 1, 'A'));
    EXPECT_TRUE(overlong.WaitForEnd());
  }
  std::vector<std::unique_ptr<CPeerSession>> holders;
  for (const char* id : {"kim", "lee"}) {
    holders.push_back(std::make_unique<CPeerSession>());
    ASSERT_TRUE(holders.back()->SignIn(host, server_.Port(), ca, id, id == std::string("kim") ? "pass1234" : "pass5678"));
    ASSERT_TRUE(holders.back()->WriteRaw(std::string(15 * kMiB, 'A')));
  }
  // The server has read them once it holds them.
  QDeadlineTimer reading(kGuardMs);
  while (ServerResidentBytes() < before + 25 * kMiB && !reading.hasExpired()) QThread::msleep(20);
  const qint64 holding = ServerResidentBytes();
  holders.clear();
  // A sanitized server's allocator keeps freed blocks aside on purpose.
  if (!qvtest::kSanitizedBuild) {
    QDeadlineTimer guard(kGuardMs);
    while (ServerResidentBytes() > before + 20 * kMiB && !guard.hasExpired()) QThread::msleep(20);
    EXPECT_LE(ServerResidentBytes(), before + 20 * kMiB)
        << "held " << holding / kMiB << " MiB, " << ServerResidentBytes() / kMiB << " MiB after, from " << before / kMiB;
  }
  EXPECT_TRUE(SignInIsAccepted());
}

}  // namespace
