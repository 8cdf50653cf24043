#include "chat/rooms/room_row_texts.h"

#include <QVarLengthArray>
#include <vector>

#include "common/id_list.h"
#include "common/json_helpers.h"
#include "common/session_state.h"
#include "storage/db_emulator.h"

namespace {

// How a known member's label is made (Client.ini [TALK] TALK_USER_PRESENTATION_METHOD),
// read once a title rather than once a member.
enum class Presentation { kName, kNameOnly, kNameId, kPartName, kPartNameOnly };

Presentation PresentationOf(const CString& method) {
  if (method == QLatin1String("PART NAME")) return Presentation::kPartName;
  if (method == QLatin1String("PART NAMEONLY")) return Presentation::kPartNameOnly;
  if (method == QLatin1String("NAME ID")) return Presentation::kNameId;
  if (method == QLatin1String("NAMEONLY")) return Presentation::kNameOnly;
  return Presentation::kName;
}

// Pieces of the stored texts, not copies: a row's lists are read once and only the
// texts the row keeps are made.
using Pieces = QVarLengthArray<QStringView, 8>;

// The "#" fields of a user's information, as splitting it keeping empty fields gives.
QVarLengthArray<QStringView, 4> InfoFields(QStringView info) {
  QVarLengthArray<QStringView, 4> fields;
  qsizetype from = 0;
  for (qsizetype at; (at = info.indexOf(QLatin1Char('#'), from)) >= 0; from = at + 1)
    fields.push_back(info.mid(from, at - from));
  fields.push_back(info.mid(from));
  return fields;
}

void AppendIdInBrackets(CString& out, QStringView id) {
  out += QLatin1Char('(');
  out += id;
  out += QLatin1Char(')');
}

// The label of a member the user cache knows, from the fields of its information.
void AppendKnownMemberLabel(CString& out, QStringView id, QStringView storedName, QStringView info,
                            Presentation method) {
  const auto parts = InfoFields(info);
  const qsizetype n = parts.size();
  const auto joined = [&out, &parts](std::initializer_list<int> order) {
    bool first = true;
    for (const int k : order) {
      if (!first) out += QLatin1Char(' ');
      out += parts[k];
      first = false;
    }
  };
  switch (method) {
    case Presentation::kPartName:
      if (n >= 3) joined({2, 0, 1});
      else out += storedName;
      return;
    case Presentation::kPartNameOnly:
      if (n >= 3) joined({2, 0});
      else out += storedName;
      return;
    case Presentation::kNameId:
      if (n >= 2) joined({0, 1});
      else out += storedName;
      AppendIdInBrackets(out, id);
      return;
    case Presentation::kNameOnly:
      out += n >= 2 ? parts[0] : storedName;
      return;
    case Presentation::kName:
      if (n >= 2) joined({0, 1});
      else out += storedName;
      return;
  }
}

// The label of one member appended: the stored name cut before "#" in SITE11; else the
// user cache's information by the method when the user is known there, the stored
// name otherwise. The id is looked up as it stands in the member list, not copied.
void AppendMemberLabel(CString& out, QStringView id, QStringView storedName, bool site11, Presentation method) {
  if (site11) {
    const qsizetype hash = storedName.indexOf(QLatin1Char('#'));
    out += hash > 0 ? storedName.left(hash) : storedName;
    return;
  }
  const CString key = QString::fromRawData(id.data(), id.size());
  const DirectoryCache& directory = CDBEmulator::GetInstance().Directory();
  const User* user = directory.FindUser(key);
  if (user == nullptr) {
    out += storedName;
    if (method == Presentation::kNameId) AppendIdInBrackets(out, id);
    return;
  }
  // Only the information text is read: the record itself stays the cache's.
  CString info;
  {
    auto read = directory.ReadLock();
    info = user->info;
  }
  AppendKnownMemberLabel(out, id, storedName, info, method);
}

// A comma list as the id-list helpers read it: empty pieces kept, none for an empty
// text, and an empty last piece only after a closing comma.
struct SplitList {
  Pieces pieces;
  qsizetype listed = 0;  // the pieces a plain split gives: the commas and one more, none when empty
};

SplitList SplitMembers(QStringView list) {
  SplitList split;
  // Member lists are short: a plain walk beats a search call per comma.
  const char16_t* text = list.utf16();
  qsizetype from = 0;
  for (qsizetype at = 0; at < list.size(); ++at) {
    if (text[at] != u',') continue;
    split.pieces.push_back(list.mid(from, at - from));
    from = at + 1;
  }
  split.listed = list.isEmpty() ? 0 : split.pieces.size() + 1;
  const QStringView rest = list.mid(from);
  if (!rest.isEmpty() || (list.size() > 1 && list.endsWith(QLatin1Char(',')))) split.pieces.push_back(rest);
  return split;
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
  // Whether the lists as stored have as many pieces each (lists that do not pair up
  // give no labels at all), and how many members the id list names.
  bool paired = false;
  qsizetype listedIds = 0;
};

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

// Own entries out of both lists: the exact own ids first, then the signed-in id
// compared without its suffix, unless that would leave a room with oneself empty. A
// name list shorter than its id list gives empty names. The lists come back as
// joining them with "," and splitting them again gives them: a single empty piece is
// no piece.
Members OtherMembersOf(QStringView userIds, QStringView userNames, const OwnMemberIds& self) {
  const SplitList ids = SplitMembers(userIds);
  const SplitList names = SplitMembers(userNames);
  const CStringArray& own = self.ownIds;
  Members kept;
  kept.paired = ids.listed == names.listed;
  kept.listedIds = ids.listed;
  const CString& separator = self.separator;
  const QStringView me = StripWith(self.myId, separator);
  // Which kept entries are the signed-in id with a suffix: they go too, unless such
  // an entry is all that is left.
  QVarLengthArray<bool, 8> mine;
  qsizetype mineCount = 0;
  for (qsizetype i = 0; i < ids.pieces.size(); ++i) {
    const QStringView id = ids.pieces[i];
    if (IsOwnId(id, own)) continue;
    kept.ids.push_back(id);
    kept.names.push_back(i < names.pieces.size() ? names.pieces[i] : QStringView());
    const bool isMe = IsMeStripped(id, me, separator);
    mine.push_back(isMe);
    mineCount += isMe ? 1 : 0;
  }
  if (mineCount > 0 && !(kept.ids.size() == 1 && mineCount == 1)) {
    qsizetype to = 0;
    for (qsizetype i = 0; i < kept.ids.size(); ++i) {
      if (mine[i]) continue;
      kept.ids[to] = kept.ids[i];
      kept.names[to] = kept.names[i];
      ++to;
    }
    kept.ids.resize(to);
    kept.names.resize(to);
  }
  if (kept.ids.size() == 1 && kept.ids[0].isEmpty()) kept.ids.clear();
  if (kept.names.size() == 1 && kept.names[0].isEmpty()) kept.names.clear();
  return kept;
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

// The title from the stored lists and the members left once the own entries went:
// the room name (in brackets, or alone) and the labels made in one text.
CString TitleOf(const CString& roomName, const CString& userNames, const Members& others,
                const RoomTitleRules& rules) {
  const bool labelsWanted = rules.site11 || (rules.style & kTitleStyleNameOnly) == 0 || roomName.isEmpty();
  const bool bracket = rules.site11 || (rules.style & kTitleStyleBracket) != 0;
  if (labelsWanted && others.ids.empty()) {
    const CString labels =
        rules.site11 ? CutAtHash(userNames) : CString(userNames).replace(QLatin1Char('#'), QLatin1Char(' '));
    if (roomName.isEmpty()) return labels;
    if (!bracket) return roomName + labels;
    return QLatin1Char('[') + roomName + QStringLiteral("] ") + labels;
  }
  const bool withLabels = labelsWanted && others.paired && others.ids.size() == others.names.size();
  CString title;
  const qsizetype prefix = roomName.isEmpty() ? 0 : roomName.size() + (bracket ? 3 : 0);
  title.reserve(prefix + (withLabels ? userNames.size() + 2 * others.ids.size() : 0));
  if (!roomName.isEmpty()) {
    if (bracket) title += QLatin1Char('[');
    title += roomName;
    if (bracket) title += QLatin1String("] ");
  }
  if (!withLabels) return title;
  const Presentation method = rules.site11 ? Presentation::kName : PresentationOf(rules.method);
  for (qsizetype i = 0; i < others.ids.size(); ++i) {
    // No separator before the first label that is not empty.
    if (title.size() > prefix) title += QLatin1String(", ");
    AppendMemberLabel(title, others.ids[i], others.names[i], rules.site11, method);
  }
  return title;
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
  CString label;
  AppendMemberLabel(label, id, storedName, rules.site11, PresentationOf(rules.method));
  return label;
}

CString BuildRoomTitle(const CString& roomName, const CString& userIds, const CString& userNames,
                       const RoomTitleRules& rules) {
  const Members others = OtherMembersOf(userIds, userNames, OwnOf(rules));
  return TitleOf(roomName, userNames, others, rules);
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
  const qsizetype memberCount = others.listedIds;
  row.cells[kRoomCellTitle] = TitleOf(room.roomName, room.userNames, others, rules);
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
