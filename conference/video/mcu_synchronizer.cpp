/*
 * Keeps a line connection to the video server alive on one worker thread. Start launches
 * ThreadProc, which connects, publishes the descriptor in socket_, greets, reads and closes in a
 * loop until stop_ is set. The worker reads from its own copy of the descriptor, while SendLine
 * reaches it through socket_ under socketLock_. Stop joins the worker, so it must be called from
 * another thread.
 */
#include "conference/video/mcu_synchronizer.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include "conference/video/wakeable_connect.h"
#include "platform/text_codec.h"

namespace {

constexpr std::size_t kReadBlock = 4096;

}  // namespace

CMCUSynchronizer::CMCUSynchronizer() = default;

CMCUSynchronizer::~CMCUSynchronizer() { Stop(); }

void CMCUSynchronizer::Start(const CString& host, int port, CMCUSynchronizerReceiver* receiver) {
  if (worker_.joinable()) return;
  stop_.store(false);
  // A wake left from an earlier Stop would make every poll in ReadUntilClosed return at once.
  wake_.Drain();
  host_ = host;
  port_ = port;
  receiver_ = receiver;
  framer_.Clear();
  worker_ = std::thread([this] { ThreadProc(); });
}

void CMCUSynchronizer::Stop() {
  // Set before the wake, so that the woken thread finds the flag true when it tests it again.
  stop_.store(true);
  if (!worker_.joinable()) return;
  wake_.Wake();
  worker_.join();
}

void CMCUSynchronizer::SendLine(const CString& line) {
  const QByteArray bytes = qv::ToAnsi(line);
  std::lock_guard<std::mutex> hold(socketLock_);
  if (socket_ < 0) return;
  [[maybe_unused]] const ssize_t sent = send(socket_, bytes.constData(), static_cast<size_t>(bytes.size()), MSG_NOSIGNAL);
}

bool CMCUSynchronizer::WaitForStop(int timeoutMs) {
  if (stop_.load()) return true;
  wake_.WaitForWake(timeoutMs);
  return stop_.load();
}

// The connection blocks once made: its reads wait in poll() beside the wake pipe.
int CMCUSynchronizer::Connect() {
  const int fd = ConnectUnlessStopped(host_, port_, wake_, stop_);
  if (fd >= 0) fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

void CMCUSynchronizer::DeliverLines(std::vector<McuLine>& lines) {
  if (receiver_ == nullptr || lines.empty()) return lines.clear();
  for (const McuLine& line : lines) receiver_->OnMcuMessage(line.word, line.fields);
  lines.clear();
  receiver_->OnMcuLinesDelivered();
}

void CMCUSynchronizer::ReadUntilClosed(int fd) {
  char block[kReadBlock];
  std::vector<McuLine> lines;
  while (!stop_.load()) {
    pollfd waits[2] = {{fd, POLLIN, 0}, {wake_.ReadEnd(), POLLIN, 0}};
    if (poll(waits, 2, -1) < 0 && errno != EINTR) return;
    // After EINTR revents still holds its initial 0, so no recv is tried that could block beyond
    // Stop's reach.
    if (stop_.load() || waits[0].revents == 0) continue;
    const ssize_t got = recv(fd, block, sizeof(block), 0);
    if (got <= 0) return;
    const bool kept = framer_.Feed(block, static_cast<std::size_t>(got), lines);
    // Lines completed before an overlong tail still reach the receiver; the connection ends only
    // afterwards.
    DeliverLines(lines);
    if (!kept) return;  // a line without end: not a video server
  }
}

void CMCUSynchronizer::CloseSocket() {
  // Closing under the lock keeps SendLine from writing to a descriptor number the system may
  // already have reused.
  std::lock_guard<std::mutex> hold(socketLock_);
  if (socket_ >= 0) close(socket_);
  socket_ = -1;
}

void CMCUSynchronizer::ThreadProc() {
  while (!stop_.load()) {
    const int fd = Connect();
    if (fd >= 0) {
      {
        std::lock_guard<std::mutex> hold(socketLock_);
        socket_ = fd;
      }
      connected_.store(true);
      SendLine(QStringLiteral("LOBBY\f"));
      ReadUntilClosed(fd);
      CloseSocket();
      connected_.store(false);
    }
    if (WaitForStop(kRetryPauseMs)) break;
  }
}
