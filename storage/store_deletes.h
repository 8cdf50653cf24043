#pragma once
// The deletes of the local store: chat lines, notices, rooms and their pins, the
// chat history before a date, conference, video and team rooms and lines (chat
// deletes); alarms, whole note boxes and block-list entries (note-box deletes); every
// room at once; and the clean-ups of alarms, block lists and the room list. Each
// keeps to the signed-in user's rows, mirrors its change once it ran, keeps the room
// list in step and tells the views by posted messages. CDBEmulator is made of this
// part and the others.
#include "common/string_table.h"
#include "platform/win_types.h"

class CDBEmulator;

// wParam 0, lParam 0 to the main window: the room tab reloads its list.
inline constexpr UINT UM_RELOAD_ROOMS = WM_USER + 898;

// Kinds of UM_ROOM_LIST_CHANGED these deletes post.
inline constexpr LPARAM kRoomDeleted = 2;
inline constexpr LPARAM kRoomLastLineChanged = 3;
inline constexpr LPARAM kRoomPinsChanged = 7;  // with "%ALL%"
inline constexpr LPARAM kRoomListCleared = 10;  // with "%ALL%"

class CStoreDeletes {
 public:
  // ---- chat deletes ----
  bool DeleteChatContent(const CString& roomId, const CString& chatId, bool conferenceLine);
  bool DeleteChatNotice(const CString& roomId, const CString& noticeId);
  // quiet: no UM_ROOM_LIST_CHANGED and the chat window stays open.
  bool DeleteChatRoom(const CString& roomId, bool quiet);
  bool DeleteTopFixedRoom(const CString& roomId);
  // date: a time key; lines and rooms up to it go.
  bool DeleteChatBeforeDate(const CString& date);
  bool DeleteConferenceRoom(const CString& roomId);
  bool DeleteMcuRoom(const CString& roomId);
  bool DeleteTeamTalk(const CString& teamId, const CString& talkDate);
  bool DeleteOldTeamTalks(const CString& teamId, const CString& date);

  // ---- all rooms at once ----
  bool DeleteAllChatRooms();

  // ---- clean-ups ----
  bool DeleteAllAlarms();
  // The unread alarms DeleteAllAlarms would remove: while the store keeps bookmarked
  // alarms (USE_MESSAGE_BOX), the unread ones not bookmarked.
  int CountUnreadAlarmsDeleteAllRemoves();
  bool DeleteBlockUsersOfType(const CString& type);
  // The rooms that never had a line (the main window calls it when it is destroyed).
  bool DeleteEmptyChatRooms();
  void ResetRoomList();

  // ---- alarm, note-box and block-list deletes ----
  bool ListNotesWithOriginalNames(CStringTable& rows);
  bool DeleteAlarm(const CString& alarmId);
  bool DeleteAlarmsBefore(const CString& date);
  bool DeleteAllMessages(bool received);
  // kind: 1 alarms, 4 received, 8 sent, 6 old received, 10 old sent notes; box: a box
  // name or a folder id; fieldBits: 1 content, 2 attachments, 4 sender, 8 receivers,
  // 16 sender's department; dates: time keys or their leading digits.
  bool DeleteBoxMessages(int kind, const CString& search, const CString& box, bool unreadOnly, int fieldBits,
                         const CString& fromDate, const CString& toDate);
  bool DeleteBoxMessagesBefore(bool received, const CString& date, bool badge);
  bool DeleteBlockUsers(const CString& type, const CStringArray& userIds);

 protected:
  CStoreDeletes() = default;

 private:
  CDBEmulator& Store();
  bool DeleteFolderNotes(const CString& box, bool unreadOnly);
  void FinishNoteDelete(UINT_PTR listKind);
};
