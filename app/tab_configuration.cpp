#include "app/tab_configuration.h"

#include "common/messenger_mgr.h"
#include "common/site_profile_values.h"
#include "common/startup_switches.h"

void LoadTabAndMenuConfiguration() {
  CMessengerMgr& manager = CMessengerMgr::GetInstance();
  manager.LoadTabAndMenuConfig();
  std::vector<QUICK_MENU_ITEM>& records = manager.QuickMenuRecords();
  const QuickMenuEntries entries{[&records] { return static_cast<int>(records.size()); },
                                 [&records](int index) { return records[index].key; },
                                 [&records](int index) { records.erase(records.begin() + index); }};
  LoadUcSettings(entries, manager.GetMainFunctionBits());
}

void KeepNoteBoxOffAlarmFolder() {
  if (qv::SiteProfile().Get(&SiteProfileValues::firstNoteFolder) != FIRST_NOTE_FOLDER_ALARM) return;
  if (!CMessengerMgr::GetInstance().UsesMainFunction(MAIN_FUNCTION_ALARM)) return;
  qv::SiteProfile().Set(&SiteProfileValues::firstNoteFolder, FIRST_NOTE_FOLDER_DEFAULT);
}
