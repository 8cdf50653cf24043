/*
 * Builds the rows of the hot-key settings from one static table and edits the key list of a single
 * row. BuildHotKeyRows filters the table by tab flags and telephony, then takes the keys from
 * HotKey.ini or from the table. The edits split row.keys, change the pieces, join them again and
 * keep the selected index in step. They change only the row they are given: the caller stores the
 * result, in the form StoredHotKeys returns.
 */
#include "settings/hot_key_rows.h"

#include "common/settings_reader.h"
#include "common/text_convert.h"
#include "common/text_resources.h"

namespace {

const CString kSeparator = QStringLiteral(" | ");

void KeepSelectedInRange(HotKeyRow& row, int count) {
  // After one removal an index that was in range is at most one past the end, so one step back is
  // enough. With two keys left, 2 becomes 1; with none left, 0 becomes -1 and then 0 again.
  if (row.selected >= count) row.selected -= 1;
  if (row.selected < 0) row.selected = 0;
}

CString SectionHeading(const char* section, int tabFlags) {
  CResourceMgr& texts = GETSINGLE(CResourceMgr);
  const QLatin1String name(section);
  if (name == QLatin1String("TREE")) {
    const bool mine = (tabFlags & kHotKeyTabMyList) != 0, chart = (tabFlags & kHotKeyTabChart) != 0;
    // With neither flag the last heading would be chosen, but SectionShown keeps the section out
    // of the list in that case.
    return mine && chart ? QStringLiteral(u"내목록/조직도") : mine ? QStringLiteral(u"내목록") : QStringLiteral(u"조직도");
  }
  if (name == QLatin1String("TALK_LIST")) return QStringLiteral(u"대화목록");
  if (name == QLatin1String("TALK")) return QStringLiteral(u"대화창");
  if (name == QLatin1String("MESSAGE_LIST")) return QStringLiteral(u"쪽지목록");
  if (name == QLatin1String("MESSAGE")) return QStringLiteral(u"쪽지창");
  if (name == QLatin1String("CONFERENCE_LIST")) return texts.GetString("ST_CONFERENCE_LIST", QStringLiteral(u"회의실 목록"));
  // SEARCH, the one section of the table not tested above, ends here. A new section without its
  // own test would get this heading too.
  return texts.GetString("ST_SELECT_TALKUSER_SEARCH", QStringLiteral(u"검색"));
}

bool SectionShown(const char* section, int tabFlags) {
  const QLatin1String name(section);
  if (name == QLatin1String("TREE")) return (tabFlags & (kHotKeyTabMyList | kHotKeyTabChart)) != 0;
  if (name == QLatin1String("TALK_LIST") || name == QLatin1String("TALK")) return (tabFlags & kHotKeyTabChat) != 0;
  if (name == QLatin1String("MESSAGE_LIST") || name == QLatin1String("MESSAGE")) return (tabFlags & kHotKeyTabNotes) != 0;
  if (name == QLatin1String("CONFERENCE_LIST")) return (tabFlags & kHotKeyTabConference) != 0;
  // SEARCH depends on no tab and is listed whatever the flags are.
  return true;
}

}  // namespace

const std::vector<HotKeyActionDefault>& HotKeyActionDefaults() {
  // The entries of a section must stay next to each other: BuildHotKeyRows adds a heading whenever
  // the section changes, so a scattered section would get several.
  static const std::vector<HotKeyActionDefault> table = {
      {"TREE", "Talk", nullptr, u"대화하기", "C | T", false},
      {"TREE", "Message", nullptr, u"쪽지쓰기", "M", false},
      {"TREE", "RClick", nullptr, u"우클릭", "F10", false},
      {"TREE", "DblClick", nullptr, u"더블클릭", "Enter", false},
      {"TREE", "Select", nullptr, u"선택", "Space", false},
      {"TREE", "RemoveSelected", nullptr, u"전체선택해제", "F8", false},
      {"TREE", "ClickToCall", "ST_CALL_PHONE_HOT_KEY", u"전화걸기/통화전달", "Ctrl + C", true},
      {"TREE", "AddTopGroup", "ST_BUDDY_ADD_TOP_GROUP", u"최상위 그룹 추가", "Ctrl + G", false},
      {"TREE", "DeleteGroup", "ST_BUDDY_DELETE_GROUP", u"그룹 삭제", "Ctrl + D", false},
      {"TREE", "AddGroup", "ST_BUDDY_ADD_SUB_GROUP", u"하위 그룹 추가", "Ctrl + S", false},
      {"TREE", "AddUser", "ST_ADD_BUDDYLIST", u"내목록 추가", "Ctrl + A", false},
      {"TREE", "ModGroup", "ST_BUDDY_MOD_GROUP_NAME", u"그룹명 변경", "F2", false},
      {"TALK_LIST", "Open", nullptr, u"열기", "Enter | C | T", false},
      {"TALK_LIST", "Delete", nullptr, u"삭제", "Delete", false},
      {"TALK_LIST", "WriteMsg", nullptr, u"쪽지쓰기", "M", false},
      {"TALK", "Search", nullptr, u"검색", "Ctrl + F", false},
      {"TALK", "TopMenu", nullptr, u"상단 메뉴 열기", "Alt + F10", false},
      {"TALK", "Send", nullptr, u"전송", "Enter", false},
      {"TALK", "Newline", nullptr, u"입력창 줄바꿈", "Ctrl + Enter", false},
      {"MESSAGE_LIST", "Open", nullptr, u"열기", "Enter", false},
      {"MESSAGE_LIST", "Delete", nullptr, u"삭제", "Delete", false},
      {"MESSAGE", "Send", nullptr, u"전송", "Alt + S", false},
      {"MESSAGE", "Reply", "ST_BUTTON_REPLY", u"답장", "Alt + R", false},
      {"MESSAGE", "ReplyAll", "ST_BUTTON_REPLY_ALL", u"전체회신", "Alt + A", false},
      {"MESSAGE", "Transfer", "ST_DELIVERY", u"전달", "Alt + F", false},
      {"MESSAGE", "Delete", "ST_DELETE", u"삭제", "Alt + D", false},
      {"MESSAGE", "Print", nullptr, u"인쇄", "Ctrl + P", false},
      {"CONFERENCE_LIST", "Open", nullptr, u"열기", "Enter", false},
      {"SEARCH", "Talk", nullptr, u"대화하기", "C | T", false},
      {"SEARCH", "Message", nullptr, u"쪽지쓰기", "M", false},
      {"SEARCH", "RClick", nullptr, u"우클릭", "F10", false},
      {"SEARCH", "DblClick", nullptr, u"더블클릭", "Enter", false},
      {"SEARCH", "Select", nullptr, u"선택", "Space", false},
      {"SEARCH", "ClickToCall", "ST_CALL_PHONE_HOT_KEY", u"전화걸기/통화전달", "Ctrl + C", true},
  };
  return table;
}

CString HotKeyDefaultKeys(const CString& section, const CString& action) {
  for (const HotKeyActionDefault& d : HotKeyActionDefaults())
    if (section == QLatin1String(d.section) && action == QLatin1String(d.action)) return QString::fromLatin1(d.keys);
  return CString();
}

int HotKeyTabFlags(const CString& tabOrder) {
  int flags = 0;
  // Each name is looked for anywhere in the text, so its position does not matter. A text with
  // TAB_CHAT and TAB_USER gives 1 + 4 = 5.
  if (tabOrder.contains("TAB_CHAT")) flags |= kHotKeyTabChat;
  if (tabOrder.contains("TAB_MESSAGE")) flags |= kHotKeyTabNotes;
  if (tabOrder.contains("TAB_USER")) flags |= kHotKeyTabMyList;
  if (tabOrder.contains("TAB_ORGANIZATION")) flags |= kHotKeyTabChart;
  if (tabOrder.contains("TAB_CONFERENCE")) flags |= kHotKeyTabConference;
  return flags;
}

std::vector<HotKeyRow> BuildHotKeyRows(int tabFlags, bool telephony) {
  std::vector<HotKeyRow> rows;
  CResourceMgr& texts = GETSINGLE(CResourceMgr);
  const char* section = nullptr;
  for (const HotKeyActionDefault& d : HotKeyActionDefaults()) {
    if (!SectionShown(d.section, tabFlags)) continue;
    // Sections are compared by content, since equal string literals need not share an address.
    if (section == nullptr || QLatin1String(section) != QLatin1String(d.section)) {
      section = d.section;
      rows.push_back({SectionHeading(d.section, tabFlags), true, CString(), QString::fromLatin1(d.section), CString()});
    }
    // Tested after the heading is added, so a skipped telephony action does not take the heading
    // of its section with it.
    if (d.telephony && !telephony) continue;
    CString value = ReadIniCached(d.section, d.action, "HotKey.ini", CString(), false, false);
    // The order of these two tests matters. An empty value means that nothing is stored and the
    // built-in keys apply, while "NULL" means that the action was left without keys. Clearing
    // "NULL" first would bring the built-in keys back: TREE/Message would show "M" again after its
    // key was removed.
    if (value.isEmpty()) value = QString::fromLatin1(d.keys);
    if (value == QLatin1String("NULL")) value.clear();
    const CString label = d.labelKey != nullptr ? texts.GetString(d.labelKey, QString::fromUtf16(d.label))
                                                : QString::fromUtf16(d.label);
    rows.push_back({label, false, value, QString::fromLatin1(d.section), QString::fromLatin1(d.action)});
  }
  return rows;
}

CStringArray SplitHotKeys(const CString& keys) {
  CStringArray pieces;
  // The separator includes its spaces, so "Ctrl + C | F5" gives "Ctrl + C" and "F5". JoinHotKeys
  // uses the same one, which lets an edited list be split again.
  SplitString(keys, pieces, kSeparator);
  return pieces;
}

CString JoinHotKeys(const CStringArray& keys) { return keys.join(kSeparator); }

// value() returns an empty string for an index out of range, so a row without keys needs no test
// of its own.
CString ShownHotKey(const HotKeyRow& row) { return SplitHotKeys(row.keys).value(row.selected); }

CString ChangeShownHotKey(HotKeyRow& row, const CString& key) {
  CStringArray keys = SplitHotKeys(row.keys);
  if (key.isEmpty() || key == QLatin1String("NULL")) {
    // An action without keys has nothing to remove.
    if (row.selected < 0 || row.selected >= keys.size()) return row.keys;
    // Removing at index 1 of "C | T" leaves "C" and moves the selection to 0.
    keys.removeAt(row.selected);
    KeepSelectedInRange(row, static_cast<int>(keys.size()));
  } else {
    // A blank piece gives the assignment below a place to write, so the first key of an empty row
    // takes the same path as a replacement.
    if (keys.isEmpty()) keys.append(CString());
    if (row.selected < 0 || row.selected >= keys.size()) row.selected = 0;
    // With "C | T", selected 1 and the key "F5", the list becomes "C | F5".
    keys[row.selected] = key;
  }
  row.keys = JoinHotKeys(keys);
  return row.keys;
}

CString AddHotKey(HotKeyRow& row, const CString& key) {
  CStringArray keys = SplitHotKeys(row.keys);
  // Duplicates are not looked for here; the capture window does that before it sends the add. "C |
  // T" with "F5" becomes "C | T | F5" and selected becomes 2.
  keys.append(key);
  row.selected = static_cast<int>(keys.size()) - 1;
  row.keys = JoinHotKeys(keys);
  return row.keys;
}

CString RemoveHotKey(HotKeyRow& row, const CString& key) {
  CStringArray keys = SplitHotKeys(row.keys);
  // Whole pieces are compared, so removing "F1" leaves "F10" alone. A key that is not in the list
  // leaves the selection as it was.
  const qsizetype at = keys.indexOf(key);
  if (at >= 0) {
    keys.removeAt(at);
    KeepSelectedInRange(row, static_cast<int>(keys.size()));
  }
  row.keys = JoinHotKeys(keys);
  return row.keys;
}

// An empty value in the file would read as nothing stored, and BuildHotKeyRows would then fall
// back to the built-in keys.
CString StoredHotKeys(const CString& keys) { return keys.isEmpty() ? QStringLiteral("NULL") : keys; }
