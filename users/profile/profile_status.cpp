#include "users/profile/profile_status.h"

CStringArray BuiltInStatusTexts() {
  return {QStringLiteral(u"오프라인"),   QStringLiteral(u"온라인"), QStringLiteral(u"자리비움"),
          QStringLiteral(u"다른용무중"), QStringLiteral(u"통화중"), QStringLiteral(u"회의중")};
}

CString ProfileStatusIconName(int code) {
  static const char* const kIcons[kBuiltInStatusCount] = {"icon_status_offline.png", "icon_status_online.png",
                                                          "icon_status_away.png",    "icon_status_other.png",
                                                          "icon_status_phone.png",   "icon_status_meeting.png"};
  const int index = code >= 0 && code < kBuiltInStatusCount ? code : 0;
  return QLatin1String(kIcons[index]);
}

CStringArray SplitSettingList(const CString& setting, QChar separator) {
  if (setting.isEmpty()) return {};
  CStringArray items = setting.split(separator);
  if (items.last().isEmpty()) items.removeLast();
  return items;
}

int IntegerField(const CStringArray& fields, int index) {
  return index >= 0 && index < fields.size() ? fields[index].trimmed().toInt() : 0;
}

namespace {

CStringArray StatusTexts(const CString& customStatus) {
  return customStatus.isEmpty() ? BuiltInStatusTexts() : SplitSettingList(customStatus, QLatin1Char(','));
}

FirstStatusItem ItemOf(int code, const CStringArray& texts) {
  FirstStatusItem item;
  item.present = true;
  item.code = code;
  item.icon = ProfileStatusIconName(code);
  item.text = texts.value(code);
  return item;
}

}  // namespace

FirstStatusList BuildFirstStatusList(const CString& statusSetting, const CString& customStatus, int currentStatus) {
  const CStringArray texts = StatusTexts(customStatus);
  FirstStatusList list;
  if (statusSetting.isEmpty()) {
    for (int code = 0; code < kBuiltInStatusCount; ++code) list.items.push_back(ItemOf(code, texts));
    if (currentStatus >= 0 && currentStatus < kBuiltInStatusCount) list.selected = currentStatus;
    return list;
  }
  const CStringArray entries = SplitSettingList(statusSetting, QLatin1Char(','));
  list.items.resize(static_cast<size_t>(entries.size()));
  for (const CString& entry : entries) {
    const CStringArray fields = entry.split(QLatin1Char('|'));
    const int position = IntegerField(fields, 1);
    const int code = IntegerField(fields, 2);
    if (position < 0 || position >= entries.size()) continue;
    list.items[static_cast<size_t>(position)] = ItemOf(code, texts);
    if (code == currentStatus) list.selected = position;
  }
  return list;
}

int FirstStatusCodeForOk(const CString& statusSetting, int selectedPosition) {
  if (statusSetting.isEmpty()) return selectedPosition;
  const CStringArray entries = SplitSettingList(statusSetting, QLatin1Char(','));
  if (selectedPosition < 0 || selectedPosition >= entries.size()) return 0;
  const CStringArray fields = entries[selectedPosition].split(QLatin1Char('|'));
  return fields.size() < 3 ? 0 : IntegerField(fields, 2);
}

std::vector<int> SecondStatusCodes(const CString& statusSetting) {
  std::vector<int> codes;
  for (const CString& entry : SplitSettingList(statusSetting, QLatin1Char(',')))
    codes.push_back(IntegerField(entry.split(QLatin1Char('|')), 2));
  return codes;
}

int SecondSelectedIndex(const std::vector<int>& codes, int currentStatus) {
  for (size_t k = 0; k < codes.size(); ++k)
    if (codes[k] == currentStatus) return static_cast<int>(k);
  return currentStatus;
}

int SecondStatusCodeForOk(const std::vector<int>& codes, int selectedIndex, int currentStatus) {
  if (codes.empty()) return selectedIndex;
  if (selectedIndex < 0 || selectedIndex >= static_cast<int>(codes.size())) return currentStatus;
  return codes[static_cast<size_t>(selectedIndex)];
}

bool StartsWithGradeMark(const CString& nickname) { return nickname.startsWith(kGradeMark); }

CString WithoutGradeMarks(const CString& nickname) {
  CString text = nickname;
  text.replace(kGradeMark + QLatin1Char(' '), CString());
  text.replace(kGradeMark, CString());
  return text;
}

CString WithGradeMark(const CString& nicknameWithoutMarks) { return kGradeMark + QLatin1Char(' ') + nicknameWithoutMarks; }
