#pragma once
// One connection to the cloud box server for one command: to the cloud address in
// force when the command starts, reads of at most 4,096 bytes that give up after a
// minute (the protocol has none of its own), closed with the object.
#include <QByteArray>
#include <optional>

#include "common/server_addresses.h"

// What one command's reply may hold: its lines, the bytes of one line (line end
// included) and the bytes of the whole reply.
struct CloudReplyBounds {
  qsizetype lines = 0;
  qsizetype lineBytes = 0;
  qsizetype bytes = 0;
};

class CloudConnection {
 public:
  static constexpr int kPieceBytes = 4096;

  CloudConnection() = default;
  CloudConnection(const CloudConnection&) = delete;
  CloudConnection& operator=(const CloudConnection&) = delete;
  ~CloudConnection();

  bool Open(const ServerAddresses& addresses);
  bool Send(const QByteArray& bytes);
  // Tells the server that nothing more comes (its reads end), keeping the way back open.
  void EndSending();
  // One piece: what is left over from the last line first, else one read of the
  // socket; empty at the end or on failure (ReadFailed tells which).
  QByteArray ReadPiece(int most = kPieceBytes);
  // Whether a read failed (a reset, the read time-out) rather than found the server's
  // orderly close.
  bool ReadFailed() const { return readFailed_; }
  // Every byte until the server closes, or nothing once the reply passes its bounds or
  // a read fails first: a reply cut short is no reply. The reading stops there.
  std::optional<QByteArray> ReadToCloseWithin(const CloudReplyBounds& bounds);
  // One control line without its CR LF and trimmed of white space, however the pieces
  // fall: the rest of a piece is kept for the next read, a part line is read on.
  // Empty when the connection ended first.
  QByteArray ReadLine();

 private:
  int fd_ = -1;
  QByteArray pending_;
  bool readFailed_ = false;
};
