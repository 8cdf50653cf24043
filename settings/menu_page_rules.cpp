/*
 * Converts between the tab records and the comma-joined order text. ListedTabs and
 * TabsAfterQuickTab split one record list at TAB_QUICK, and BuildTabOrderText joins the halves
 * around that key. All three must get the same generation, or the tabs behind the key are lost or
 * doubled.
 */
#include "settings/menu_page_rules.h"

namespace {
CString StoredTabKey(const CString& key, int visible) { return visible ? key : QStringLiteral("#") + key; }
}  // namespace

std::vector<MENU_TAB_ENTRY> ListedTabs(const std::vector<MENU_ITEM>& records, int generation) {
  std::vector<MENU_TAB_ENTRY> tabs;
  for (const MENU_ITEM& record : records) {
    if (generation == 2 && record.key == QLatin1String(kQuickTabKey)) break;
    tabs.push_back({record.key, record.caption, record.visible});
  }
  return tabs;
}

CString TabsAfterQuickTab(const std::vector<MENU_ITEM>& records, int generation) {
  if (generation != 2) return CString();
  CStringArray after;
  bool past = false;
  for (const MENU_ITEM& record : records) {
    // Appending before the flag is set keeps TAB_QUICK itself out.
    if (past) after.append(StoredTabKey(record.key, record.visible));
    if (record.key == QLatin1String(kQuickTabKey)) past = true;
  }
  return after.join(',');
}

CString BuildTabOrderText(const std::vector<MENU_TAB_ENTRY>& tabs, int generation, const CString& tabsAfterQuick) {
  CStringArray keys;
  for (const MENU_TAB_ENTRY& tab : tabs) keys.append(StoredTabKey(tab.key, tab.visible));
  if (generation == 2) keys.append(QLatin1String(kQuickTabKey));
  // The joined text goes in as one element: A and hidden B, then "C,#D", give
  // "A,#B,TAB_QUICK,C,#D". An empty text is skipped, as it would leave a trailing comma.
  if (!tabsAfterQuick.isEmpty()) keys.append(tabsAfterQuick);
  return keys.join(',');
}

QUICK_MENU_ITEM* FindQuickMenuItem(std::vector<QUICK_MENU_ITEM>& items, const CString& storedKey) {
  const bool fixed = storedKey.startsWith('!');
  const CString key = fixed ? storedKey.mid(1) : storedKey;
  for (QUICK_MENU_ITEM& item : items) {
    if (item.key != key) continue;
    item.shown = fixed ? 0 : 1;
    return &item;
  }
  return nullptr;
}

CString StoredQuickMenuKey(const QUICK_MENU_ITEM& item) {
  return item.shown ? item.key : QStringLiteral("!") + item.key;
}
