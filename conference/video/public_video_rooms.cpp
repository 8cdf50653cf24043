/*
 * Holds a list of rooms with unique codes; each method takes lock_ for its whole search or change,
 * so Add's duplicate test and its insertion can't be split by another thread.
 */
#include "conference/video/public_video_rooms.h"

#include <algorithm>

namespace {
// The predicate refers to code without copying it, so it must not outlive that string.
auto IsRoom(const CString& code) {
  return [&code](const PublicVideoRoom& room) { return room.roomCode == code; };
}
}  // namespace

void CPublicVideoRooms::Add(const PublicVideoRoom& room) {
  std::lock_guard<std::mutex> hold(lock_);
  if (std::any_of(rooms_.begin(), rooms_.end(), IsRoom(room.roomCode))) return;
  rooms_.push_back(room);
}

bool CPublicVideoRooms::Remove(const CString& roomCode) {
  std::lock_guard<std::mutex> hold(lock_);
  const auto found = std::find_if(rooms_.begin(), rooms_.end(), IsRoom(roomCode));
  if (found == rooms_.end()) return false;
  rooms_.erase(found);
  return true;
}

bool CPublicVideoRooms::Contains(const CString& roomCode) const {
  std::lock_guard<std::mutex> hold(lock_);
  return std::any_of(rooms_.begin(), rooms_.end(), IsRoom(roomCode));
}

void CPublicVideoRooms::Clear() {
  std::lock_guard<std::mutex> hold(lock_);
  rooms_.clear();
}

std::vector<PublicVideoRoom> CPublicVideoRooms::Rooms() const {
  // The copy is made under the lock; callers walk it without holding one.
  std::lock_guard<std::mutex> hold(lock_);
  return rooms_;
}
