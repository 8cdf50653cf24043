#pragma once
// The rows of the hot-key settings: which HotKey.ini sections are listed (by the
// installed tab order), their actions, labels and built-in keys, the keys each action
// has now, and the edits of one action's key list. A key list is the " | "-joined
// key texts of HotKey.ini; "NULL" stands for an action without keys.
#include <vector>

#include "platform/win_types.h"

// Tab flags from Tab.ini [TAB] TAB_ORDER.
inline constexpr int kHotKeyTabChat = 1;
inline constexpr int kHotKeyTabNotes = 2;
inline constexpr int kHotKeyTabMyList = 4;
inline constexpr int kHotKeyTabChart = 8;
inline constexpr int kHotKeyTabConference = 16;

struct HotKeyActionDefault {
  const char* section;
  const char* action;
  const char* labelKey;  // text-resource key of the label, or null
  const char16_t* label;
  const char* keys;      // the built-in keys, " | "-joined
  bool telephony;        // listed only with the telephony switch and the site's calling
};

// Every action the settings list, in its order.
const std::vector<HotKeyActionDefault>& HotKeyActionDefaults();
// The built-in keys of an action; empty for an unknown one.
CString HotKeyDefaultKeys(const CString& section, const CString& action);

int HotKeyTabFlags(const CString& tabOrder);

struct HotKeyRow {
  CString label;
  bool header = false;
  CString keys;  // without "NULL"
  CString section;
  CString action;
  int selected = 0;
};

// The rows of the shown sections: each section's header, then its actions with the
// keys HotKey.ini gives them (the user's copy first), else the built-in ones.
std::vector<HotKeyRow> BuildHotKeyRows(int tabFlags, bool telephony);

CStringArray SplitHotKeys(const CString& keys);
CString JoinHotKeys(const CStringArray& keys);
// The key the row shows: its selected one, or none.
CString ShownHotKey(const HotKeyRow& row);
// The edits; each returns the row's new key list. Changing the shown key to "NULL" or
// nothing removes it (a row without keys keeps none); adding selects the new key;
// removing takes the first equal key away.
CString ChangeShownHotKey(HotKeyRow& row, const CString& key);
CString AddHotKey(HotKeyRow& row, const CString& key);
CString RemoveHotKey(HotKeyRow& row, const CString& key);
// What HotKey.ini stores for a key list: the list, or "NULL" for none.
CString StoredHotKeys(const CString& keys);
