#include "common/tab_menu_records.h"

#include <map>

namespace {

const std::map<CString, int>& TabKeyMap() {
  static const std::map<CString, int> map = {
      {"TAB_CHAT", MAIN_FUNCTION_CHAT},           {"TAB_MESSAGE", MAIN_FUNCTION_MESSAGE},
      {"TAB_USER", MAIN_FUNCTION_USER},           {"TAB_ORGANIZATION", MAIN_FUNCTION_ORGANIZATION},
      {"TAB_CONFERENCE", MAIN_FUNCTION_CONFERENCE}, {"TAB_SEARCH", MAIN_FUNCTION_SEARCH},
      {"TAB_MORE", MAIN_FUNCTION_MORE},           {"TAB_POPMENU", MAIN_FUNCTION_MORE},
      {"TAB_CLOUD", MAIN_FUNCTION_CLOUD},         {"TAB_GROUPWARE", MAIN_FUNCTION_GROUPWARE},
      {"TAB_TEAMTALK", MAIN_FUNCTION_TEAMTALK},   {"TAB_COMMONGROUP", MAIN_FUNCTION_COMMONGROUP},
      {"TAB_AGENCYGROUP", MAIN_FUNCTION_AGENCYGROUP}, {"TAB_VIDEO", MAIN_FUNCTION_VIDEO},
      {"TAB_ALARM", MAIN_FUNCTION_ALARM}};
  return map;
}

const std::map<CString, int>& QuickMenuKeyMap() {
  static const std::map<CString, int> map = {{"TALK", MAIN_FUNCTION_CHAT},
                                             {"SENDMESSAGE", MAIN_FUNCTION_MESSAGE},
                                             {"BUDDYLIST", MAIN_FUNCTION_USER},
                                             {"ORGANIZATION", MAIN_FUNCTION_ORGANIZATION},
                                             {"GROUPWARE", MAIN_FUNCTION_GROUPWARE}};
  return map;
}

int BitIn(const std::map<CString, int>& map, const CString& key) {
  const auto found = map.find(key);
  return found == map.end() ? 0 : found->second;
}

}  // namespace

int TabKeyBit(const CString& key) { return BitIn(TabKeyMap(), key); }
int QuickMenuKeyBit(const CString& key) { return BitIn(QuickMenuKeyMap(), key); }

const CStringArray& TabKeys() {
  static const CStringArray keys = [] {
    CStringArray all;
    for (const auto& entry : TabKeyMap()) all.append(entry.first);
    return all;
  }();
  return keys;
}

int ParseQuickMenuFlag(const CString& value, int defaultValue) {
  if (value.isEmpty()) return defaultValue;
  return value == QLatin1String("TRUE") ? 1 : 0;
}

CString FilterKeyList(const CString& list, int grantedBits, int (*bitOf)(const CString&)) {
  CStringArray kept;
  for (const CString& piece : list.split(',')) {
    const int bit = bitOf(piece);
    if (bit == 0 || (bit & grantedBits) != 0) kept.append(piece);
  }
  return kept.join(',');
}
