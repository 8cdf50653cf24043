#include "common/id_list.h"

#include <atomic>
#include <mutex>

#include "common/session_state.h"
#include "common/text_convert.h"

const QString kFixedIdMarker = QStringLiteral("@^^@");

namespace {

struct SeparatorState {
  std::mutex mutex;
  CString separator = QStringLiteral("@^^@");
};

SeparatorState& Separator() {
  static SeparatorState state;
  return state;
}

std::atomic<bool> g_appendMarkCheck{false};
std::atomic<bool> g_largeGroupRooms{false};

CStringArray SplitAt(const CString& text, const CString& separator) {
  CStringArray pieces;
  SplitString(text, pieces, separator);
  return pieces;
}

CStringArray SplitCommas(const CString& text) { return SplitAt(text, QStringLiteral(",")); }

// The text before `marker` when it stands at position 1 or later.
CString CutBefore(const CString& text, const CString& marker) {
  if (marker.isEmpty()) return text;
  const qsizetype at = text.indexOf(marker);
  return at >= 1 ? text.left(at) : text;
}

CString CutBefore(const CString& text, QChar marker) {
  const qsizetype at = text.indexOf(marker);
  return at >= 1 ? text.left(at) : text;
}

CStringArray OwnIds() {
  CStringArray ids;
  GetMyOwnerIds(ids);
  return ids;
}

CString MyStrippedId() { return StripIdSuffix(GetMyUserId()); }

CString NameAt(const CStringArray& names, qsizetype i) { return i < names.size() ? names[i] : CString(); }

// The items that `keep` accepts, in their order.
template <typename Keep>
CStringArray KeptItems(const CStringArray& items, Keep keep) {
  CStringArray kept;
  for (const CString& item : items) {
    if (keep(item)) kept << item;
  }
  return kept;
}

// A name list shorter than its id list gives empty names for the ids past its end,
// so that the two lists stay parallel.
struct PairedCounts {
  qsizetype before = 0;
  qsizetype kept = 0;
};

template <typename Keep>
PairedCounts KeepPairedEntries(CString& idList, CString& nameList, Keep keep) {
  const CStringArray ids = SplitCommas(idList);
  const CStringArray names = SplitCommas(nameList);
  CStringArray keptIds, keptNames;
  for (qsizetype i = 0; i < ids.size(); ++i) {
    if (!keep(ids[i])) continue;
    keptIds << ids[i];
    keptNames << NameAt(names, i);
  }
  idList = keptIds.join(QLatin1Char(','));
  nameList = keptNames.join(QLatin1Char(','));
  return {ids.size(), keptIds.size()};
}

}  // namespace

void SetConcurrentSeparator(const CString& separator) {
  SeparatorState& state = Separator();
  std::lock_guard lock(state.mutex);
  state.separator = separator;
}

CString GetConcurrentSeparator() {
  SeparatorState& state = Separator();
  std::lock_guard lock(state.mutex);
  return state.separator;
}

void SetAppendMarkCheck(bool on) { g_appendMarkCheck.store(on); }
void SetLargeGroupRooms(bool on) { g_largeGroupRooms.store(on); }

bool IsLargeGroupRoomId(const CString& roomId) {
  return g_largeGroupRooms.load() && roomId.contains(QLatin1String("GROUP_")) && roomId.endsWith(QLatin1String("_l"));
}

CString StripIdSuffix(const CString& id) { return CutBefore(id, GetConcurrentSeparator()); }

bool IsSameUserId(const CString& a, const CString& b) {
  const CString other = b.isEmpty() ? GetMyUserId() : b;
  return StripIdSuffix(a) == StripIdSuffix(other);
}

CString FindIdInList(const CString& commaList, const CString& id) {
  const CString wanted = StripIdSuffix(id);
  for (const CString& item : SplitCommas(commaList)) {
    if (StripIdSuffix(item) == wanted) return item;
  }
  return wanted;
}

void RemoveMyIdFromArray(CStringArray& ids) {
  const CString me = MyStrippedId();
  for (qsizetype i = 0; i < ids.size(); ++i) {
    if (StripIdSuffix(ids[i]) == me) {
      ids.removeAt(i);
      return;
    }
  }
}

CString RemoveOwnIdFromList(const CString& commaList) {
  const CString me = MyStrippedId();
  return KeptItems(SplitCommas(commaList), [&me](const CString& item) { return StripIdSuffix(item) != me; })
      .join(QLatin1Char(','));
}

int RemoveOwnIdsFromList(CString& commaList) {
  const CStringArray own = OwnIds();
  const CStringArray items = SplitCommas(commaList);
  commaList = KeptItems(items, [&own](const CString& item) { return !own.contains(item); }).join(QLatin1Char(','));
  return static_cast<int>(items.size());
}

int RemoveOwnIdsFromPairedLists(CString& idList, CString& nameList) {
  const CStringArray own = OwnIds();
  const PairedCounts counts =
      KeepPairedEntries(idList, nameList, [&own](const CString& entry) { return !own.contains(entry); });
  return static_cast<int>(counts.before);
}

int RemoveIdFromPairedLists(CString& idList, CString& nameList, const CString& id) {
  const CString removed = StripIdSuffix(id);
  const PairedCounts counts =
      KeepPairedEntries(idList, nameList, [&removed](const CString& entry) { return StripIdSuffix(entry) != removed; });
  return static_cast<int>(counts.kept);
}

CString RemoveEntryFromList(const CString& commaList, const CString& entry) {
  return KeptItems(SplitCommas(commaList), [&entry](const CString& item) { return item != entry; })
      .join(QLatin1Char(','));
}

CString JoinOtherIds(const CString& commaList) {
  const CString me = GetMyUserId();
  return KeptItems(SplitCommas(commaList), [&me](const CString& item) { return item != me; }).join(QLatin1Char('&'));
}

int FilterOwnAndGroupEntries(CString& slashList) {
  const CStringArray entries = SplitAt(slashList, QStringLiteral("/"));
  slashList.clear();
  const CString me = MyStrippedId();
  CStringArray kept;
  for (const CString& entry : entries) {
    const qsizetype backslash = entry.indexOf(QLatin1Char('\\'));
    if (backslash < 0) continue;
    const CString id = StripIdSuffix(entry.left(backslash));
    if (id == me || id.contains(QLatin1String("{GROUP"))) kept << entry;
  }
  slashList = kept.join(QLatin1Char('/'));
  return static_cast<int>(kept.size());
}

bool ListContainsEntry(const CString& list, const CString& key, QChar listSeparator, QChar innerSeparator) {
  const CString wanted = CutBefore(key, kFixedIdMarker);
  CStringArray items;
  SplitByChar(list, items, listSeparator);
  for (const CString& item : items) {
    if (CutBefore(CutBefore(item, innerSeparator), kFixedIdMarker) == wanted) return true;
  }
  return false;
}

CString ShortenNameList(const CString& list, QChar listSeparator, QChar innerSeparator, bool keepWhole) {
  CStringArray items;
  SplitByChar(list, items, listSeparator);
  if (items.isEmpty()) return {};
  const CString& first = items.front();
  const qsizetype inner = first.indexOf(innerSeparator);
  CString name = inner >= 0 ? first.mid(inner + 1) : first;
  if (!keepWhole) {
    qsizetype cut = name.indexOf(QLatin1Char('#'));
    if (cut < 0) cut = name.indexOf(QLatin1Char(' '));
    if (cut >= 0) name = name.left(cut);
  }
  if (items.size() == 1) return name;
  return name + QString::fromUtf8(" 외 %1명").arg(items.size() - 1);
}

bool IsShortGroupRoomId(const CString& roomId) {
  if (IsLargeGroupRoomId(roomId)) return false;
  if (!roomId.startsWith(QLatin1String("GROUP_"))) return false;
  return roomId.size() - 6 <= 22;
}

bool CheckAppendMark(const CString& userRecord) {
  if (!g_appendMarkCheck.load()) return false;
  if (!userRecord.contains(QLatin1Char('#'))) return true;
  CStringArray fields;
  SplitByChar(userRecord, fields, QLatin1Char('#'));
  if (fields.size() < 12 || fields[11] != QLatin1String("APPEND")) return false;
  const CString me = GetMyUserId();
  return StripIdSuffix(me) == me;
}

CString CountBracketItemsToList(const CString& bracketList) {
  CString text = bracketList;
  text.replace(QLatin1String("]["), QLatin1String(","));
  if (text.startsWith(QLatin1Char('['))) text.remove(0, 1);
  if (text.endsWith(QLatin1Char(']'))) text.chop(1);
  return text;
}

int CountBracketItems(const CString& bracketList) {
  return static_cast<int>(SplitCommas(CountBracketItemsToList(bracketList)).size());
}

CString ReplaceSeparator(const CString& text, const CString& oldSeparator, const CString& newSeparator, int count) {
  const CStringArray pieces = SplitAt(text, oldSeparator);
  CString result;
  for (qsizetype i = 0; i < pieces.size(); ++i) {
    if (i > 0) result += (count < 0 || i <= count) ? newSeparator : oldSeparator;
    result += pieces[i];
  }
  return result;
}

void SplitPairsAtMarker(const CString& list, CString& left, CString& right, const CString& listSeparator,
                        QChar marker, const CString& joinSeparator, bool leftFirst) {
  for (const CString& item : SplitAt(list, listSeparator)) {
    const qsizetype at = item.indexOf(marker);
    if (at < 0) continue;
    if (!left.isEmpty()) {
      left += joinSeparator;
      right += joinSeparator;
    }
    const CString before = item.left(at);
    const CString after = item.mid(at + 1);
    left += leftFirst ? before : after;
    right += leftFirst ? after : before;
  }
}

int SortPairedLists(CString& keyList, CString& valueList) {
  const CStringArray keys = SplitCommas(keyList);
  const CStringArray values = SplitCommas(valueList);
  CStringArray sortedKeys, sortedValues;
  for (qsizetype i = 0; i < keys.size(); ++i) {
    qsizetype at = 0;
    while (at < sortedKeys.size() && QString::compare(sortedKeys[at], keys[i]) <= 0) ++at;
    sortedKeys.insert(at, keys[i]);
    sortedValues.insert(at, NameAt(values, i));
  }
  keyList = sortedKeys.join(QLatin1Char(','));
  valueList = sortedValues.join(QLatin1Char(','));
  return 1;
}

int SplitTabRecord(const CString& text, CString& first, CStringArray& rest) {
  CString field;
  bool firstTab = true;
  for (const QChar ch : text) {
    if (ch != QLatin1Char('\t')) {
      field += ch;
      continue;
    }
    if (firstTab) {
      first = field;
      firstTab = false;
    } else {
      rest << field;
    }
    field.clear();
  }
  rest << field;
  return static_cast<int>(rest.size());
}

CString AppendQueryParameters(const CString& address, const CStringArray& keys, const CStringArray& values) {
  if (keys.size() != values.size()) return address;
  CStringArray pairs;
  for (qsizetype i = 0; i < keys.size(); ++i) pairs << keys[i] + QLatin1Char('=') + values[i];
  return address + QLatin1Char('?') + pairs.join(QLatin1Char('&'));
}

CString SqlStringLiteral(const CString& value) {
  CString text = value;
  text.remove(QChar(u'\0'));
  text.replace(QLatin1String("'"), QLatin1String("''"));
  return QLatin1Char('\'') + text + QLatin1Char('\'');
}

CString BuildSqlOrList(const CStringArray& values, const CString& columnPrefix, const CString& column) {
  if (values.isEmpty()) return QStringLiteral(" (1=0) ");
  CStringArray items;
  for (const CString& value : values) items << columnPrefix + column + QLatin1Char('=') + SqlStringLiteral(value);
  return QStringLiteral(" (") + items.join(QLatin1String(" OR ")) + QStringLiteral(") ");
}

CStringArray OwnerConditionIds() {
  CStringArray ids = OwnIds();
  if (ids.isEmpty() && !GetOwnerId().isEmpty()) ids.append(GetOwnerId());
  return ids;
}

CString BuildOwnerCondition(const CString& columnPrefix, const CString& column) {
  return BuildSqlOrList(OwnerConditionIds(), columnPrefix, column);
}
