#include "common/room_line_receivers.h"

#include <QHash>
#include <mutex>

namespace {
std::mutex g_lock;
QHash<CString, HWND> g_receivers;
}  // namespace

void RegisterRoomLineReceiver(const CString& roomId, HWND view) {
  if (roomId.isEmpty() || view == 0) return;
  std::lock_guard<std::mutex> guard(g_lock);
  g_receivers.insert(roomId, view);
}

void UnregisterRoomLineReceiver(const CString& roomId, HWND view) {
  std::lock_guard<std::mutex> guard(g_lock);
  const auto found = g_receivers.constFind(roomId);
  if (found != g_receivers.constEnd() && found.value() == view) g_receivers.erase(found);
}

HWND FindRoomLineReceiver(const CString& roomId) {
  std::lock_guard<std::mutex> guard(g_lock);
  return g_receivers.value(roomId, 0);
}
