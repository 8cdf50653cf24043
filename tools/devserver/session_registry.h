#pragma once
// The signed-in sessions of the development server by user, for lines that reach a
// session from outside its own connection: pushed control lines, relayed records and
// team-channel lines. Lines are queued in the session's outbox; the session's own
// thread writes them (the TLS channel is not shared between threads).
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace devserver {

struct SessionOutbox {
  std::mutex lock;
  // Set when another sign-in of the same user took over: the session ends after
  // writing what is queued.
  std::atomic<bool> closeAfterFlush{false};
  // The device word of the sign-in ("PC" unless the sign-in named another); set
  // before the session is added. The user's sessions on other devices stay beside it.
  std::string device = "PC";
  std::vector<std::string> lines;
  void Add(const std::string& line) {
    std::lock_guard<std::mutex> hold(lock);
    lines.push_back(line);
  }
  std::vector<std::string> Take() {
    std::lock_guard<std::mutex> hold(lock);
    std::vector<std::string> taken;
    taken.swap(lines);
    return taken;
  }
};

class CSessionRegistry {
 public:
  void Add(const std::string& userId, const std::shared_ptr<SessionOutbox>& outbox);
  void Remove(const std::shared_ptr<SessionOutbox>& outbox);
  // Queues the line for every session of the user (ids compared without case);
  // returns how many sessions got it.
  int DeliverToUser(const std::string& userId, const std::string& line);
  // The same for every session of the user but `except`: the user's other sessions.
  int DeliverToUserExcept(const std::string& userId, const std::string& line,
                          const std::shared_ptr<SessionOutbox>& except);

  bool IsOnline(const std::string& userId);
  // Queues the line for every signed-in session but `except` (when given); returns
  // how many got it.
  int DeliverToAll(const std::string& line, const std::shared_ptr<SessionOutbox>& except = nullptr);
  // A new sign-in of the user: every older session on the same device gets the line
  // and then ends.
  int SupersedeUser(const std::string& userId, const std::string& line, const std::string& device = "PC");

  // Team channels: the sessions that joined a channel get its lines.
  void JoinChannel(const std::string& channel, const std::shared_ptr<SessionOutbox>& outbox);
  void LeaveChannel(const std::string& channel, const std::shared_ptr<SessionOutbox>& outbox);
  void DeliverToChannel(const std::string& channel, const std::string& line);

 private:
  std::mutex lock_;
  std::multimap<std::string, std::weak_ptr<SessionOutbox>> byUser_;
  std::map<std::string, std::vector<std::weak_ptr<SessionOutbox>>> channels_;
};

}  // namespace devserver
