#pragma once
// One connection to the file server for a transfer: a TCP connection to the file
// server's address in force, reads that wait at most FileServerReadTimeout(), closed
// with the object. The socket is kept in the job's slot while it is open, so that the
// exit sweep can shut it down (file_transfer_mgr.h).
#include <QByteArray>
#include <chrono>
#include <functional>

#include "common/server_addresses.h"
#include "net/file_transfer_mgr.h"
#include "net/tcp_connect.h"

// The protocol has no time-out of its own; a server that stops answering would keep
// the job (and the line or note it carries) forever, so a read gives up after a minute.
std::chrono::milliseconds FileServerReadTimeout();
// For tests that wait on a server that never answers.
void SetFileServerReadTimeout(std::chrono::milliseconds timeout);
// Makes the socket's reads give up after FileServerReadTimeout().
void ApplyFileServerReadTimeout(int fd);

class FileServerConnection {
 public:
  explicit FileServerConnection(JobSocket& slot) : slot_(slot) {}
  FileServerConnection(const FileServerConnection&) = delete;
  FileServerConnection& operator=(const FileServerConnection&) = delete;
  ~FileServerConnection();

  // To the file server of `addresses` (a job reads them once, at its start).
  bool Open(const ServerAddresses& addresses, const qv::net::ConnectCancelCheck& cancel);
  bool Send(const char* data, qint64 size);
  bool Send(const QByteArray& bytes) { return Send(bytes.constData(), bytes.size()); }
  // What recv gives: the bytes read into the buffer, 0 at the end, below 0 on failure.
  int Read(QByteArray& buffer);
  // At most `most` bytes into buffer.
  int Read(char* buffer, int most);
  // The first reply of a dialogue, which may say anything: one read, as Read. Bytes
  // after its form feed (a next answer sent with it) are kept for WaitForAnswer.
  int ReadFirstReply(QByteArray& buffer);
  // The most bytes an answer may run to without its form feed: far more than any the
  // server gives ("ok", a tab and a byte count), so one past it is no answer at all.
  static constexpr qsizetype kMaxAnswerBytes = 64 * 1024;

  // The server's answers, each ended by a form feed, gathered over as many reads as
  // they take (an answer may come one byte at a time, or joined to the one before),
  // until one equals `expected` (its form feed included): true. False when the
  // connection ends or fails, `stop` says so, an answer runs past kMaxAnswerBytes, or
  // no such answer came within one FileServerReadTimeout() of the call. Each byte is
  // looked at once.
  bool WaitForAnswer(const QByteArray& expected, const std::function<bool()>& stop);
  int Socket() const { return fd_; }

 private:
  JobSocket& slot_;
  int fd_ = -1;
  QByteArray pending_;      // bytes read past the last answer taken
  qsizetype searched_ = 0;  // how many of them are known to hold no form feed
};
