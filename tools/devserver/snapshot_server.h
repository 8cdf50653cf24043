#pragma once
// The development snapshot server of the video rooms: plain HTTP, "GET /<name>.jpg"
// answered with DIR/snapshots/<name>.jpg, else with the page "Error 404--Not Found"
// (status 404). A name with a path separator or ".." is never looked up. Each request
// is one line of DIR/http.log.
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
  explicit CSnapshotServer(const QString& dataDir);
  bool Start(const std::string& host, int port, std::string* error);
  void Stop() { loop_.Stop(); }
  std::string BoundAddress() const { return loop_.BoundAddress(); }

 private:
  void DrawListedSnapshots();
  void Serve(int fd);

  QString dataDir_;
  CHttpLog log_;
  CAcceptLoop loop_;
};

}  // namespace devserver
