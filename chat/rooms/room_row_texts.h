#pragma once
// The texts of a room row, worked out from a room's stored values alone: the title
// (room name and member labels by the presentation method and the title style), the
// picture key and member count, and the last content as the row shows it. No window
// and no lock: the tab's worker and the list's painting both call these.
#include <optional>

#include "platform/win_types.h"

// Bits of the room-title style (the site profile's roomNameMode).
inline constexpr int kTitleStyleBracket = 1;   // "[name] " before the member labels
inline constexpr int kTitleStyleNameOnly = 2;  // a named room shows its name alone

// The eleven cells of a room row, in column order, and the notify flag beside them.
enum RoomColumn {
  kRoomCellPictureKey = 0,
  kRoomCellTitle = 1,
  kRoomCellContent = 2,
  kRoomCellOtherCount = 3,
  kRoomCellDate = 4,
  kRoomCellUnread = 5,
  kRoomCellId = 6,
  kRoomCellMemberIds = 7,
  kRoomCellMemberNames = 8,
  kRoomCellPicturePath = 9,
  kRoomCellDeleted = 10,
  kRoomCellCount = 11
};

// The columns of CDBEmulator::GetChatRoomRow and GetChatRoomRecord.
enum RoomRecordColumn {
  kRecordRoomId = 0,
  kRecordName = 1,
  kRecordPicturePath = 2,
  kRecordUserIds = 3,
  kRecordUserNames = 4,
  kRecordLastContent = 5,
  kRecordLastDate = 6,
  kRecordUnread = 7,
  kRecordDeleted = 8,
  kRecordNotify = 9
};

struct RoomRowValues {
  CString roomId;
  CString roomName;
  CString picturePath;
  CString userIds;
  CString userNames;
  CString lastContent;
  CString lastDate;  // server time key, as stored
  CString unread;
  CString deleted;   // "Y" when the user has left
  CString notify;
};

struct RoomRowCells {
  CString cells[kRoomCellCount];
  CString notify;  // "Y" or "N"
};

// Who oneself is in a member list: the own ids, the signed-in id and the separator of
// id suffixes, read once for the many rows of a build.
struct OwnMemberIds {
  CStringArray ownIds;
  CString myId;
  CString separator;
  static OwnMemberIds Current();
};

// How member labels are made.
struct RoomTitleRules {
  RoomTitleRules() = default;
  RoomTitleRules(int titleStyle, bool site11Style, const CString& presentation)
      : style(titleStyle), site11(site11Style), method(presentation) {}
  int style = kTitleStyleBracket;
  bool site11 = false;
  CString method = QStringLiteral("NAME");  // Client.ini [TALK] TALK_USER_PRESENTATION_METHOD
  std::optional<OwnMemberIds> own;          // read for each row when not given
};

// The label of one member by the presentation method: the user cache's display
// field when the user is known there, else the stored name.
CString PresentMemberLabel(const CString& id, const CString& storedName, const RoomTitleRules& rules);
// The title of a room: own entries removed, labels joined by ", ", the name in
// brackets or alone as the style says.
CString BuildRoomTitle(const CString& roomName, const CString& userIds, const CString& userNames,
                       const RoomTitleRules& rules);
// The title a row inserted on its own gets: the other members' names cut before
// "#", the name in brackets (style bit 1) or alone (bit 2) as the style says.
CString BuildInsertedRoomTitle(const CString& roomName, const CString& userIds, const CString& userNames, int style);
// The member names without those of the user's own ids (what the participant search reads).
CString OtherMemberNames(const CString& userIds, const CString& userNames);
// The cells of a row; the date stays the server's time key (the list converts it).
// A count as decimal text; the small ones every row shows are made once and shared.
CString CountText(qsizetype count);
// The values are taken over (a caller that keeps them passes a copy).
RoomRowCells MakeRoomRowCells(RoomRowValues room, const RoomTitleRules& rules);
// A row of GetChatRoomRow's columns as values.
RoomRowValues RoomValuesFromRecord(const CStringArray& record);

// The last content as a row shows it: the font tag and the reply header dropped, an
// attachment link shown as its file name or "사진". With cutJoinedLink a link is cut
// before "||" first.
CString CleanRoomContent(const CString& content, bool cutJoinedLink = false);
// The text before the first "#" (the whole text when "#" is missing or first).
CString CutAtHash(const CString& text);
// True for a one-to-one, own or group room id beginning "GROUP_".
bool IsGroupRoomId(const CString& roomId);
