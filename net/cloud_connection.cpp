/*
 * Wraps one blocking TCP socket with two ways of reading: a whole reply within bounds, or control
 * lines mixed with raw bytes. Both go through ReadPiece, which serves the bytes ReadLine read too
 * far before it asks the socket again. Open must succeed before anything is sent or read.
 */
#include "net/cloud_connection.h"

#include <sys/socket.h>
#include <sys/time.h>

#include <cerrno>

#include "common/text_convert.h"
#include "net/tcp_connect.h"

namespace {
constexpr int kReadTimeoutSeconds = 60;
}  // namespace

CloudConnection::~CloudConnection() { qv::net::CloseSocket(fd_); }

bool CloudConnection::Open(const ServerAddresses& addresses) {
  in_addr address{};
  int error = 0;
  if (!qv::net::ResolveLastIPv4(CStringToUtf8(addresses.cloudHost).toStdString(), &address, &error)) return false;
  fd_ = qv::net::ConnectTcp(address, addresses.cloudPort, nullptr, &error);
  if (fd_ < 0) return false;
  timeval limit{kReadTimeoutSeconds, 0};
  // The limit holds for each recv, not for the whole reply; one that expires returns -1 and so
  // counts as a failed read.
  setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof(limit));
  return true;
}

bool CloudConnection::Send(const QByteArray& bytes) {
  return qv::net::SendAll(fd_, bytes.constData(), static_cast<size_t>(bytes.size()));
}

void CloudConnection::EndSending() {
  if (fd_ >= 0) shutdown(fd_, SHUT_WR);
}

QByteArray CloudConnection::ReadPiece(int most) {
  if (!pending_.isEmpty()) {
    const QByteArray piece = pending_.left(most);
    pending_.remove(0, piece.size());
    return piece;
  }
  QByteArray piece(most, Qt::Uninitialized);
  ssize_t n = 0;
  // A signal can interrupt recv without any fault of the connection, so that case is simply tried
  // again.
  do {
    n = recv(fd_, piece.data(), static_cast<size_t>(most), 0);
  } while (n < 0 && errno == EINTR);
  readFailed_ = n < 0;
  return n > 0 ? piece.left(static_cast<qsizetype>(n)) : QByteArray();
}

std::optional<QByteArray> CloudConnection::ReadToCloseWithin(const CloudReplyBounds& bounds) {
  QByteArray all;
  qsizetype lines = 0;
  qsizetype lineStart = 0;
  for (QByteArray piece = ReadPiece(); !piece.isEmpty(); piece = ReadPiece()) {
    // Checked before the piece is appended, so the buffer never grows past the bound.
    if (all.size() + piece.size() > bounds.bytes) return std::nullopt;
    const qsizetype from = all.size();
    all += piece;
    // Only the new bytes are searched. With "ab" and then "c\nd", the line end is found at 3, the
    // line counts 4 bytes and the next one starts at 4.
    for (qsizetype end = all.indexOf('\n', from); end >= 0; end = all.indexOf('\n', end + 1)) {
      if (end + 1 - lineStart > bounds.lineBytes || ++lines > bounds.lines) return std::nullopt;
      lineStart = end + 1;
    }
    // Catches a line that is still open, so one without an end is stopped before the total bound
    // is reached.
    if (all.size() - lineStart > bounds.lineBytes) return std::nullopt;
  }
  if (readFailed_) return std::nullopt;
  // A last line without its line end counts as a line too.
  if (all.size() > lineStart && ++lines > bounds.lines) return std::nullopt;
  return all;
}

QByteArray CloudConnection::ReadLine() {
  QByteArray text;
  constexpr qsizetype kMaxLineBytes = 64 * 1024;
  for (;;) {
    const qsizetype end = text.indexOf('\n');
    if (end >= 0) {
      // The rest goes in front of what is still pending, which keeps the stream's order: after
      // "LENGTH\t3\r\nabc" the next ReadPiece returns "abc".
      pending_ = text.mid(end + 1) + pending_;
      return text.left(end).trimmed();
    }
    if (text.size() > kMaxLineBytes) return QByteArray();
    const QByteArray piece = ReadPiece();
    if (piece.isEmpty()) return QByteArray();
    text += piece;
  }
}
