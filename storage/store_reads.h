#pragma once
// Small reads of the local store that the views ask for: a field of a chat room, the
// highest pin order, favourite rooms, team-line counts and server indexes, buddy
// folder orders, unread and badge counts, the note header and footer, a note's
// readers, the sync marks, the users of a department; and the rules that name rooms
// by their members. Every read keeps to the signed-in user's rows; a failed query
// gives an empty text or 0 (or the fallback an operation names). CDBEmulator is made
// of this part and the others.
#include "common/string_table.h"
#include "platform/win_types.h"

class CDBEmulator;

class CStoreReads {
 public:
  // ---- rooms ----
  // Only a column name of tblChatRoomInfo is answered; any other gives "".
  CString GetRoomInfoField(const CString& roomId, const CString& column);
  // The highest pin order as a number ("0" without pins).
  CString GetMaxTopFixedOrder();
  // Rows [room id, room name, member ids, member names, picture path].
  bool ListFavoriteRooms(CStringTable& table);

  // ---- team and conference lines ----
  int CountTeamTalksSince(const CString& teamId, const CString& date);
  CString GetMaxTeamTalkServerIdx(const CString& teamId);
  // "-1" for a room without indexed lines, "" when the query failed.
  CString GetMaxConferenceServerIdx(const CString& roomId);
  CString GetMinConferenceServerIdx(const CString& roomId);

  // ---- buddy folders ----
  CString GetMaxMyFolderOrder();
  CString GetMyFolderOrder(const CString& folderId);

  // ---- unread counts ----
  // countAll: unread notes (or alarms with alarm) of the user; else an empty key
  // gives 1, a room id its unread count, or with item a note (alarm) id 1 when unread.
  int GetUnreadCount(const CString& key, bool countAll, bool alarm, bool item);
  int CountAllUnread();
  // The unread received notes a delete-all of the notes box removes (bookmarked ones stay).
  int CountUnreadUnbookmarkedReceived();
  int GetBadgeCount();

  // ---- notes ----
  bool SelectHeaderFooter(CStringTable& table);
  // A text whose row is missing keeps the value it came in with.
  void GetHeaderFooter(CString& header, CString& footer);
  // Return the number of ids in the array afterwards; 0 and the arrays untouched on failure.
  int GetMessageReaders(const CString& noteId, CStringArray& ids, CStringArray& names, CStringArray& dates);
  int AppendMessageReaders(const CString& noteId, CStringArray& ids, CStringArray& names, CStringArray& dates);

  // ---- sync marks ----
  CString GetNotiSyncMark();

  // ---- organisation ----
  // The users of the department and of every department below it; each department
  // is counted once, whatever loops the server's tree holds.
  int CountDepartmentUsers(const CString& departmentId);

  // ---- room ids and member lists ----
  // One member: the own id; two: "a_b" in ordinal order; else "GROUP_" (or
  // "GROUP_ZEZO_" with groupKind) and 32 hexadecimal digits.
  CString MakeRoomId(const CStringArray& memberIds, bool groupKind);
  // Ids without their device suffix, no duplicates, sorted ordinally with their names;
  // the own id takes the own name record.
  void NormalizeMemberList(CStringArray& ids, CStringArray& names, CString& idText, CString& nameText);
  CString GetMyIdInMemberList(const CString& memberList);
  CString GetExistingRoomId(const CString& roomId, const CString& memberIds);
  CString GetRoomUserIds(const CString& roomId);
  // The names of the unread members, one a line, at most `maximum`; the rest as
  // "외 N 명" (or "N 명" when none is named).
  CString BuildUnreadNamesText(const CString& roomId, const CString& unreadList, int maximum);

 protected:
  CStoreReads() = default;

 private:
  CDBEmulator& Store();
  // The room's row of that column; false when the query fails.
  bool QueryRoomField(const CString& roomId, const CString& column, CStringTable& rows);
  int CountUnread(bool alarms);
  int ReadMessageReaders(const CString& noteId, CStringArray& ids, CStringArray& names, CStringArray& dates,
                         bool append);
};
