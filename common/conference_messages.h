#pragma once
// The conference tab's messages and the records the conference command parser hands
// it. The parser runs on the receive thread and posts each record to the one
// registered conference tab (RegisteredWindow::kConferenceTab); the tab takes it with
// qv::TakePosted. The room's member lists go to its chat window as the chat view's
// UM_MEMBERS_CHANGED (WM_USER+2007, an owned UserIdsAndNames in wParam).
#include "common/user_ids_and_names.h"
#include "platform/window/messages.h"
#include "platform/win_types.h"

// One room of the server's list (CFRCLIST) or a room to open here (CFRCOPENROOM).
struct CONFERENCE_ROOM_PARAM {
  CString sRoomId;
  CString sSubject;
  CString sContent;
  CString sCreateTime;   // the server's time key
  CString sCreatorId;
  CString sCreatorName;
  int nExtraNumber = 0;  // carried, read by nobody
  int nMaxUsers = 0;     // 0: no limit
  int bSecret = 0;
  CString sMemberIds;    // comma-separated
  CString sMemberNames;  // parallel to the ids
  CString sPassword;     // the list's twelfth field; never from CFRCOPENROOM
  CString sPeriod;       // kept days, filled later by the third generation's list
};

// A member entered (creator texts empty) or left a room.
struct CONFERENCE_MEMBER_PARAM {
  CString sRoomId;
  CString sCreatorId;
  CString sCreatorName;
  CString sMemberIds;
  CString sMemberNames;
};

// Parser -> conference tab, all posted. wParam an owned record (or CString for the
// closed room's id), lParam 0.
inline constexpr UINT UM_CONFERENCE_ROOM = WM_USER + 2000;           // CONFERENCE_ROOM_PARAM
inline constexpr UINT UM_CONFERENCE_LIST_END = WM_USER + 2001;       // no data
inline constexpr UINT UM_CONFERENCE_NO_ROOM = WM_USER + 2002;        // no data
inline constexpr UINT UM_CONFERENCE_MEMBER_JOINED = WM_USER + 2003;  // CONFERENCE_MEMBER_PARAM
inline constexpr UINT UM_CONFERENCE_OPEN_ROOM = WM_USER + 2004;      // CONFERENCE_ROOM_PARAM
inline constexpr UINT UM_CONFERENCE_MEMBER_LEFT = WM_USER + 2005;    // CONFERENCE_MEMBER_PARAM
inline constexpr UINT UM_CONFERENCE_ROOM_CLOSED = WM_USER + 2006;    // CString room id
// Parser -> the room's chat window: wParam the member ids and names, an owned
// UserIdsAndNames.
inline constexpr UINT UM_CONFERENCE_MEMBERS = WM_USER + 2007;

// The conference tab's own timer and its keep-alive period.
inline constexpr UINT kConferenceKeepAliveTimer = 1005;
inline constexpr UINT kConferenceKeepAliveMs = 25000;

// The mark a preview download's TALK_RECORD carries in previewMark, so that the chat
// window tells the download's end from an upload's end (both WM_USER+87).
inline constexpr char16_t kConferencePreviewMark[] = u"CFRC_PREVIEW";

// The third generation's edit dialog asks the conference tab about the room it edits
// (sent): wParam a CONFERENCE_ROOM_INFO* the tab fills from the room's first row,
// lParam the room id, an owned CString (qv::SendOwnedInLParam). The
// answer is a record, so a "|" in a title or password shifts no field.
inline constexpr UINT UM_GET_CONFERENCE_ROOM_INFO = WM_USER + 1076;
struct CONFERENCE_ROOM_INFO {
  bool found = false;
  CString memberLimit;
  CString createTime;  // the row's (local) time key
  CString period;      // kept days
  CString secret;      // "Y" for a private room
  CString password;
  CString title;
};
// The edit dialog changed a room's settings: wParam an owned CONFERENCE_ROOM_SETTINGS
// (qv::PostOwned) that the tab shows in the room's row.
inline constexpr UINT UM_SET_CONFERENCE_ROOM_INFO = WM_USER + 1077;
struct CONFERENCE_ROOM_SETTINGS {
  CString roomId;
  CString title;
  int memberLimit = 0;
  int periodDays = 0;
};
