/*
 * Maps user ids and channel names to session outboxes and queues lines into them. The maps hold
 * weak pointers, so the registry keeps no session alive, and a delivery passes over entries whose
 * outbox is gone. Work on the maps is done under lock_, and an outbox's own lock is taken inside
 * it by Add, so code holding an outbox's lock must not call in here.
 */
#include "tools/devserver/session_registry.h"

#include <algorithm>

#include "tools/devserver/user_directory.h"

namespace devserver {

// The multimap lets a user have several sessions at once. Adding the same outbox twice would make
// two entries, and each line would then reach it twice.
void CSessionRegistry::Add(const std::string& userId, const std::shared_ptr<SessionOutbox>& outbox) {
  std::lock_guard<std::mutex> hold(lock_);
  byUser_.emplace(LowerAscii(userId), outbox);
}

void CSessionRegistry::Remove(const std::shared_ptr<SessionOutbox>& outbox) {
  std::lock_guard<std::mutex> hold(lock_);
  for (auto it = byUser_.begin(); it != byUser_.end();) {
    const auto held = it->second.lock();
    // Entries whose outbox has expired are swept along with the one asked for. erase returns the
    // next entry, since an erased iterator cannot be advanced.
    it = (!held || held == outbox) ? byUser_.erase(it) : std::next(it);
  }
  for (auto& [channel, members] : channels_) {
    members.erase(std::remove_if(members.begin(), members.end(),
                                 [&](const std::weak_ptr<SessionOutbox>& m) {
                                   const auto held = m.lock();
                                   return !held || held == outbox;
                                 }),
                  members.end());
  }
}

int CSessionRegistry::DeliverToUser(const std::string& userId, const std::string& line) {
  // No lock is taken here: the called method takes lock_, which is not recursive.
  return DeliverToUserExcept(userId, line, nullptr);
}

int CSessionRegistry::DeliverToUserExcept(const std::string& userId, const std::string& line,
                                          const std::shared_ptr<SessionOutbox>& except) {
  std::lock_guard<std::mutex> hold(lock_);
  int delivered = 0;
  const auto range = byUser_.equal_range(LowerAscii(userId));
  for (auto it = range.first; it != range.second; ++it) {
    // The pointer from lock() keeps the outbox alive while the line is added, even if its session
    // ends meanwhile.
    if (const auto outbox = it->second.lock(); outbox && outbox != except) {
      outbox->Add(line);
      ++delivered;
    }
  }
  return delivered;
}

int CSessionRegistry::DeliverToAll(const std::string& line, const std::shared_ptr<SessionOutbox>& except) {
  std::lock_guard<std::mutex> hold(lock_);
  int delivered = 0;
  for (auto& [user, session] : byUser_) {
    if (const auto outbox = session.lock(); outbox && outbox != except) {
      outbox->Add(line);
      ++delivered;
    }
  }
  return delivered;
}

// A session already registered under this user and device matches as well, so a new sign-in has to
// call this before its own Add, or it would be ended too.
int CSessionRegistry::SupersedeUser(const std::string& userId, const std::string& line, const std::string& device) {
  std::lock_guard<std::mutex> hold(lock_);
  int superseded = 0;
  const auto range = byUser_.equal_range(LowerAscii(userId));
  for (auto it = range.first; it != range.second; ++it) {
    if (const auto outbox = it->second.lock(); outbox && outbox->device == device) {
      // The line goes in before the flag is set, so a session that sees the flag finds the line
      // already queued.
      outbox->Add(line);
      outbox->closeAfterFlush.store(true);
      ++superseded;
    }
  }
  return superseded;
}

bool CSessionRegistry::IsOnline(const std::string& userId) {
  std::lock_guard<std::mutex> hold(lock_);
  const auto range = byUser_.equal_range(LowerAscii(userId));
  for (auto it = range.first; it != range.second; ++it) {
    if (!it->second.expired()) return true;
  }
  return false;
}

void CSessionRegistry::JoinChannel(const std::string& channel, const std::shared_ptr<SessionOutbox>& outbox) {
  std::lock_guard<std::mutex> hold(lock_);
  auto& members = channels_[channel];
  for (const auto& m : members) {
    // A second join changes nothing, which keeps a member from getting each channel line twice.
    if (m.lock() == outbox) return;
  }
  members.push_back(outbox);
}

void CSessionRegistry::LeaveChannel(const std::string& channel, const std::shared_ptr<SessionOutbox>& outbox) {
  std::lock_guard<std::mutex> hold(lock_);
  auto found = channels_.find(channel);
  if (found == channels_.end()) return;
  auto& members = found->second;
  members.erase(std::remove_if(members.begin(), members.end(),
                               [&](const std::weak_ptr<SessionOutbox>& m) { return m.lock() == outbox; }),
                members.end());
}

// No session is left out here: a sender that has joined the channel gets its own line back.
void CSessionRegistry::DeliverToChannel(const std::string& channel, const std::string& line) {
  std::lock_guard<std::mutex> hold(lock_);
  const auto found = channels_.find(channel);
  if (found == channels_.end()) return;
  for (const auto& m : found->second) {
    if (const auto outbox = m.lock()) outbox->Add(line);
  }
}

}  // namespace devserver
