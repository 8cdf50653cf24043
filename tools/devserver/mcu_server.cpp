/*
 * Keeps the rooms and the open connections in memory and answers text commands on each client
 * socket. Serve cuts the received bytes into lines, logs each one and hands it to Answer, which
 * collects its replies while holding lock_ and sends them after letting it go. Push, the noop
 * thread and JoinRoom work the same way: they copy what they need under lock_ and write
 * afterwards, so a slow client does not hold up the others. Write takes the connection's own lock,
 * because several threads may send to one socket.
 */
#include "tools/devserver/mcu_server.h"

#include <sys/socket.h>
#include <unistd.h>

#include <QDir>
#include <cstdio>

#include "tools/devserver/json_file.h"

namespace devserver {

namespace {

// RowsOf drops rows of any other length, so row[0] and row[4] can be read elsewhere without a size
// check.
constexpr std::size_t kRowFields = 9;
// Bounds only an unfinished line: Serve compares it with what is left after the complete lines are
// taken out.
constexpr std::size_t kLineLimit = 1 << 20;

// Gives at least one piece, even for an empty line, so Answer may read pieces[0] unchecked.
// "RoomList" followed by a lone TAB gives two pieces, the second empty.
std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  for (std::size_t tab = line.find('\t'); tab != std::string::npos; tab = line.find('\t', start)) {
    pieces.push_back(line.substr(start, tab - start));
    start = tab + 1;
  }
  pieces.push_back(line.substr(start));
  return pieces;
}

std::vector<CMcuServer::Row> RowsOf(const Json::Value& list) {
  std::vector<CMcuServer::Row> rows;
  if (!list.isArray()) return rows;
  for (const Json::Value& item : list) {
    if (!item.isArray() || item.size() != kRowFields) continue;
    CMcuServer::Row row;
    // toStyledString ends its text with a newline, so a number 3 arrives as "3\n"; the loop below
    // trims that.
    for (const Json::Value& field : item) row.push_back(field.isString() ? field.asString() : field.toStyledString());
    for (std::string& field : row)
      while (!field.empty() && (field.back() == '\n')) field.pop_back();
    rows.push_back(row);
  }
  return rows;
}

// Keeps one message on one log line. The backslash is doubled so that a real TAB and a typed "\t"
// stay distinguishable.
std::string Escaped(const std::string& line) {
  std::string out;
  for (const char c : line) {
    if (c == '\t') out += "\\t";
    else if (c == '\\') out += "\\\\";
    else if (c == '\n') out += "\\n";
    else out += c;
  }
  return out;
}

}  // namespace

std::string McuRowLine(const std::string& word, const CMcuServer::Row& row) {
  std::string line = word;
  for (const std::string& field : row) line += "\t" + field;
  return line;
}

CMcuServer::CMcuServer(const QString& dataDir) : dataDir_(dataDir) { Load(); }

CMcuServer::~CMcuServer() { Stop(); }

void CMcuServer::Load() {
  Json::Value root;
  std::string error;
  const QString path = QDir(dataDir_).filePath("mcu.json");
  // Without a usable file the room lists stay empty and the server still runs.
  if (!QFile::exists(path) || !ReadJsonFile(path, root, &error) || !root.isObject()) return;
  const Json::Value& rooms = root["rooms"];
  if (rooms.isObject())
    for (const std::string& user : rooms.getMemberNames()) userRooms_[user] = RowsOf(rooms[user]);
  publicRooms_ = RowsOf(root["public"]);
}

bool CMcuServer::Start(const std::string& host, int port, std::string* error) {
  // The noop thread starts only after the listening succeeded, so a failed Start leaves no thread
  // to join.
  if (!loop_.Start(host, port, [this](int fd) { Serve(fd); }, error)) return false;
  noopThread_ = std::thread([this] { NoopLoop(); });
  return true;
}

void CMcuServer::Stop() {
  {
    // Setting the flag under lock_ keeps NoopLoop from missing the signal between its check and
    // its wait. The lock must be free again before the join, since NoopLoop retakes it after
    // sending.
    std::lock_guard<std::mutex> hold(lock_);
    stopping_ = true;
  }
  stopSignal_.notify_all();
  loop_.Stop();
  if (noopThread_.joinable()) noopThread_.join();
}

void CMcuServer::NoopLoop() {
  std::unique_lock<std::mutex> hold(lock_);
  // Returns false on a time-out and true once stopping_ is set, so the first noop goes out one
  // full interval after the start.
  while (!stopSignal_.wait_for(hold, std::chrono::milliseconds(kNoopIntervalMs), [this] { return stopping_; })) {
    const auto connections = connections_;
    hold.unlock();
    for (const auto& connection : connections) Write(*connection, "noop");
    hold.lock();
  }
}

// The count is of connections tried; a failed send does not lower it.
int CMcuServer::Push(const std::string& line) {
  std::list<std::shared_ptr<Connection>> connections;
  {
    std::lock_guard<std::mutex> hold(lock_);
    connections = connections_;
  }
  for (const auto& connection : connections) Write(*connection, line);
  return static_cast<int>(connections.size());
}

void CMcuServer::Write(Connection& connection, const std::string& line) {
  const std::string bytes = line + "\f";
  std::lock_guard<std::mutex> hold(connection.writeLock);
  // With MSG_NOSIGNAL a peer that has gone away causes an error result instead of a SIGPIPE that
  // would end the process.
  [[maybe_unused]] const ssize_t sent = send(connection.fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
}

void AppendMcuLog(const QString& dataDir, const std::string& line) {
  // Shared by all callers in the process, since lines come from more than one class.
  static std::mutex logLock;
  std::lock_guard<std::mutex> hold(logLock);
  const QString path = QDir(dataDir).filePath("mcu.log");
  FILE* file = fopen(path.toLocal8Bit().constData(), "a");
  if (file == nullptr) return;
  fprintf(file, "%s\n", Escaped(line).c_str());
  fclose(file);
}

void CMcuServer::Log(const std::string& line) { AppendMcuLog(dataDir_, line); }

void CMcuServer::Serve(int fd) {
  auto connection = std::make_shared<Connection>();
  connection->fd = fd;
  {
    std::lock_guard<std::mutex> hold(lock_);
    connections_.push_back(connection);
  }
  std::string pending;
  char block[4096];
  for (;;) {
    const ssize_t got = recv(fd, block, sizeof(block), 0);
    // 0 means the peer closed, a negative value an error; both end the connection.
    if (got <= 0) break;
    pending.append(block, static_cast<std::size_t>(got));
    std::size_t start = 0;
    // One block may hold several lines or part of one: "a\fb\fc" answers a and b and leaves c
    // pending for the next block.
    for (std::size_t end = pending.find('\f'); end != std::string::npos; end = pending.find('\f', start)) {
      const std::string line = pending.substr(start, end - start);
      start = end + 1;
      Log(line);
      Answer(*connection, line);
    }
    pending.erase(0, start);
    if (pending.size() > kLineLimit) break;
  }
  std::lock_guard<std::mutex> hold(lock_);
  connections_.remove(connection);
}

// Looks through the users' rooms first, then the public ones, and stops at the first hit. The
// pointer leads into the stored rows, so it may be used only while lock_ is held.
CMcuServer::Row* CMcuServer::FindRoom(const std::string& code) {
  for (auto& [user, rows] : userRooms_)
    for (Row& row : rows)
      if (row[0] == code) return &row;
  for (Row& row : publicRooms_)
    if (row[0] == code) return &row;
  return nullptr;
}

void CMcuServer::JoinRoom(Connection& connection, const std::string& code) {
  Row changed;
  std::list<std::shared_ptr<Connection>> watchers;
  {
    std::lock_guard<std::mutex> hold(lock_);
    // Recorded before the lookup, so the joining connection is itself among the watchers and gets
    // the RoomChange too.
    connection.named.insert(code);
    Row* row = FindRoom(code);
    // For a known room the joiner count in field 4 goes from "3" to "4"; text that is no number
    // counts as 0 and becomes "1". The change lives in memory only.
    if (row == nullptr) return;
    (*row)[4] = std::to_string(std::atoi((*row)[4].c_str()) + 1);
    changed = *row;
    for (const auto& other : connections_)
      if (other->named.count(code) != 0) watchers.push_back(other);
  }
  for (const auto& watcher : watchers) Write(*watcher, McuRowLine("RoomChange", changed));
}

// An unknown word, or a RoomList or RoomJoin with the wrong number of pieces, gets no reply.
void CMcuServer::Answer(Connection& connection, const std::string& line) {
  const std::vector<std::string> pieces = SplitTabs(line);
  const std::string& word = pieces[0];
  std::vector<std::string> replies;
  if (word == "LOBBY") {
    replies.push_back("ready");
    std::lock_guard<std::mutex> hold(lock_);
    for (const Row& row : publicRooms_) replies.push_back(McuRowLine("PublicRoomList", row));
  } else if (word == "RoomList" && pieces.size() == 2) {
    std::lock_guard<std::mutex> hold(lock_);
    // An unknown user gets an empty entry here, so the reply is just the end line.
    for (const Row& row : userRooms_[pieces[1]]) {
      replies.push_back(McuRowLine("RoomInfo", row));
      connection.named.insert(row[0]);
    }
    replies.push_back("RoomBackupEnd");
  } else if (word == "RoomInfo") {
    std::lock_guard<std::mutex> hold(lock_);
    for (std::size_t i = 1; i < pieces.size(); ++i) {
      // Unknown codes are remembered as well, though they get no row in the reply.
      connection.named.insert(pieces[i]);
      if (const Row* row = FindRoom(pieces[i])) replies.push_back(McuRowLine("RoomInfo", *row));
    }
    replies.push_back("RoomInfoEnd");
  } else if (word == "RoomJoin" && pieces.size() == 2) {
    JoinRoom(connection, pieces[1]);
  }
  for (const std::string& reply : replies) Write(connection, reply);
}

}  // namespace devserver
