#include "chat/rooms/room_row_texts.h"

#include "common/id_list.h"
#include "common/json_helpers.h"
#include "common/session_state.h"
#include "storage/db_emulator.h"

namespace {

// The stored name of a member that the user cache does not know, by the method.
CString UnknownMemberLabel(const CString& id, const CString& storedName, const CString& method) {
  if (method == QLatin1String("NAME ID")) return storedName + "(" + id + ")";
  return storedName;
}

CString KnownMemberLabel(const CString& id, const CString& storedName, const QStringList& parts,
                         const CString& method) {
  const qsizetype n = parts.size();
  if (method == QLatin1String("PART NAME")) return n >= 3 ? parts[2] + " " + parts[0] + " " + parts[1] : storedName;
  if (method == QLatin1String("PART NAMEONLY")) return n >= 3 ? parts[2] + " " + parts[0] : storedName;
  if (method == QLatin1String("NAME ID"))
    return n >= 2 ? parts[0] + " " + parts[1] + "(" + id + ")" : storedName + "(" + id + ")";
  if (method == QLatin1String("NAMEONLY")) return n >= 2 ? parts[0] : storedName;
  return n >= 2 ? parts[0] + " " + parts[1] : storedName;
}

QStringList SplitList(const CString& list) {
  return list.isEmpty() ? QStringList() : list.split(QLatin1Char(','));
}

// Own entries out of both lists: the exact own ids first, then the signed-in id
// compared without its suffix, unless that would leave a room with oneself empty.
void RemoveOwnEntries(CString& ids, CString& names) {
  RemoveOwnIdsFromPairedLists(ids, names);
  if (!IsSameUserId(ids, GetMyUserId())) RemoveIdFromPairedLists(ids, names, GetMyUserId());
}

}  // namespace

CString CutAtHash(const CString& text) {
  const qsizetype hash = text.indexOf(QLatin1Char('#'));
  return hash > 0 ? text.left(hash) : text;
}

bool IsGroupRoomId(const CString& roomId) { return roomId.startsWith(QLatin1String("GROUP_")); }

CString PresentMemberLabel(const CString& id, const CString& storedName, const RoomTitleRules& rules) {
  if (rules.site11) return CutAtHash(storedName);
  const std::optional<User> user = CDBEmulator::GetInstance().Directory().CopyUser(id);
  if (!user) return UnknownMemberLabel(id, storedName, rules.method);
  return KnownMemberLabel(id, storedName, user->info.split(QLatin1Char('#')), rules.method);
}

CString BuildRoomTitle(const CString& roomName, const CString& userIds, const CString& userNames,
                       const RoomTitleRules& rules) {
  // Lists that do not pair up give no labels at all.
  const bool paired = SplitList(userIds).size() == SplitList(userNames).size();
  CString ids = userIds;
  CString names = userNames;
  RemoveOwnEntries(ids, names);
  const QStringList idList = SplitList(ids);
  const QStringList nameList = SplitList(names);
  CString labels;
  const bool labelsWanted = rules.site11 || (rules.style & kTitleStyleNameOnly) == 0 || roomName.isEmpty();
  if (labelsWanted) {
    if (idList.isEmpty()) {
      labels = rules.site11 ? CutAtHash(userNames) : CString(userNames).replace(QLatin1Char('#'), QLatin1Char(' '));
    } else if (paired && idList.size() == nameList.size()) {
      for (qsizetype i = 0; i < idList.size(); ++i) {
        if (!labels.isEmpty()) labels += ", ";
        labels += PresentMemberLabel(idList[i], nameList[i], rules);
      }
    }
  }
  CString name = roomName;
  if ((rules.site11 || (rules.style & kTitleStyleBracket) != 0) && !name.isEmpty()) name = "[" + name + "] ";
  return name + labels;
}

CString BuildInsertedRoomTitle(const CString& roomName, const CString& userIds, const CString& userNames,
                               int style) {
  CString ids = userIds;
  CString names = userNames;
  RemoveOwnEntries(ids, names);
  QStringList labels;
  for (const QString& name : SplitList(names)) labels << CutAtHash(name);
  const CString joined = labels.isEmpty() ? CutAtHash(userNames) : labels.join(QStringLiteral(", "));
  if ((style & kTitleStyleBracket) != 0 && !roomName.isEmpty()) return "[" + roomName + "] " + joined;
  if ((style & kTitleStyleNameOnly) != 0 && !roomName.isEmpty()) return roomName;
  return roomName + joined;
}

CString OtherMemberNames(const CString& userIds, const CString& userNames) {
  CString ids = userIds;
  CString names = userNames;
  RemoveOwnIdsFromPairedLists(ids, names);
  return names;
}

RoomRowCells MakeRoomRowCells(const RoomRowValues& room, const RoomTitleRules& rules) {
  RoomRowCells row;
  CString others = room.userIds;
  CString otherNames = room.userNames;
  RemoveOwnEntries(others, otherNames);
  const CString keyIds = others.isEmpty() ? room.userIds : others;
  row.cells[kRoomCellPictureKey] = CString(keyIds).replace(QLatin1Char(','), QLatin1Char('&'));
  row.cells[kRoomCellTitle] = BuildRoomTitle(room.roomName, room.userIds, room.userNames, rules);
  row.cells[kRoomCellContent] = room.lastContent;
  row.cells[kRoomCellOtherCount] = QString::number(std::max<qsizetype>(SplitList(room.userIds).size() - 1, 0));
  row.cells[kRoomCellDate] = room.lastDate;
  row.cells[kRoomCellUnread] = room.unread.isEmpty() ? QStringLiteral("0") : room.unread;
  row.cells[kRoomCellId] = room.roomId;
  row.cells[kRoomCellMemberIds] = room.userIds;
  row.cells[kRoomCellMemberNames] = room.userNames;
  row.cells[kRoomCellPicturePath] = room.picturePath;
  row.cells[kRoomCellDeleted] = room.deleted == QLatin1String("Y") ? QStringLiteral("Y") : QStringLiteral("N");
  row.notify = room.notify == QLatin1String("Y") ? QStringLiteral("Y") : QStringLiteral("N");
  return row;
}

RoomRowValues RoomValuesFromRecord(const CStringArray& record) {
  RoomRowValues v;
  auto cell = [&record](int i) { return i < record.size() ? record[i] : CString(); };
  v.roomId = cell(kRecordRoomId);
  v.roomName = cell(kRecordName);
  v.picturePath = cell(kRecordPicturePath);
  v.userIds = cell(kRecordUserIds);
  v.userNames = cell(kRecordUserNames);
  v.lastContent = cell(kRecordLastContent);
  v.lastDate = cell(kRecordLastDate);
  v.unread = cell(kRecordUnread);
  v.deleted = cell(kRecordDeleted);
  v.notify = cell(kRecordNotify);
  return v;
}

CString CleanRoomContent(const CString& content, bool cutJoinedLink) {
  CString text = content;
  if (text.startsWith(QLatin1String("<FONT ")) && text.contains(QLatin1Char('>')))
    text = text.mid(text.indexOf(QLatin1Char('>')) + 1);
  static const QString kReplyEnd = QStringLiteral("!#%>");
  if (text.startsWith(QLatin1String("<REPLY ")) && text.contains(kReplyEnd))
    text = text.mid(text.indexOf(kReplyEnd) + kReplyEnd.size());
  if (!text.contains(QLatin1String("ATTACH://"))) return text;
  const bool longPrefix = text.startsWith(QLatin1String("C_ATTACH://")) || text.startsWith(QLatin1String("P_ATTACH://"));
  CString link = text.mid(longPrefix ? 11 : 9);
  if (cutJoinedLink && link.contains(QLatin1String("||"))) link = link.left(link.indexOf(QLatin1String("||")));
  if (IsJsonText(link)) return GetJsonString(link, QStringLiteral("filename"));
  CString name = link.mid(link.lastIndexOf(QLatin1Char('/')) + 1);
  const CString host = link.left(link.indexOf(QLatin1Char('/')));
  name = name.mid(name.lastIndexOf(QLatin1Char('\\')) + 1);
  return host.contains(QLatin1Char(':')) ? QStringLiteral("사진") : name;
}
