#pragma once
// One connection to the file server for an upload: a TCP connection to the file
// server's address in force, reads that wait at most a minute, closed with the object.
#include <QByteArray>

#include "net/tcp_connect.h"

class FileServerConnection {
 public:
  FileServerConnection() = default;
  FileServerConnection(const FileServerConnection&) = delete;
  FileServerConnection& operator=(const FileServerConnection&) = delete;
  ~FileServerConnection();

  bool Open(const qv::net::ConnectCancelCheck& cancel);
  bool Send(const char* data, qint64 size);
  bool Send(const QByteArray& bytes) { return Send(bytes.constData(), bytes.size()); }
  // What recv gives: the bytes read into the buffer, 0 at the end, below 0 on failure.
  int Read(QByteArray& buffer);

 private:
  int fd_ = -1;
};
