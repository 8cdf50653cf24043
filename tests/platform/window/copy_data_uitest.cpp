// WM_COPYDATA within the process and between two real processes, FindWindow by
// class, refused codes, and the single-instance check surviving a crashed holder.
#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>
#include <csignal>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstring>
#include <optional>
#include <vector>
#include <gtest/gtest.h>

#include "platform/window/copy_data.h"
#include "platform/window/single_instance.h"
#include "platform/window/window_api.h"
#include "platform/window/window_test_util.h"

namespace {

constexpr UINT_PTR kProbeCode = 1158;
constexpr UINT_PTR kTextCode = 1381;
constexpr UINT_PTR kQuitCode = 1999;

QByteArray Utf16WithNul(const QString& text) {
  QByteArray bytes(reinterpret_cast<const char*>(text.utf16()), (text.size() + 1) * 2);
  bytes[bytes.size() - 1] = 0;
  bytes[bytes.size() - 2] = 0;
  return bytes;
}

// Every test gets its own private runtime folder, shared with the peer it starts.
class CopyDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(runtime_.isValid());
    saved_ = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime_.path()));
    className_ = QStringLiteral("QvPeerWnd_%1").arg(QCoreApplication::applicationPid());
    lockName_ = QStringLiteral("QvPeerLock_%1").arg(QCoreApplication::applicationPid());
  }
  void TearDown() override {
    for (QProcess* p : peers_) {
      if (p->state() != QProcess::NotRunning) {
        p->kill();
        p->waitForFinished(5000);
      }
      delete p;
    }
    qputenv("XDG_RUNTIME_DIR", saved_);
  }

  QProcess* StartPeer() {
    auto* peer = new QProcess();
    peers_.push_back(peer);
    peer->start(QStringLiteral(QV_IPC_PEER_PATH), {className_, lockName_});
    EXPECT_TRUE(peer->waitForStarted(10000));
    return peer;
  }
  static QString ReadLine(QProcess* peer) {
    for (int i = 0; i < 200 && !peer->canReadLine(); ++i) {
      if (!peer->waitForReadyRead(100) && peer->state() == QProcess::NotRunning) break;
    }
    return QString::fromUtf8(peer->readLine()).trimmed();
  }
  static LRESULT Send(HWND hwnd, UINT_PTR code, const QByteArray& bytes, qv::CopyDataStatus* status) {
    QByteArray block = bytes;
    COPYDATASTRUCT data;
    data.dwData = code;
    data.cbData = static_cast<DWORD>(block.size());
    data.lpData = block.isEmpty() ? nullptr : block.data();
    LRESULT result = -1;
    *status = qv::SendCopyData(hwnd, 0, &data, &result);
    return result;
  }

  QTemporaryDir runtime_;
  QByteArray saved_;
  QString className_;
  QString lockName_;
  std::vector<QProcess*> peers_;
};

class EchoWnd : public CWnd {
 public:
  QByteArray received;
  const void* receivedAt = nullptr;

 protected:
  BOOL OnCopyData(CWnd*, COPYDATASTRUCT* data) {
    received = QByteArray(static_cast<const char*>(data->lpData), data->cbData);
    receivedAt = data->lpData;
    // Writes an answer into the block, longer than the block itself.
    const char answer[] = "ANSWER-THAT-IS-TOO-LONG";
    const DWORD n = std::min<DWORD>(data->cbData, sizeof(answer) - 1);
    std::memcpy(data->lpData, answer, n);
    data->cbData = sizeof(answer) - 1;
    return 77;
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(EchoWnd, CWnd)
  ON_WM_COPYDATA()
END_MESSAGE_MAP()

}  // namespace

TEST_F(CopyDataTest, WithinTheProcessTheReceiverGetsACopyAndItsAnswerComesBackWithinTheBlock) {
  EchoWnd receiver;
  ASSERT_TRUE(receiver.CreateEx(0, QStringLiteral("QvEcho"), QString(), WS_POPUP, CRect(0, 0, 5, 5), nullptr, 0));
  char block[8] = {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h'};
  COPYDATASTRUCT data;
  data.dwData = 1600;
  data.cbData = sizeof(block);
  data.lpData = block;
  EXPECT_EQ(::SendMessage(FindWindow(QStringLiteral("QvEcho")), WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data)), 77);
  EXPECT_EQ(receiver.received, QByteArray("abcdefgh"));
  EXPECT_NE(receiver.receivedAt, static_cast<const void*>(block));
  EXPECT_EQ(QByteArray(block, sizeof(block)), QByteArray("ANSWER-T"));
  EXPECT_EQ(data.cbData, sizeof(block));  // never more than the sender's block
  EXPECT_EQ(data.lpData, static_cast<void*>(block));
}

TEST_F(CopyDataTest, SecondProcessIsFoundByClassAnsweredAndRefusedUnregisteredCodes) {
  QProcess* peer = StartPeer();
  ASSERT_EQ(ReadLine(peer), QStringLiteral("READY"));

  const HWND hwnd = FindWindow(className_);
  ASSERT_NE(hwnd, 0u);
  EXPECT_TRUE(IsWindow(hwnd));
  EXPECT_EQ(FindWindow(className_.toUpper()), hwnd);
  EXPECT_EQ(FindWindow(QStringLiteral("QvNobodyListens")), 0u);

  qv::CopyDataStatus status;
  EXPECT_EQ(Send(hwnd, kProbeCode, {}, &status), 1);
  EXPECT_EQ(status, qv::CopyDataStatus::kDelivered);

  const QString request = QStringLiteral("TALK:/home/사용자/보고서.txt");
  QByteArray bytes = Utf16WithNul(request);
  COPYDATASTRUCT data;
  data.dwData = kTextCode;
  data.cbData = static_cast<DWORD>(bytes.size());
  data.lpData = bytes.data();
  EXPECT_EQ(::SendMessage(hwnd, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data)), request.size());
  EXPECT_EQ(ReadLine(peer), QStringLiteral("GOT 1381 ") + request);

  EXPECT_EQ(Send(hwnd, 2048, Utf16WithNul(QStringLiteral("x")), &status), 0);
  EXPECT_EQ(status, qv::CopyDataStatus::kRefused);

  // The peer holds the single-instance name: this process and a second peer are refused.
  qv::SingleInstance here(lockName_);
  EXPECT_TRUE(here.Checked());
  EXPECT_TRUE(here.AlreadyRunning());
  QProcess* second = StartPeer();
  EXPECT_EQ(ReadLine(second), QStringLiteral("ALREADY"));
  ASSERT_TRUE(second->waitForFinished(10000));
  EXPECT_EQ(second->exitCode(), 3);

  Send(hwnd, kQuitCode, {}, &status);
  ASSERT_TRUE(peer->waitForFinished(10000));
  EXPECT_FALSE(IsWindow(hwnd));
}

TEST_F(CopyDataTest, ACrashedHolderLeavesNothingThatStopsTheNextStart) {
  QProcess* crashed = StartPeer();
  ASSERT_EQ(ReadLine(crashed), QStringLiteral("READY"));
  ::kill(static_cast<pid_t>(crashed->processId()), SIGKILL);
  ASSERT_TRUE(crashed->waitForFinished(10000));
  ASSERT_TRUE(QFile::exists(qv::CopyDataSocketPath(className_)));  // the stale socket stays behind

  EXPECT_EQ(FindWindow(className_), 0u);
  {
    qv::SingleInstance check(lockName_);
    EXPECT_FALSE(check.AlreadyRunning());
  }

  QProcess* next = StartPeer();
  ASSERT_EQ(ReadLine(next), QStringLiteral("READY"));
  const HWND hwnd = FindWindow(className_);
  ASSERT_NE(hwnd, 0u);
  qv::CopyDataStatus status;
  EXPECT_EQ(Send(hwnd, kProbeCode, {}, &status), 1);
  Send(hwnd, kQuitCode, {}, &status);
  EXPECT_TRUE(next->waitForFinished(10000));
}

TEST_F(CopyDataTest, AListenerDoesNotStealANameALiveProcessHolds) {
  QProcess* peer = StartPeer();
  ASSERT_EQ(ReadLine(peer), QStringLiteral("READY"));
  wndtest::RecordingWnd rival;
  ASSERT_TRUE(rival.CreatePopup(className_));
  EXPECT_FALSE(rival.AcceptCopyDataCodes({kProbeCode}));
  rival.DestroyWindow();
  const HWND hwnd = FindWindow(className_);
  qv::CopyDataStatus status;
  EXPECT_EQ(Send(hwnd, kProbeCode, {}, &status), 1);  // still the peer's
  Send(hwnd, kQuitCode, {}, &status);
  EXPECT_TRUE(peer->waitForFinished(10000));
}

// A holder too busy to take connections (here: stopped, its queue of waiting
// connections filled) is still there: it is found and its name is not taken over.
TEST_F(CopyDataTest, AHolderWithAFullConnectionQueueIsStillFoundAndKeepsItsName) {
  QProcess* peer = StartPeer();
  ASSERT_EQ(ReadLine(peer), QStringLiteral("READY"));
  const pid_t pid = static_cast<pid_t>(peer->processId());
  ASSERT_EQ(::kill(pid, SIGSTOP), 0);
  const QByteArray path = QFile::encodeName(qv::CopyDataSocketPath(className_));
  std::vector<int> waiting;
  for (int i = 0; i < 4096; ++i) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.constData(), sizeof(address.sun_path) - 1);
    const bool queued = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    waiting.push_back(fd);
    if (!queued) break;  // the queue is full
  }
  ASSERT_LT(waiting.size(), 4096u);

  EXPECT_NE(FindWindow(className_), 0u);
  wndtest::RecordingWnd rival;
  ASSERT_TRUE(rival.CreatePopup(className_));
  EXPECT_FALSE(rival.AcceptCopyDataCodes({kProbeCode}));
  rival.DestroyWindow();

  for (int fd : waiting) ::close(fd);
  ASSERT_EQ(::kill(pid, SIGCONT), 0);
  const HWND hwnd = FindWindow(className_);
  ASSERT_NE(hwnd, 0u);
  qv::CopyDataStatus status;
  EXPECT_EQ(Send(hwnd, kProbeCode, {}, &status), 1);  // still the peer's
  Send(hwnd, kQuitCode, {}, &status);
  EXPECT_TRUE(peer->waitForFinished(10000));
}

// A holder that ends after a successor has taken its name over (as in a restart, where
// the new program starts while the old one is still ending) leaves the successor's name.
TEST_F(CopyDataTest, AnEndingHolderLeavesTheNameASuccessorTookOver) {
  wndtest::RecordingWnd ending;
  ASSERT_TRUE(ending.CreatePopup(className_));
  ASSERT_TRUE(ending.AcceptCopyDataCodes({kProbeCode}));
  wndtest::RecordingWnd successor;
  const QString successorClass = className_ + "_next";
  ASSERT_TRUE(successor.CreatePopup(successorClass));
  ASSERT_TRUE(successor.AcceptCopyDataCodes({kProbeCode}));
  // The successor's name put in place over the ending holder's, in one step.
  const QByteArray name = QFile::encodeName(qv::CopyDataSocketPath(className_));
  const QByteArray link = name + ".test-link";
  ASSERT_EQ(::symlink(QFile::encodeName(qv::CopyDataSocketPath(successorClass)).constData(), link.constData()), 0);
  ASSERT_EQ(::rename(link.constData(), name.constData()), 0);

  ending.DestroyWindow();
  EXPECT_TRUE(qv::IsCopyDataListenerAlive(className_));
  successor.DestroyWindow();
  EXPECT_FALSE(qv::IsCopyDataListenerAlive(className_));
}

TEST_F(CopyDataTest, ARequestFromAnotherUsersProcessIsRefused) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to run a process as another user";
  EchoWnd receiver;
  ASSERT_TRUE(receiver.CreateEx(0, className_, QString(), WS_POPUP, CRect(0, 0, 5, 5), nullptr, 0));
  ASSERT_TRUE(receiver.AcceptCopyDataCodes({kTextCode}));
  // Open the way to the socket, so that only the credential check stands between.
  const QByteArray socketPath = QFile::encodeName(qv::CopyDataSocketPath(className_));
  ASSERT_EQ(::chmod(QFile::encodeName(runtime_.path()).constData(), 0755), 0);
  ASSERT_EQ(::chmod(socketPath.constData(), 0777), 0);

  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Another user's process: plain system calls only after fork.
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strncpy(addr.sun_path, socketPath.constData(), sizeof(addr.sun_path) - 1);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0) ::_exit(3);
    unsigned char request[24 + 4] = {'Q', 'V', 'C', 'D', 1, 0, 0, 0};
    request[8] = static_cast<unsigned char>(kTextCode & 0xFF);
    request[9] = static_cast<unsigned char>(kTextCode >> 8);
    request[16] = 4;
    (void)!::write(fd, request, sizeof(request));
    unsigned char reply[24];
    const ssize_t got = ::read(fd, reply, sizeof(reply));
    ::_exit(got > 0 ? 1 : 0);  // 0: the connection was closed unanswered
  }
  int status = 0;
  ASSERT_TRUE(wndtest::WaitUntil([&] { return ::waitpid(child, &status, WNOHANG) == child; }, 10000));
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_TRUE(receiver.received.isEmpty());
}

namespace {

// A plain connection to a listener, with a bound on every wait so a fault fails the
// test instead of hanging it.
int ConnectTo(const QByteArray& path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  const timeval wait{10, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof(wait));
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path.constData(), sizeof(address.sun_path) - 1);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

QByteArray Request(UINT_PTR code, const QByteArray& payload) {
  QByteArray request(24, '\0');
  std::memcpy(request.data(), "QVCD", 4);
  request[4] = 1;
  qToLittleEndian<quint64>(code, request.data() + 8);
  qToLittleEndian<quint32>(static_cast<quint32>(payload.size()), request.data() + 16);
  return request + payload;
}

// The result of the next answer on the connection; nullopt when it ends instead.
std::optional<qint64> ReadAnswer(int fd) {
  char reply[24];
  size_t got = 0;
  while (got < sizeof(reply)) {
    const ssize_t n = ::read(fd, reply + got, sizeof(reply) - got);
    if (n <= 0) return std::nullopt;
    got += static_cast<size_t>(n);
  }
  if (std::memcmp(reply, "QVCR", 4) != 0 || qFromLittleEndian<quint32>(reply + 4) != 0) return std::nullopt;
  return qFromLittleEndian<qint64>(reply + 8);
}

void WriteAll(int fd, const QByteArray& bytes) { ASSERT_EQ(::write(fd, bytes.constData(), bytes.size()), bytes.size()); }

}  // namespace

// A request that arrives in pieces waits for the rest; several on one connection are
// answered in order, those sent before the sender's end too; a request out of format
// ends its connection unanswered.
TEST_F(CopyDataTest, RequestsInPiecesAndInARowAreAnsweredInOrderAndABadOneEndsItsConnection) {
  QProcess* peer = StartPeer();
  ASSERT_EQ(ReadLine(peer), QStringLiteral("READY"));
  const QByteArray path = QFile::encodeName(qv::CopyDataSocketPath(className_));
  const QString text = QStringLiteral("조각난 요청");
  const QByteArray textRequest = Request(kTextCode, Utf16WithNul(text));

  const int pieces = ConnectTo(path);
  ASSERT_GE(pieces, 0);
  WriteAll(pieces, textRequest.left(27));
  // A probe on a later connection is answered only after the first one was taken in,
  // so the rest of the first request surely comes after its start was read.
  const int probe = ConnectTo(path);
  ASSERT_GE(probe, 0);
  WriteAll(probe, Request(kProbeCode, {}));
  EXPECT_EQ(ReadAnswer(probe), std::optional<qint64>(1));
  ::close(probe);

  WriteAll(pieces, textRequest.mid(27) + Request(kProbeCode, {}));
  ::shutdown(pieces, SHUT_WR);
  EXPECT_EQ(ReadAnswer(pieces), std::optional<qint64>(text.size()));
  EXPECT_EQ(ReadAnswer(pieces), std::optional<qint64>(1));
  EXPECT_EQ(ReadAnswer(pieces), std::nullopt);  // ended after the sender's end
  ::close(pieces);
  EXPECT_EQ(ReadLine(peer), QStringLiteral("GOT 1381 ") + text);

  const int bad = ConnectTo(path);
  ASSERT_GE(bad, 0);
  WriteAll(bad, QByteArray(24, 'X') + Request(kProbeCode, {}));
  EXPECT_EQ(ReadAnswer(bad), std::nullopt);
  ::close(bad);

  qv::CopyDataStatus status;
  Send(FindWindow(className_), kQuitCode, {}, &status);
  EXPECT_TRUE(peer->waitForFinished(10000));
}
