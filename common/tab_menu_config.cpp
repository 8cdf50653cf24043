// The tab and quick-menu configuration of CMessengerMgr: loading the records from
// Tab.ini and QuickMenu.ini (or the server's configuration values) and the filtered
// rebuilds after the server granted other functions or pushed a new list.
#include <QCoreApplication>
#include <QThread>

#include "common/main_window_messages.h"
#include "common/messenger_mgr.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_code.h"
#include "common/site_profile_values.h"
#include "common/startup_switches.h"
#include "platform/window/window_api.h"

namespace {

std::function<void()> OnUiThread(void (CMessengerMgr::*rebuild)()) {
  return [rebuild] {
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr) return;
    auto work = [rebuild] { (GETSINGLE(CMessengerMgr).*rebuild)(); };
    if (QThread::currentThread() == app->thread()) work();
    else QMetaObject::invokeMethod(app, work, Qt::QueuedConnection);
  };
}

constexpr const char* kTabIni = "Tab.ini";
constexpr const char* kQuickMenuIni = "QuickMenu.ini";

// The editions whose server chooses the tabs and quick menus: the per-user
// configuration value first, the INI value when that is empty.
bool IsServerMenuEdition() { return qv::SiteProfile().Get(&SiteProfileValues::serverMenuConfig) != 0; }

CString ReadConfigOrIni(const char* configKey, const char* file, const char* section, const char* key) {
  if (IsServerMenuEdition()) return ReadConfigThenIni(configKey, file, section, key, CString());
  return ReadIniCached(section, key, file, CString());
}

CString ReadTabOrder() { return ReadConfigOrIni("NAVI//LIST", kTabIni, "TAB", "TAB_ORDER"); }
CString ReadFirstTab() { return ReadConfigOrIni("NAVI//TAB_FIRST", kTabIni, "TAB", "TAB_FIRST"); }
CString ReadQuickMenuList() { return ReadConfigOrIni("QUICK//LIST", kQuickMenuIni, "MENU", "LIST"); }
CString ReadQuickMenuSelection() { return ReadConfigOrIni("QUICK//SELECTLIST", kQuickMenuIni, "MENU", "SELECTLIST"); }

CString TabValue(const CString& section, const char* key) { return ReadIniCached(section, key, kTabIni, CString()); }
CString QuickValue(const CString& section, const char* key) {
  return ReadIniCached(section, key, kQuickMenuIni, CString());
}

MENU_ITEM ReadTabRecord(const CString& piece) {
  MENU_ITEM item;
  item.visible = piece.startsWith('#') ? 0 : 1;
  item.key = item.visible ? piece : piece.mid(1);
  item.icon = TabValue(item.key, "ICON");
  item.normalIcon = TabValue(item.key, "ICON_NORMAL");
  item.hoverIcon = TabValue(item.key, "ICON_HOVER");
  item.pushedIcon = TabValue(item.key, "ICON_PUSH");
  item.selectedIcon = TabValue(item.key, "ICON_SELECTED");
  item.actionId = TabValue(item.key, "ACTION_ID").toInt();
  item.caption = TabValue(item.key, "CAPTION");
  item.settingsIcon = TabValue(item.key, "ICON_CONFIG");
  return item;
}

QUICK_MENU_ITEM ReadQuickMenuRecord(const CString& key, bool withCodeAndBadge) {
  QUICK_MENU_ITEM item;
  item.key = key;
  item.icon = QuickValue(key, "ICON");
  item.action = QuickValue(key, "ACTION");
  item.caption = QuickValue(key, "CAPTION");
  item.isPost = ParseQuickMenuFlag(QuickValue(key, "ISPOST"), 0);
  item.isMenu = ParseQuickMenuFlag(QuickValue(key, "ISMENU"), 1);
  item.isResize = ParseQuickMenuFlag(QuickValue(key, "ISRESIZE"), 1);
  if (withCodeAndBadge) {
    item.systemCode = QuickValue(key, "SYSTEMCODE");
    item.hasBadge = ParseQuickMenuFlag(QuickValue(key, "ISBADGE"), 0);
  }
  return item;
}

bool IsUcEntry(const CString& key) { return key == QLatin1String("UC") || key == QLatin1String("WEB_UC"); }

int StartUpBits(const CString& tabOrder) {
  int bits = 0;
  for (const CString& key : TabKeys()) {
    if (tabOrder.contains(key)) bits |= TabKeyBit(key);
  }
  return bits;
}

CStringArray SplitList(const CString& text) { return text.isEmpty() ? CStringArray() : text.split(','); }

}  // namespace

bool IsEmergencyDepartment(const CString& partCode) {
  const CString list = ReadSetting("CLIENT", "QUICKMENU_RELOAD_PARTS", "Client.ini", "");
  if (list.isEmpty() || partCode.isEmpty()) return false;
  for (const CString& code : list.split(',', Qt::SkipEmptyParts)) {
    if (code.trimmed() == partCode) return true;
  }
  return false;
}

void CMessengerMgr::PostToMainWindow(UINT message) {
  const HWND main = GetMainWnd();
  if (main != 0) PostMessage(main, message, 0, 0);
}

void CMessengerMgr::LoadTabRecords(const CString& tabOrder) {
  tabRecords_.clear();
  for (const CString& piece : SplitList(tabOrder)) tabRecords_.push_back(ReadTabRecord(piece));
  firstTab_ = ReadFirstTab();
  PostToMainWindow(UM_TAB_CONFIG_CHANGED);
}

void CMessengerMgr::LoadQuickMenuRecords(const CString& selection) {
  quickMenuRecords_.clear();
  const bool ucOff = Switches().useUc == 0;
  for (const CString& key : SplitList(ReadQuickMenuList())) {
    if (ucOff && IsUcEntry(key)) continue;
    quickMenuRecords_.push_back(ReadQuickMenuRecord(key, true));
  }
  const bool emergency = IsEmergencyDepartment(GetMyPartCode());
  if (emergency) quickMenuRecords_.push_back(ReadQuickMenuRecord("EMERGENCY", false));

  if (IsServerMenuEdition()) {
    quickMenuSelection_ = SplitList(selection);
    quickMenuSelection_.removeOne("EMERGENCY");
    if (emergency) quickMenuSelection_.append("EMERGENCY");
  } else {
    quickMenuSelection_ = SplitList(ReadIniCached("MENU", "SELECTLIST", kQuickMenuIni, CString()));
  }
  if (ReadConfigTable("USE_EXIT") == QLatin1String("Y")) quickMenuSelection_.removeOne("EXIT");
  PostToMainWindow(UM_QUICKMENU_CHANGED);
}

void CMessengerMgr::LoadTabAndMenuConfig() {
  const CString tabOrder = ReadTabOrder();
  LoadTabRecords(tabOrder);
  storedTabOrder_ = tabOrder;
  SetMainFunctionBits(StartUpBits(tabOrder));
  const CString selection = ReadQuickMenuSelection();
  LoadQuickMenuRecords(selection);
  storedQuickSelection_ = selection;
}

void CMessengerMgr::RebuildTabOrder() {
  const CString tabOrder = FilterKeyList(ReadTabOrder(), GetMainFunctionBits(), &TabKeyBit);
  if (tabOrder != storedTabOrder_) LoadTabRecords(tabOrder);
  storedTabOrder_ = tabOrder;
}

void CMessengerMgr::RebuildQuickMenuList() {
  const CString selection = FilterKeyList(ReadQuickMenuSelection(), GetMainFunctionBits(), &QuickMenuKeyBit);
  if (selection != storedQuickSelection_ || IsSite11Edition()) LoadQuickMenuRecords(selection);
  storedQuickSelection_ = selection;
}

void CMessengerMgr::RebuildTabAndMenuConfig() {
  RebuildTabOrder();
  RebuildQuickMenuList();
}

void InstallTabAndMenuReloads() {
  CMessengerMgr& manager = GETSINGLE(CMessengerMgr);
  manager.SetReloadHandler(CMessengerMgr::Reload::QuickMenuList, OnUiThread(&CMessengerMgr::RebuildQuickMenuList));
  manager.SetReloadHandler(CMessengerMgr::Reload::TabOrder, OnUiThread(&CMessengerMgr::RebuildTabOrder));
  manager.SetReloadHandler(CMessengerMgr::Reload::TabAndMenuConfig,
                           OnUiThread(&CMessengerMgr::RebuildTabAndMenuConfig));
}
