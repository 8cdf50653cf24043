#include "chat/rooms/room_row_texts.h"

#include <QVarLengthArray>
#include <vector>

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

// The number of pieces a comma list splits into (none for an empty text).
qsizetype CountListPieces(const CString& list) { return list.isEmpty() ? 0 : list.count(QLatin1Char(',')) + 1; }

// Pieces of the stored texts, not copies: a row's lists are read once and only the
// texts the row keeps are made.
using Pieces = QVarLengthArray<QStringView, 8>;

// The comma lists as the id-list helpers read them: empty pieces kept, none for an
// empty text, and an empty last piece only after a closing comma.
Pieces SplitMembers(QStringView list) {
  Pieces pieces;
  qsizetype from = 0;
  for (qsizetype at; (at = list.indexOf(QLatin1Char(','), from)) >= 0; from = at + 1)
    pieces.push_back(list.mid(from, at - from));
  const QStringView rest = list.mid(from);
  if (!rest.isEmpty() || (list.size() > 1 && list.endsWith(QLatin1Char(',')))) pieces.push_back(rest);
  return pieces;
}

QStringView StripWith(QStringView id, const CString& separator) {
  if (separator.isEmpty()) return id;
  const qsizetype at = separator.size() == 1 ? id.indexOf(separator.front()) : id.indexOf(separator);
  return at >= 1 ? id.left(at) : id;
}

// Whether the id without its suffix is me. The stripped id is a prefix of the id, so an
// id that does not start with me is told apart without looking for the separator.
bool IsMeStripped(QStringView id, QStringView me, const CString& separator) {
  return id.startsWith(me) && StripWith(id, separator) == me;
}

struct Members {
  Pieces ids;
  Pieces names;
};

// The lists as joining them with "," and splitting them again gives them back: a
// single empty piece is no piece.
Members Rejoined(Members members) {
  if (members.ids.size() == 1 && members.ids[0].isEmpty()) members.ids.clear();
  if (members.names.size() == 1 && members.names[0].isEmpty()) members.names.clear();
  return members;
}

OwnMemberIds OwnOf(const RoomTitleRules& rules) { return rules.own ? *rules.own : OwnMemberIds::Current(); }

// The rules' own ids without a copy when they carry them (every row of a rebuild).
const OwnMemberIds& OwnOf(const RoomTitleRules& rules, OwnMemberIds& fallback) {
  if (rules.own) return *rules.own;
  fallback = OwnMemberIds::Current();
  return fallback;
}

bool IsOwnId(QStringView id, const CStringArray& own) {
  for (const CString& mine : own)
    if (id == mine) return true;
  return false;
}

// Own entries out of both lists in one pass over them: the exact own ids first, then
// the signed-in id compared without its suffix, unless that would leave a room with
// oneself empty. A name list shorter than its id list gives empty names.
Members OtherMembersOf(QStringView userIds, QStringView userNames, const OwnMemberIds& self) {
  const Pieces ids = SplitMembers(userIds);
  const Pieces names = SplitMembers(userNames);
  const CStringArray& own = self.ownIds;
  Members kept;
  kept.ids.reserve(ids.size());
  kept.names.reserve(ids.size());
  for (qsizetype i = 0; i < ids.size(); ++i) {
    if (IsOwnId(ids[i], own)) continue;
    kept.ids.push_back(ids[i]);
    kept.names.push_back(i < names.size() ? names[i] : QStringView());
  }
  const CString& separator = self.separator;
  const QStringView me = StripWith(self.myId, separator);
  if (kept.ids.size() == 1 && IsMeStripped(kept.ids[0], me, separator)) return Rejoined(std::move(kept));
  Members others;
  for (qsizetype i = 0; i < kept.ids.size(); ++i) {
    if (IsMeStripped(kept.ids[i], me, separator)) continue;
    others.ids.push_back(kept.ids[i]);
    others.names.push_back(kept.names[i]);
  }
  return Rejoined(std::move(others));
}

CString JoinPieces(const Pieces& pieces, QChar separator) {
  CString joined;
  qsizetype length = pieces.size();
  for (const QStringView piece : pieces) length += piece.size();
  joined.reserve(length);
  for (qsizetype i = 0; i < pieces.size(); ++i) {
    if (i > 0) joined += separator;
    joined += pieces[i];
  }
  return joined;
}

// PresentMemberLabel appended to the title without copying the stored pieces first
// (only a member the user cache knows needs its name as a text of its own).
void AppendMemberLabel(CString& labels, QStringView id, QStringView storedName, const RoomTitleRules& rules) {
  if (rules.site11) {
    const qsizetype hash = storedName.indexOf(QLatin1Char('#'));
    labels += hash > 0 ? storedName.left(hash) : storedName;
    return;
  }
  const CString idText = id.toString();
  const DirectoryCache& directory = CDBEmulator::GetInstance().Directory();
  const User* user = directory.FindUser(idText);
  if (user == nullptr) {
    labels += storedName;
    if (rules.method == QLatin1String("NAME ID")) {
      labels += QLatin1Char('(');
      labels += id;
      labels += QLatin1Char(')');
    }
    return;
  }
  CString info;
  {
    auto read = directory.ReadLock();
    info = user->info;
  }
  labels += KnownMemberLabel(idText, storedName.toString(), info.split(QLatin1Char('#')), rules.method);
}

// The title from the stored lists and the members left once the own entries went.
CString TitleOf(const CString& roomName, const CString& userNames, bool paired, const Members& others,
                const RoomTitleRules& rules) {
  CString labels;
  const bool labelsWanted = rules.site11 || (rules.style & kTitleStyleNameOnly) == 0 || roomName.isEmpty();
  if (labelsWanted) {
    labels.reserve(userNames.size() + 2 * others.ids.size());
    if (others.ids.empty()) {
      labels = rules.site11 ? CutAtHash(userNames) : CString(userNames).replace(QLatin1Char('#'), QLatin1Char(' '));
    } else if (paired && others.ids.size() == others.names.size()) {
      for (qsizetype i = 0; i < others.ids.size(); ++i) {
        if (!labels.isEmpty()) labels += QStringLiteral(", ");
        AppendMemberLabel(labels, others.ids[i], others.names[i], rules);
      }
    }
  }
  if (roomName.isEmpty()) return labels;
  if (!(rules.site11 || (rules.style & kTitleStyleBracket) != 0)) return roomName + labels;
  return QLatin1Char('[') + roomName + QStringLiteral("] ") + labels;
}

// Lists that do not pair up give no labels at all.
bool ListsPair(const CString& userIds, const CString& userNames) {
  return CountListPieces(userIds) == CountListPieces(userNames);
}

}  // namespace

OwnMemberIds OwnMemberIds::Current() {
  OwnMemberIds self;
  GetMyOwnerIds(self.ownIds);
  self.myId = GetMyUserId();
  self.separator = GetConcurrentSeparator();
  return self;
}

CString CutAtHash(const CString& text) {
  const qsizetype hash = text.indexOf(QLatin1Char('#'));
  return hash > 0 ? text.left(hash) : text;
}

bool IsGroupRoomId(const CString& roomId) { return roomId.startsWith(QLatin1String("GROUP_")); }

CString PresentMemberLabel(const CString& id, const CString& storedName, const RoomTitleRules& rules) {
  if (rules.site11) return CutAtHash(storedName);
  // Only the information text is read: the record itself stays the cache's.
  const DirectoryCache& directory = CDBEmulator::GetInstance().Directory();
  const User* user = directory.FindUser(id);
  if (user == nullptr) return UnknownMemberLabel(id, storedName, rules.method);
  CString info;
  {
    auto read = directory.ReadLock();
    info = user->info;
  }
  return KnownMemberLabel(id, storedName, info.split(QLatin1Char('#')), rules.method);
}

CString BuildRoomTitle(const CString& roomName, const CString& userIds, const CString& userNames,
                       const RoomTitleRules& rules) {
  const Members others = OtherMembersOf(userIds, userNames, OwnOf(rules));
  return TitleOf(roomName, userNames, ListsPair(userIds, userNames), others, rules);
}

CString BuildInsertedRoomTitle(const CString& roomName, const CString& userIds, const CString& userNames,
                               int style) {
  const Members others = OtherMembersOf(userIds, userNames, OwnMemberIds::Current());
  QStringList labels;
  for (const QStringView name : others.names) labels << CutAtHash(name.toString());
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

CString CountText(qsizetype count) {
  static constexpr qsizetype kShared = 128;
  static const std::vector<CString> shared = [] {
    std::vector<CString> texts;
    texts.reserve(kShared);
    for (qsizetype n = 0; n < kShared; ++n) texts.push_back(QString::number(n));
    return texts;
  }();
  return count >= 0 && count < kShared ? shared[static_cast<size_t>(count)] : QString::number(count);
}

RoomRowCells MakeRoomRowCells(RoomRowValues room, const RoomTitleRules& rules) {
  RoomRowCells row;
  OwnMemberIds current;
  const Members others = OtherMembersOf(room.userIds, room.userNames, OwnOf(rules, current));
  // The picture's key: the other members joined by "&", all members when none is left.
  const CString otherIds = JoinPieces(others.ids, QLatin1Char('&'));
  row.cells[kRoomCellPictureKey] =
      otherIds.isEmpty() ? CString(room.userIds).replace(QLatin1Char(','), QLatin1Char('&')) : otherIds;
  const qsizetype memberCount = CountListPieces(room.userIds);
  const bool paired = memberCount == CountListPieces(room.userNames);
  row.cells[kRoomCellTitle] = TitleOf(room.roomName, room.userNames, paired, others, rules);
  row.cells[kRoomCellContent] = std::move(room.lastContent);
  row.cells[kRoomCellOtherCount] = CountText(std::max<qsizetype>(memberCount - 1, 0));
  row.cells[kRoomCellDate] = std::move(room.lastDate);
  row.cells[kRoomCellUnread] = room.unread.isEmpty() ? QStringLiteral("0") : std::move(room.unread);
  row.cells[kRoomCellId] = std::move(room.roomId);
  row.cells[kRoomCellMemberIds] = std::move(room.userIds);
  row.cells[kRoomCellMemberNames] = std::move(room.userNames);
  row.cells[kRoomCellPicturePath] = std::move(room.picturePath);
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
