#pragma once
// The development video (MCU) server: plain TCP, TAB-separated lines ended by a form
// feed, UTF-8 both ways here. Its rooms come from DIR/mcu.json:
//   {"rooms": {"<user id>": [row, ...]}, "public": [row, ...]}
// where a row is the nine fields of the client's room rows (code, name, creator name,
// create time, joiner count, type code, live "Y"/"N", size, record "Y"/"N").
//
// "LOBBY" gets "ready" and a "PublicRoomList" per public room; "RoomList\t<id>" the
// user's rooms as "RoomInfo" rows, then "RoomBackupEnd"; "RoomInfo\t<codes>" the known
// ones of those codes, then "RoomInfoEnd"; "RoomJoin\t<code>" counts a joiner and sends
// "RoomChange" with the new row to each connection that named the room (by RoomList of
// its owner, RoomInfo or RoomJoin). Every connection gets "noop" every 10 seconds.
// Each received line goes to DIR/mcu.log (TAB written "\t"); Push hands a line to
// every connection (the control socket's "push --mcu").
#include <QString>
#include <condition_variable>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tools/devserver/accept_loop.h"

namespace devserver {

// One line at the end of DIR/mcu.log (TAB written "\t"), from any thread; the
// snapshot server's uploads are logged there too.
void AppendMcuLog(const QString& dataDir, const std::string& line);

class CMcuServer {
 public:
  using Row = std::vector<std::string>;
  static constexpr int kNoopIntervalMs = 10000;

  explicit CMcuServer(const QString& dataDir);
  ~CMcuServer();
  bool Start(const std::string& host, int port, std::string* error);
  void Stop();
  std::string BoundAddress() const { return loop_.BoundAddress(); }
  // The line (without its form feed) to every connection; how many got it.
  int Push(const std::string& line);

 private:
  struct Connection {
    int fd = -1;
    std::mutex writeLock;
    std::set<std::string> named;  // under the server's lock
  };
  void Load();
  void Serve(int fd);
  void Answer(Connection& connection, const std::string& line);
  void Write(Connection& connection, const std::string& line);
  void Log(const std::string& line);
  void NoopLoop();
  Row* FindRoom(const std::string& code);  // under lock_
  void JoinRoom(Connection& connection, const std::string& code);

  QString dataDir_;
  CAcceptLoop loop_;
  std::mutex lock_;
  std::map<std::string, std::vector<Row>> userRooms_;  // under lock_
  std::vector<Row> publicRooms_;                       // under lock_
  std::list<std::shared_ptr<Connection>> connections_; // under lock_
  std::condition_variable stopSignal_;
  bool stopping_ = false;  // under lock_
  std::thread noopThread_;
};

// The line of a row: the word, then the fields, each after a TAB.
std::string McuRowLine(const std::string& word, const CMcuServer::Row& row);

}  // namespace devserver
