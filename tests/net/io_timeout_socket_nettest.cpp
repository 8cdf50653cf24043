// The time-out socket against loopback listeners that answer, refuse, or accept no
// connection at all (a full backlog).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "net/io_timeout_socket.h"
#include "net/ssl_socket.h"
#include "recording_window.h"
#include "support/loopback_listener.h"
#include "support/program_folders.h"

namespace {

// A loopback listener with a backlog of 0 whose queue is filled by connections that
// are never accepted, so that a further connect gets no answer.
class FullBacklogListener {
 public:
  FullBacklogListener() {
    const qvtest::LoopbackListener listener = qvtest::ListenOnLoopback(0);
    fd_ = listener.fd;
    port_ = listener.port;
    const sockaddr_in address = qvtest::LoopbackAddress(port_);
    for (int i = 0; i < 8; ++i) {
      const int filler = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
      connect(filler, reinterpret_cast<const sockaddr*>(&address), sizeof(address));
      fillers_.push_back(filler);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  ~FullBacklogListener() {
    for (const int f : fillers_) close(f);
    close(fd_);
  }
  int Port() const { return port_; }
  // Takes one waiting connection so that a retried connect can get in.
  void AcceptOne() {
    const int accepted = accept(fd_, nullptr, nullptr);
    if (accepted >= 0) accepted_.push_back(accepted);
  }
  // Makes room for good: the fillers stop retrying, and every waiting connection is
  // taken until `done` is set, so that a retried connect cannot lose its place to them.
  void AcceptUntil(const std::atomic<bool>& done) {
    for (const int f : fillers_) close(f);
    fillers_.clear();
    fcntl(fd_, F_SETFL, fcntl(fd_, F_GETFL, 0) | O_NONBLOCK);
    while (!done.load()) {
      AcceptOne();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  void CloseAccepted() {
    for (const int a : accepted_) close(a);
  }

 private:
  int fd_ = -1;
  int port_ = 0;
  std::vector<int> fillers_;
  std::vector<int> accepted_;
};

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

TEST(IOTimeOutSocketTest, AHostThatDoesNotAnswerFailsAfterTheLimit) {
  FullBacklogListener listener;
  CIOTimeOutSocket socket;
  ASSERT_TRUE(socket.Create());
  socket.SetNoCancel(FALSE);
  socket.ArmTimeout(3000);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(socket.Connect("127.0.0.1", static_cast<UINT>(listener.Port())));
  const double elapsed = SecondsSince(start);
  EXPECT_EQ(socket.LastError(), ETIMEDOUT);
  EXPECT_GT(elapsed, 2.9);
  EXPECT_LT(elapsed, 6.0);  // far below the system's own connect time-out
}

// The server connection against an address that never answers: each attempt ends after
// the configured connect time, and a second Connect never waits for the first.
TEST(ServerConnectTimeoutTest, AnAddressThatNeverAnswersFailsAfterTheSetting) {
  qvtest::ProgramFolders folders;
  folders.Installed("Client.ini", "SETTING", "CONNECT_TIMEOUT_MS", "500");
  FullBacklogListener listener;
  CRecordingWindow owner;
  CSSLSocket socket;
  socket.Connect("127.0.0.1", listener.Port(), owner.GetSafeHwnd());
  socket.Connect("127.0.0.1", listener.Port(), owner.GetSafeHwnd());
  EXPECT_EQ(owner.Count(UM_SOCKET_CLOSED), 0);  // the first attempt is still waiting
  QDeadlineTimer deadline(15000);  // far below the system's own connect time-out
  while (owner.Count(UM_SOCKET_CLOSED) < 2 && !deadline.hasExpired()) owner.WaitFor(0xFFFF, 20);
  EXPECT_EQ(owner.Count(UM_SOCKET_CLOSED), 2);
  EXPECT_EQ(owner.Count(UM_SOCKET_CONNECTED), 0);
}

TEST(IOTimeOutSocketTest, WithNoCancelTheLimitPassesWithoutEffect) {
  FullBacklogListener listener;
  CIOTimeOutSocket socket;
  ASSERT_TRUE(socket.Create());
  socket.SetNoCancel(TRUE);
  socket.ArmTimeout(200);
  // Room in the queue after the limit: the system's retried connect gets in.
  std::atomic<bool> connected{false};
  std::thread release([&listener, &connected] {
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    listener.AcceptUntil(connected);
  });
  EXPECT_TRUE(socket.Connect("127.0.0.1", static_cast<UINT>(listener.Port())));
  connected.store(true);
  release.join();
  socket.Close();
  listener.CloseAccepted();
}

TEST(IOTimeOutSocketTest, ConnectsToAListenerAndReportsARefusal) {
  const qvtest::LoopbackListener listener = qvtest::ListenOnLoopback(4);
  const UINT port = listener.port;

  CIOTimeOutSocket socket;
  socket.ArmTimeout(3000);
  EXPECT_TRUE(socket.Connect("127.0.0.1", port));
  EXPECT_TRUE(socket.IsConnected());
  socket.ShutDown();
  socket.Close();
  close(listener.fd);  // nothing listens there any more

  CIOTimeOutSocket refused;
  refused.ArmTimeout(3000);
  EXPECT_FALSE(refused.Connect("127.0.0.1", port));
  EXPECT_EQ(refused.LastError(), ECONNREFUSED);
}

}  // namespace
