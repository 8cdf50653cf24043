#pragma once
// The development server's control socket: a Unix socket DIR/control.sock on which
// `quorvex-devserver push --data DIR --to USER LINE` hands the running server a line
// for every session of that user (tests and demo scripts use it to play the server's
// own announcements). One request per connection: "USER\nLINE\n"; the server answers
// with the number of sessions reached. `quorvex-devserver release --data DIR --until
// <yyyymmddhhmm>` sends "\tRELEASE\n<minute>\n" (no user id holds a TAB) and is
// answered with the number of reserved notes that went out. `push --data DIR --mcu
// LINE` sends "\tMCU\n<line>\n": the line goes to every video-server connection.
#include <QString>
#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "tools/devserver/session_registry.h"

namespace devserver {

class CControlSocket {
 public:
  ~CControlSocket();
  bool Start(const QString& dataDir, CSessionRegistry& registry, std::string* error);
  void Stop();
  // What a release request runs (the minute in, the notes released out); empty: none.
  void SetReleaser(std::function<int(const std::string&)> releaser);
  // What "push --mcu LINE" runs (the line in, the video connections reached out).
  void SetMcuPusher(std::function<int(const std::string&)> pusher);

 private:
  void Serve();
  int Answer(const std::string& request);
  std::mutex releaserLock_;
  std::function<int(const std::string&)> releaser_;
  std::function<int(const std::string&)> mcuPusher_;  // under releaserLock_
  int listenFd_ = -1;
  int stopPipe_[2] = {-1, -1};
  std::string path_;
  CSessionRegistry* registry_ = nullptr;
  std::thread thread_;
};

// The push client: "\t", "\n" and "\\" in the line stand for TAB, line feed and
// backslash. Returns the process exit code (0 when at least one session got it).
int RunPushCommand(int argc, char** argv);
// The release client: prints how many notes went out; 0 when the server answered.
int RunReleaseCommand(int argc, char** argv);

// The control socket's path in a data folder.
std::string ControlSocketPath(const QString& dataDir);

}  // namespace devserver
