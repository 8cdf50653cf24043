#pragma once
// The development snapshot server of the video rooms: plain HTTP, "GET /<name>.jpg"
// answered with DIR/snapshots/<name>.jpg, else with the page "Error 404--Not Found"
// (status 404). A name with a path separator or ".." is never looked up. Each request
// is one line of DIR/http.log.
//
// A connection that begins "puts\t<name>\t<size>" (unterminated: what comes before the
// first answer) is an upload: the line goes to DIR/mcu.log and is answered "ok", then
// exactly size bytes (at most kUploadLimit) are taken and kept as
// DIR/snapshots/<name>.jpg once whole, and "ok" answers again. A name that is no plain
// file name, or a size that is no number, closes the connection. While the file
// DIR/snapshots/stall exists every answer is held back (a silent server).
//
// The demo's pictures are listed in DIR/mcu.json as "snapshots": {"<name>": "#RRGGBB"};
// one that is missing is drawn at start, a plain square of that colour.
#include <QString>
#include <string>

#include "tools/devserver/accept_loop.h"
#include "tools/devserver/http_log.h"

namespace devserver {

class CSnapshotServer {
 public:
  static constexpr long long kUploadLimit = 8LL * 1024 * 1024;
  explicit CSnapshotServer(const QString& dataDir);
  bool Start(const std::string& host, int port, std::string* error);
  void Stop() { loop_.Stop(); }
  std::string BoundAddress() const { return loop_.BoundAddress(); }

 private:
  void DrawListedSnapshots();
  void Serve(int fd);
  bool BeginsUpload(int fd);
  void ReceiveUpload(int fd);
  bool HoldWhileStalled(int fd);

  QString dataDir_;
  CHttpLog log_;
  CAcceptLoop loop_;
};

}  // namespace devserver
