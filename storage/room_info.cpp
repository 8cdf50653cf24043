#include "storage/room_info.h"

#include <algorithm>
#include <atomic>

#include "common/debug_log.h"

namespace {
std::atomic<bool> g_topFixedRooms{false};

long long PinNumber(const CString& key) {
  bool ok = false;
  const long long n = key.trimmed().toLongLong(&ok);
  return ok ? n : 0;
}
}  // namespace

void SetTopFixedRooms(bool on) { g_topFixedRooms = on; }
bool IsTopFixedRooms() { return g_topFixedRooms.load(); }

int ComparePinKeys(const CString& a, const CString& b) {
  const long long x = PinNumber(a), y = PinNumber(b);
  return x < y ? -1 : x > y ? 1 : 0;
}

CRoomInfoMgr::~CRoomInfoMgr() {
  std::lock_guard<std::recursive_mutex> guard(lock_);
  for (CRoomInfo* room : removed_) delete room;
  for (CRoomInfo* room : live_) delete room;
}

void CRoomInfoMgr::TakeOutLocked(CRoomInfo* room) {
  std::erase(removed_, room);
  std::erase(live_, room);
}

void CRoomInfoMgr::Add(CRoomInfo* room) {
  if (!room) return;
  std::lock_guard<std::recursive_mutex> guard(lock_);
  TakeOutLocked(room);
  live_.push_back(room);
  DebugLog("GETSINGLE(CRoomInfoMgr)->Add(sRoomId : %s)", room->GetRoomId());
}

void CRoomInfoMgr::Reinsert(int index, CRoomInfo* room) {
  if (!room) return;
  std::lock_guard<std::recursive_mutex> guard(lock_);
  TakeOutLocked(room);
  const size_t at = std::clamp<size_t>(index < 0 ? 0 : static_cast<size_t>(index), 0, live_.size());
  live_.insert(live_.begin() + static_cast<std::ptrdiff_t>(at), room);
}

void CRoomInfoMgr::Arrange() {
  std::lock_guard<std::recursive_mutex> guard(lock_);
  const bool pinning = IsTopFixedRooms();
  struct Entry {
    CRoomInfo* room;
    CString key;
  };
  std::vector<Entry> pinned, dated;
  for (CRoomInfo* room : live_) {
    const CString pin = pinning ? room->GetPinKey() : CString();
    if (!pin.isEmpty())
      pinned.push_back({room, pin});
    else
      dated.push_back({room, room->GetLastTalkDate()});
  }
  // Greatest pin first, equal pins keeping their order.
  std::stable_sort(pinned.begin(), pinned.end(),
                   [](const Entry& a, const Entry& b) { return ComparePinKeys(a.key, b.key) > 0; });
  // Oldest first, then read back to front: newest first, equal dates reversed.
  std::stable_sort(dated.begin(), dated.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
  live_.clear();
  for (const Entry& e : pinned) live_.push_back(e.room);
  for (auto it = dated.rbegin(); it != dated.rend(); ++it) live_.push_back(it->room);
}

CRoomInfo* CRoomInfoMgr::FindRoom(const CString& roomId) const {
  std::lock_guard<std::recursive_mutex> guard(lock_);
  for (CRoomInfo* room : live_)
    if (room->GetRoomId() == roomId) return room;
  return nullptr;
}

CRoomInfo* CRoomInfoMgr::GetAt(int index) const {
  std::lock_guard<std::recursive_mutex> guard(lock_);
  if (index < 0 || static_cast<size_t>(index) >= live_.size()) return nullptr;
  return live_[static_cast<size_t>(index)];
}

int CRoomInfoMgr::GetCount() const {
  std::lock_guard<std::recursive_mutex> guard(lock_);
  return static_cast<int>(live_.size());
}

void CRoomInfoMgr::CopyTo(std::vector<CRoomInfo*>& rooms) const {
  std::lock_guard<std::recursive_mutex> guard(lock_);
  rooms = live_;
}

void CRoomInfoMgr::Remove(CRoomInfo* room) {
  std::lock_guard<std::recursive_mutex> guard(lock_);
  auto found = std::find(live_.begin(), live_.end(), room);
  if (found == live_.end()) return;
  live_.erase(found);
  removed_.push_back(room);
}

void CRoomInfoMgr::RemoveById(const CString& roomId) {
  std::lock_guard<std::recursive_mutex> guard(lock_);
  Remove(FindRoom(roomId));
}

void CRoomInfoMgr::RemoveAll() {
  std::lock_guard<std::recursive_mutex> guard(lock_);
  removed_.insert(removed_.end(), live_.begin(), live_.end());
  live_.clear();
  live_.shrink_to_fit();
}

int CRoomInfoMgr::GetTotalUnread() const {
  std::lock_guard<std::recursive_mutex> guard(lock_);
  int total = 0;
  for (const CRoomInfo* room : live_) total += room->GetUnreadCount();
  return total;
}
