/*
 * Fills the sort menu for either layout generation and turns a chosen menu id into the next sort
 * state. Both directions work from the same two tables, so the ids a menu shows are the ones
 * UsersSortChosen looks up. The caller keeps the state and passes it in; nothing is stored here.
 */
#include "users/tab/sort_menu.h"

#include <algorithm>
#include <iterator>

#include "common/settings_reader.h"
#include "common/text_resources.h"
#include "ui/skin/skin_menu.h"

namespace {

// Outside both tables, so UsersSortChosen answers it with nullopt.
constexpr UINT kTitleId = 999;

// The rows come in pairs that share their column and kind and differ in direction. Column and kind
// are separate numbers here, so they can't be swapped for each other.
const UsersSortEntry kFirstGenerationEntries[] = {
    {1000, "ST_SEARCH_ORDER_NAME_ASCE_STRING", u"이름(가나다순)", "ST_SEARCH_ORDER_NAME_ASCE", u"이름 ▲", 0, 1, true},
    {1001, "ST_SEARCH_ORDER_NAME_DESC_STRING", u"이름(가나다역순)", "ST_SEARCH_ORDER_NAME_DESC", u"이름 ▼", 0, 1, false},
    {1002, "ST_SEARCH_ORDER_DEPT_ASCE_STRING", u"부서(가나다순)", "ST_SEARCH_ORDER_DEPT_ASCE", u"부서 ▲", 2, 5, true},
    {1003, "ST_SEARCH_ORDER_DEPT_DESC_STRING", u"부서(가나다역순)", "ST_SEARCH_ORDER_DEPT_DESC", u"부서 ▼", 2, 5, false},
    {1004, "ST_SEARCH_ORDER_POS_ASCE_STRING", u"직책/직급", "ST_SEARCH_ORDER_POS_ASCE", u"직책/직급 ▲", 14, 6, true},
    {1005, "ST_SEARCH_ORDER_POS_DESC_STRING", u"직책/직급(역순)", "ST_SEARCH_ORDER_POS_DESC", u"직책/직급 ▼", 14, 6, false},
    {1006, "ST_SEARCH_ORDER_PHONE_ASCE_STRING", u"전화번호(오름차순)", "ST_SEARCH_ORDER_PHONE_ASCE", u"전화번호 ▲", 4, 7,
     true},
    {1007, "ST_SEARCH_ORDER_PHONE_DESC_STRING", u"전화번호(내림차순)", "ST_SEARCH_ORDER_PHONE_DESC", u"전화번호 ▼", 4, 7,
     false},
};

// The second generation's entries: the id, the column (which is also the sort
// kind), the text's key and default, and the marked text of the current one.
struct SecondGenerationEntry {
  UINT id;
  int column;
  const char* key;
  const char16_t* text;
  const char16_t* marked;
};

// The array's order is the menu's order. The ids also occur in the first generation's table, so an
// id can be resolved only with the right generation.
const SecondGenerationEntry kSecondGenerationEntries[] = {
    {1000, 1, "ST_SEARCH_ORDER_NAME", u"이름", u"!COLOR:0,117,203!!B!!$!이름"},
    {1004, 6, "ST_SEARCH_ORDER_POS", u"직위", u"!COLOR:0,117,203!!B!!$!직위"},
    {1002, 5, "ST_SEARCH_ORDER_DEPT", u"부서", u"!COLOR:0,117,203!!B!!$!부서"},
};

// Just a capital "Y" switches on; a missing key reads as "N".
bool InstalledSwitch(const char* key) {
  return ReadSetting(QStringLiteral("CLIENT"), QString::fromLatin1(key), QStringLiteral("Client.ini"),
                     QStringLiteral("N")) == QLatin1String("Y");
}

bool IsPositionEntry(const UsersSortEntry& entry) { return entry.kind == 6; }

void BuildFirstGenerationMenu(CMenu& menu, const UsersSortState& state) {
  const bool hidePosition = InstalledSwitch("NO_SORT_POSITION");
  const bool custom = InstalledSwitch("CUSTOM_SORTING");
  for (const UsersSortEntry& entry : kFirstGenerationEntries) {
    // Leaves the entries out of the menu alone; UsersSortChosen still knows their ids.
    if (hidePosition && IsPositionEntry(entry)) continue;
    // Kind and direction must both match, so at most one entry is ticked.
    const bool current = entry.kind == state.kind && entry.ascending == state.ascending;
    menu.AppendMenu(MF_STRING | (current ? MF_CHECKED : 0u), entry.id,
                    custom ? Text(entry.customKey, entry.customText) : Text(entry.key, entry.text));
  }
}

void BuildSecondGenerationMenu(CMenu& menu, const UsersSortState& state) {
  menu.AppendMenu(MF_STRING | MF_DISABLED, kTitleId, QStringLiteral("--정렬--"));
  for (const SecondGenerationEntry& entry : kSecondGenerationEntries) {
    menu.AppendMenu(MF_STRING, entry.id,
                    entry.column == state.kind ? QString::fromUtf16(entry.marked) : Text(entry.key, entry.text));
  }
}

}  // namespace

const UsersSortEntry* FirstGenerationSortEntries(int* count) {
  *count = static_cast<int>(std::size(kFirstGenerationEntries));
  // Points at the static table itself, so the caller frees nothing; count must not be null.
  return kFirstGenerationEntries;
}

void BuildUsersSortMenu(CMenu& menu, bool secondGeneration, const UsersSortState& state) {
  if (secondGeneration) {
    BuildSecondGenerationMenu(menu, state);
  } else {
    BuildFirstGenerationMenu(menu, state);
  }
}

std::optional<UsersSortState> UsersSortChosen(UINT id, bool secondGeneration, const UsersSortState& state) {
  if (secondGeneration) {
    const auto* entry = std::find_if(std::begin(kSecondGenerationEntries), std::end(kSecondGenerationEntries),
                                     [id](const SecondGenerationEntry& e) { return e.id == id; });
    if (entry == std::end(kSecondGenerationEntries)) return std::nullopt;
    // The column sorted by already turns round; another starts ascending.
    const bool ascending = entry->column == state.column ? !state.ascending : true;
    return UsersSortState{entry->column, entry->column, ascending};
  }
  const auto* entry = std::find_if(std::begin(kFirstGenerationEntries), std::end(kFirstGenerationEntries),
                                   [id](const UsersSortEntry& e) { return e.id == id; });
  if (entry == std::end(kFirstGenerationEntries)) return std::nullopt;
  // Here the id carries its own direction and the current state plays no part: 1003 is descending
  // however often it is chosen.
  return UsersSortState{entry->kind, entry->column, entry->ascending};
}

CString UsersSortCheckImage(bool secondGeneration) {
  return secondGeneration ? CUSkinMenu::GetSkinsFilePath(QStringLiteral("msg_list_icon_pop_check.png")) : CString();
}
