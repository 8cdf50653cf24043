#pragma once
// One connection to the cloud box server for one command: to the cloud address in
// force when the command starts, reads of at most 4,096 bytes that give up after a
// minute (the protocol has none of its own), closed with the object.
#include <QByteArray>

#include "common/server_addresses.h"

class CloudConnection {
 public:
  static constexpr int kPieceBytes = 4096;

  CloudConnection() = default;
  CloudConnection(const CloudConnection&) = delete;
  CloudConnection& operator=(const CloudConnection&) = delete;
  ~CloudConnection();

  bool Open(const ServerAddresses& addresses);
  bool Send(const QByteArray& bytes);
  // One piece: its bytes, empty at the end or on failure.
  QByteArray ReadPiece(int most = kPieceBytes);
  // Every byte until the server closes (or a read fails).
  QByteArray ReadToClose();

 private:
  int fd_ = -1;
};
