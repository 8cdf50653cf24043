#include "storage/store_server_notices.h"

#include "common/upward_hooks.h"

#include <mutex>

namespace {

std::mutex g_lock;
StoreServerNotices g_notices;

StoreServerNotices Copy() {
  std::lock_guard<std::mutex> hold(g_lock);
  return g_notices;
}

}  // namespace

void SetStoreServerNotices(StoreServerNotices notices) {
  std::lock_guard<std::mutex> hold(g_lock);
  g_notices = std::move(notices);
}

bool HasStoreServerNotices() {
  const StoreServerNotices n = Copy();
  return n.roomClose && n.roomOut && n.signedIn;
}

void SendRoomCloseNotice(const RoomNotice& notice) {
  if (auto send = Copy().roomClose) send(notice);
}

void SendRoomOutNotice(const RoomNotice& notice) {
  if (auto send = Copy().roomOut) send(notice);
}

bool IsBadgeCountOn() {
  const StoreServerNotices n = Copy();
  return n.badgeCount && n.badgeOn && n.badgeOn();
}

void SendBadgeCount(const CString& count) {
  if (auto send = Copy().badgeCount) send(count);
}

bool IsStoreSessionSignedIn() {
  auto signedIn = Copy().signedIn;
  return signedIn && signedIn();
}

QV_UPWARD_HOOK("StoreServerNotices", HasStoreServerNotices);
