#include "common/startup_switches.h"

#include "common/guarded_value.h"
#include "common/settings_reader.h"

namespace {

struct SwitchTexts {
  CString userTooltip;
  CString partSearchHint;
  std::vector<NOTIFICATION_FILTER> filters;
  std::vector<NOTIFICATION_KEY> keys;
};

qv::CGuardedValue<SwitchTexts>& Texts() {
  static qv::CGuardedValue<SwitchTexts> texts;
  return texts;
}

const CString kClientIni = QStringLiteral("Client.ini");

// One read of the installed Client.ini; false when the read gave no characters,
// which leaves the switch as it was.
bool ReadClientSwitch(const char* section, const char* key, const char* defaultValue, CString& value) {
  return ReadProfileText(GetInstalledFilePath(kClientIni), section, key, defaultValue, value) > 0;
}

void SetOnWhenEquals(std::atomic<int>& target, const char* section, const char* key, const char* defaultValue,
                     const char* onWord) {
  CString value;
  if (ReadClientSwitch(section, key, defaultValue, value) && value == QLatin1String(onWord)) target = 1;
}

void SetTrueFalse(std::atomic<int>& target, const char* key) {
  CString value;
  if (ReadClientSwitch("CLIENT", key, "FALSE", value)) target = value == QLatin1String("TRUE") ? 1 : 0;
}

void SetOnWhenCachedEquals(std::atomic<int>& target, const char* key, bool keepMarks) {
  if (ReadIniCached("CLIENT", key, kClientIni, "N", keepMarks, true) == QLatin1String("Y")) target = 1;
}

void LoadNotificationFilters() {
  std::vector<NOTIFICATION_FILTER> filters;
  CString items;
  if (ReadClientSwitch("NOTIFICATION", "CONFIGURATIONITEM", "", items)) {
    CString codes;
    ReadClientSwitch("NOTIFICATION", "NOTIFYFILTER", "", codes);
    const CStringArray itemList = items.split(QLatin1Char(','));
    const CStringArray codeList = codes.split(QLatin1Char(','));
    // An item without a code of its own has no kind to filter on; it is left out
    // rather than paired with a made-up code.
    const qsizetype paired = std::min(itemList.size(), codeList.size());
    for (qsizetype i = 0; i < paired; ++i) {
      NOTIFICATION_FILTER f;
      f.filterCode = codeList.at(i);
      f.item = itemList.at(i);
      f.key = QStringLiteral("NOTIFICATION_FILTER_") + f.filterCode;
      if (ReadSetting("NOTIFY", "ALERT_" + f.key, CString(), "Y") == QLatin1String("N")) f.alert = 0;
      if (ReadSetting("NOTIFY", "SOUND_" + f.key, CString(), "Y") == QLatin1String("N")) f.sound = 0;
      filters.push_back(f);
    }
  }
  Texts().Set(&SwitchTexts::filters, std::move(filters));
}

void LoadNotificationKeys() {
  std::vector<NOTIFICATION_KEY> keys;
  CString value;
  if (ReadClientSwitch("NOTIFICATION", "CONFIGURATION_KEY", "", value)) {
    for (const CString& piece : value.split(QLatin1Char(','))) keys.push_back(NOTIFICATION_KEY{piece});
  }
  Texts().Set(&SwitchTexts::keys, std::move(keys));
}

short ReadCompleteLevelOf(const CString& text) {
  if (text == QLatin1String("EVERYONE")) return 3;
  if (text == QLatin1String("SENDER")) return 2;
  return 1;
}

// Older installations kept these in Client.ini; the settings table takes them
// over once, and a stored non-empty value is never overwritten.
void CopyOnceIntoConfigTable(const CString& configKey, const char* section, const char* key,
                             const char* defaultValue) {
  if (!ReadConfigTable(configKey, CString()).isEmpty()) return;
  WriteConfigTable(configKey, ReadIniCached(section, key, kClientIni, defaultValue, true, true));
}

}  // namespace

ClientSwitches& Switches() {
  static ClientSwitches switches;
  return switches;
}

CString GetUserTooltipSwitch() { return Texts().Get(&SwitchTexts::userTooltip); }
void SetUserTooltipSwitch(const CString& v) { Texts().Set(&SwitchTexts::userTooltip, v); }
CString GetPartSearchHint() { return Texts().Get(&SwitchTexts::partSearchHint); }
void SetPartSearchHint(const CString& v) { Texts().Set(&SwitchTexts::partSearchHint, v); }

int ParseServerDatabaseSwitch(const CString& text) {
  if (text == QLatin1String("N")) return 0;
  if (text == QLatin1String("Y")) return SDB_TALK | SDB_MESSAGE | SDB_CONFERENCE | SDB_TEAMTALK;
  int bits = 0;
  for (const CString& word : text.split(QLatin1Char('|'))) {
    if (word == QLatin1String("TALK")) bits |= SDB_TALK;
    else if (word == QLatin1String("MESSAGE")) bits |= SDB_MESSAGE;
    else if (word == QLatin1String("CONFERENCE")) bits |= SDB_CONFERENCE;
    else if (word == QLatin1String("TEAMTALK")) bits |= SDB_TEAMTALK;
    else if (word == QLatin1String("JSON")) bits |= SDB_JSON;
  }
  return bits;
}

std::vector<NOTIFICATION_FILTER> GetNotificationFilters() { return Texts().Get(&SwitchTexts::filters); }

bool SetNotificationFilterSwitches(const CString& key, int alert, int sound) {
  return Texts().With([&](SwitchTexts& texts) {
    for (NOTIFICATION_FILTER& f : texts.filters) {
      if (f.key != key) continue;
      f.alert = alert;
      f.sound = sound;
      return true;
    }
    return false;
  });
}

std::vector<NOTIFICATION_KEY> GetNotificationKeys() { return Texts().Get(&SwitchTexts::keys); }

// A fresh empty vector gives the memory back, as clear() alone would not.
void FreeNotificationFilters() { Texts().Set(&SwitchTexts::filters, {}); }

void FreeNotificationKeys() { Texts().Set(&SwitchTexts::keys, {}); }

void LoadClientSwitches() {
  ClientSwitches& s = Switches();
  CString value;
  SetTrueFalse(s.useMobile, "USE_MOBILE");
  SetTrueFalse(s.useUc, "USE_UC");
  SetOnWhenEquals(s.networkLog, "CLIENT", "NETWORK_LOG", "N", "Y");
  if (ReadClientSwitch("CLIENT", "USER_TOOLTIP", "", value)) SetUserTooltipSwitch(value);
  LoadNotificationFilters();
  LoadNotificationKeys();
  if (ReadClientSwitch("CLIENT", "USE_SERVERDATABASE", "", value)) s.useServerDatabase = ParseServerDatabaseSwitch(value);
  SetOnWhenEquals(s.supportForwardCall, "CLIENT", "SUPPORT_FORWARD_CALL", "N", "Y");
  if (ReadClientSwitch("TALK", "READ_COMPLETE_LEVEL", "EVERYONE", value)) s.readCompleteLevel = ReadCompleteLevelOf(value);
  SetOnWhenEquals(s.useTotalSearch, "TREE", "USE_TOTAL_SEARCH", "N", "Y");
  SetOnWhenEquals(s.multiSearch, "TREE", "MULTISEARCH", "N", "Y");
  if (ReadClientSwitch("TREE", "PART_SEARCH_HINT", "", value)) SetPartSearchHint(value);
  SetOnWhenCachedEquals(s.doNotUseMenuEffect, "DO_NOT_USE_MENU_EFFECT", false);
  SetOnWhenCachedEquals(s.useFocusWnd, "USE_FOCUS_WND", true);
  for (const char* key : {"CLIPBOARD_RTF_IMAGE_TEXT", "CLIPBOARD_RTF_TEXT", "CLIPBOARD_IMAGE_TEXT"})
    CopyOnceIntoConfigTable(key, "TALK", key, "");
  SetOnWhenCachedEquals(s.useMessageBox, "USE_MESSAGE_BOX", true);
  CopyOnceIntoConfigTable("SAVE_LAST_LOGIN_ID", "LOGINOPTION", "SAVE_LAST_ID", "Y");
  if (ReadSetting("NOTIFICATION", "NOTIFY_TOTAL_COUNT", kClientIni, "ALERT+MESSAGE") == QLatin1String("ALERT+MESSAGE"))
    s.notifyTotalCount = 2;
}

void LoadUcSettings(const QuickMenuEntries& entries, int mainFunctionBits) {
  ClientSwitches& s = Switches();
  SetTrueFalse(s.useUc, "USE_UC");
  const bool ucOff = s.useUc == 0;
  const bool chatOff = (mainFunctionBits & MAIN_FUNCTION_CHAT) == 0;
  const bool notesOff = (mainFunctionBits & MAIN_FUNCTION_MESSAGE) == 0;
  for (int i = 0; i < entries.count();) {
    const CString name = entries.nameAt(i);
    const bool drop = (ucOff && (name == QLatin1String("UC") || name == QLatin1String("WEB_UC"))) ||
                      (chatOff && name == QLatin1String("TALK")) ||
                      (notesOff && name == QLatin1String("SENDMESSAGE"));
    if (drop) entries.removeAt(i);
    else ++i;
  }
}
