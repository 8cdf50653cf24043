#include "app/tab_configuration.h"

#include "common/messenger_mgr.h"
#include "common/settings_reader.h"
#include "common/site_profile_values.h"

void ApplyTabConfiguration() {
  const CString tabs = ReadSetting("TAB", "TAB_ORDER", "Tab.ini", CString());
  int bits = CMessengerMgr::GetInstance().GetMainFunctionBits();
  if (tabs.split(',').contains("TAB_ALARM")) bits |= MAIN_FUNCTION_ALARM;
  CMessengerMgr::GetInstance().SetMainFunctionBits(bits);
}

void KeepNoteBoxOffAlarmFolder() {
  if (qv::SiteProfile().Get(&SiteProfileValues::firstNoteFolder) != FIRST_NOTE_FOLDER_ALARM) return;
  if (!CMessengerMgr::GetInstance().UsesMainFunction(MAIN_FUNCTION_ALARM)) return;
  qv::SiteProfile().Set(&SiteProfileValues::firstNoteFolder, FIRST_NOTE_FOLDER_DEFAULT);
}
