#pragma once
// What the store's room deletes need of the server connection above it: the close
// and leave notices of a room, the badge count and whether a session has signed in.
// The connection installs them at start-up (net/store_notice_services.h); until then
// a notice goes nowhere, the badge is off and no session counts as signed in.
#include <functional>

#include "platform/win_types.h"

// The five values of a room's close or leave notice.
struct RoomNotice {
  CString noticeId;  // own user id, "_" and the time key
  CString roomId;
  CString memberIds;
  CString memberNames;
  CString timeKey;
};

struct StoreServerNotices {
  std::function<void(const RoomNotice&)> roomClose;  // "[ROOM_CLOSE]"
  std::function<void(const RoomNotice&)> roomOut;    // "[ROOM_OUT]"
  // The count as decimal text, sent only while the badge option is on.
  std::function<void(const CString& count)> badgeCount;
  std::function<bool()> badgeOn;
  std::function<bool()> signedIn;
};

// Safe from any thread; the services are copied before they run.
void SetStoreServerNotices(StoreServerNotices notices);
bool HasStoreServerNotices();

void SendRoomCloseNotice(const RoomNotice& notice);
void SendRoomOutNotice(const RoomNotice& notice);
bool IsBadgeCountOn();
void SendBadgeCount(const CString& count);
bool IsStoreSessionSignedIn();
