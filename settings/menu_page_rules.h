#pragma once
// The texts the Menu page reads and writes: the tab order as stored (keys joined by
// ",", a hidden tab's key after "#", the second generation's tabs closed by
// ",TAB_QUICK" and followed by the tabs stored after it), the quick-menu selection
// (a fixed item's key after "!"), and the look-up of a quick-menu item by a stored
// key, which also records in the shared item whether the key named it fixed.
#include <vector>

#include "common/tab_menu_records.h"

inline constexpr const char* kQuickTabKey = "TAB_QUICK";

// One navigation tab as the page lists it.
struct MENU_TAB_ENTRY {
  CString key;
  CString caption;
  int visible = 1;
};

// The tabs of the configuration the page lists (the second generation stops before
// TAB_QUICK), and the stored form of those it leaves after TAB_QUICK.
std::vector<MENU_TAB_ENTRY> ListedTabs(const std::vector<MENU_ITEM>& records, int generation);
CString TabsAfterQuickTab(const std::vector<MENU_ITEM>& records, int generation);

CString BuildTabOrderText(const std::vector<MENU_TAB_ENTRY>& tabs, int generation, const CString& tabsAfterQuick);

// The item whose key is the stored key less a leading "!"; its removable flag is
// cleared for a "!" key and set otherwise. Null when no item has the key.
QUICK_MENU_ITEM* FindQuickMenuItem(std::vector<QUICK_MENU_ITEM>& items, const CString& storedKey);

// The stored form of one selection entry.
CString StoredQuickMenuKey(const QUICK_MENU_ITEM& item);
