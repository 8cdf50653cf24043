#pragma once
// What the profile editor offers and sends as the presence status, the profile
// message (the server's nickname) and its grade mark, apart from any window:
//   - the first generation's list: the status texts (CUSTOM_STATUS or the built-in
//     six) placed by Client.ini [CLIENT] STATUS ("label|position|code" entries), and
//     the code OK sends for the selected position;
//   - the second generation's codes (the third fields of STATUS), the index the
//     current status selects, and the code OK sends for an index;
//   - the grade mark "[6급] " in front of a nickname.
#include <vector>

#include "platform/win_types.h"

inline constexpr int kBuiltInStatusCount = 6;

// "오프라인" .. "회의중" for codes 0-5.
CStringArray BuiltInStatusTexts();
// The icon picture of a code 0-5 ("icon_status_online.png" ...); offline's for others.
CString ProfileStatusIconName(int code);
// The items of a ","-separated setting: an empty item between two commas counts, a
// comma at the end adds none; an empty setting has no items.
CStringArray SplitSettingList(const CString& setting, QChar separator);
// The integer value of the field (0 when missing).
int IntegerField(const CStringArray& fields, int index);

struct FirstStatusItem {
  bool present = false;  // false: a position no STATUS entry filled
  int code = 0;
  CString icon;
  CString text;
};

struct FirstStatusList {
  std::vector<FirstStatusItem> items;
  int selected = -1;
};

// The first generation's list for the settings and the current status. A code
// without a text of its own shows an empty text.
FirstStatusList BuildFirstStatusList(const CString& statusSetting, const CString& customStatus, int currentStatus);
// The code OK sends for the selected position (-1: nothing selected).
int FirstStatusCodeForOk(const CString& statusSetting, int selectedPosition);

// The second generation's codes: the third field of every STATUS entry, in order.
std::vector<int> SecondStatusCodes(const CString& statusSetting);
// The first index whose code is the current status, else the status value itself.
int SecondSelectedIndex(const std::vector<int>& codes, int currentStatus);
// The code at the index; without codes the index itself; an index beyond the codes
// sends the current status unchanged.
int SecondStatusCodeForOk(const std::vector<int>& codes, int selectedIndex, int currentStatus);

// The grade mark and its use in the profile message.
inline const CString kGradeMark = QStringLiteral(u"[6급]");
bool StartsWithGradeMark(const CString& nickname);
// Every "[6급] ", then every "[6급]", removed.
CString WithoutGradeMarks(const CString& nickname);
CString WithGradeMark(const CString& nicknameWithoutMarks);
