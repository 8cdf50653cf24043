#pragma once
// The window messages the chat and room stores post (WM_USER-based). Texts travel as
// owned posts (platform/window/owned_post.h) that the receiver takes.
#include "platform/win_types.h"

// wParam an owned CString, the room id or "%ALL%" (0: reload everything), lParam the
// kind of change (RoomChange).
inline constexpr UINT UM_ROOM_LIST_CHANGED = WM_USER + 70;
// wParam an owned ReadMarkNotice.
inline constexpr UINT UM_READ_MARK = WM_USER + 80;
// wParam 1, lParam 0: the room tab reloads its list.
inline constexpr UINT UM_RELOAD_LIST = WM_USER + 260;
// wParam an owned MemberReadNotice.
inline constexpr UINT UM_MEMBER_READ = WM_USER + 1042;

// A member has read a room up to a line.
struct ReadMarkNotice {
  CString roomAndUser;  // "room/user"
  CString upToTimeKey;
};
// A member has read every line of a room.
struct MemberReadNotice {
  CString userId;
  CString roomId;
};

// The kinds of UM_ROOM_LIST_CHANGED.
enum RoomChange : int {
  kRoomChatLine = 1,
  kRoomSystemLine = 3,  // also: the last line's text changed
  kRoomRemoved = 4,
  kRoomColumnChanged = 6,
  kRoomUnreadCleared = 7,  // also: the whole list was rebuilt ("%ALL%")
  kRoomMembersChanged = 8,
  kRoomListEmptied = 10,  // also: a batch ended ("%ALL%")
  kRoomCreated = 11,
  kRoomPinChanged = 12,
};
