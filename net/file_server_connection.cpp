#include "net/file_server_connection.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>

#include <atomic>

#include "common/server_addresses.h"
#include "common/text_convert.h"

namespace {

std::atomic<long long>& ReadTimeoutMs() {
  static std::atomic<long long> timeout{60000};
  return timeout;
}

}  // namespace

std::chrono::milliseconds FileServerReadTimeout() { return std::chrono::milliseconds(ReadTimeoutMs().load()); }

void SetFileServerReadTimeout(std::chrono::milliseconds timeout) { ReadTimeoutMs().store(timeout.count()); }

void ApplyFileServerReadTimeout(int fd) {
  const long long ms = FileServerReadTimeout().count();
  timeval limit{static_cast<time_t>(ms / 1000), static_cast<suseconds_t>((ms % 1000) * 1000)};
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof(limit));
}

FileServerConnection::~FileServerConnection() {
  if (fd_ >= 0) CFileTransferMgr::GetInstance().CloseJobSocket(slot_);
}

bool FileServerConnection::Open(const ServerAddresses& addresses, const qv::net::ConnectCancelCheck& cancel) {
  in_addr address{};
  int error = 0;
  if (!qv::net::ResolveLastIPv4(CStringToUtf8(addresses.proxyHost).toStdString(), &address, &error)) return false;
  fd_ = CFileTransferMgr::GetInstance().OpenJobSocket(slot_, address, addresses.proxyPort, cancel);
  if (fd_ < 0) return false;
  ApplyFileServerReadTimeout(fd_);
  return true;
}

bool FileServerConnection::Send(const char* data, qint64 size) {
  return qv::net::SendAll(fd_, data, static_cast<size_t>(size));
}

int FileServerConnection::Read(QByteArray& buffer) { return Read(buffer.data(), static_cast<int>(buffer.size())); }

int FileServerConnection::Read(char* buffer, int most) {
  return static_cast<int>(recv(fd_, buffer, static_cast<size_t>(most), 0));
}

int FileServerConnection::ReadFirstReply(QByteArray& buffer) {
  const int n = Read(buffer);
  if (n <= 0) return n;
  const qsizetype end = buffer.left(n).indexOf('\f');
  if (end >= 0) pending_.append(buffer.constData() + end + 1, n - end - 1);
  return n;
}

bool FileServerConnection::WaitForAnswer(const QByteArray& expected, const std::function<bool()>& stop) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline = Clock::now() + FileServerReadTimeout();
  char piece[4096];
  for (;;) {
    for (qsizetype end = pending_.indexOf('\f', searched_); end >= 0; end = pending_.indexOf('\f')) {
      const bool found = pending_.left(end + 1) == expected;
      pending_.remove(0, end + 1);
      searched_ = 0;
      if (found) return true;
    }
    searched_ = pending_.size();
    if (pending_.size() > kMaxAnswerBytes) return false;  // an answer that never ends
    if (stop && stop()) return false;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return false;
    pollfd readable{fd_, POLLIN, 0};
    if (poll(&readable, 1, static_cast<int>(left)) <= 0) return false;
    const int n = Read(piece, static_cast<int>(sizeof piece));
    if (n <= 0) return false;
    pending_.append(piece, n);
  }
}
