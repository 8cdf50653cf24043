// Check marks and the title of the right-click menu rules.
#include "common/session_state.h"
#include "common/user_display_names.h"
#include "org/rclick_menu_rules.h"
#include "storage/db_emulator.h"

namespace {

constexpr int kTicked = MF_CHECKED;

// The key is read as Latin-1, so setting names passed here must stay plain ASCII literals.
CString Setting(const char* key) { return CDBEmulator::GetInstance().GetConfigValue(QString::fromLatin1(key)); }

// The sort command an online-top setting value names; 0 for none.
int SortCommandOf(const CString& value) {
  if (value == QLatin1String("0")) return RCLICK_SORT_DEFAULT;
  if (value == QLatin1String("1")) return RCLICK_SORT_ONLINE_FIRST;
  if (value == QLatin1String("2")) return RCLICK_SORT_ONLINE_ONLY;
  if (value == QLatin1String("3")) return RCLICK_SORT_BY_NAME;
  return 0;
}

// The status command ids the own status ticks, by status number 0-5.
int StatusCommandOf(int status) {
  // The index is the status number, so the order of this table must not change: status 2 gives
  // 32846. A status outside 0-5 gives 0, which the caller treats as no tick.
  static const int kCommands[] = {32850, 32845, 32846, 32848, 32851, 32847};
  return status >= 0 && status < 6 ? kCommands[status] : 0;
}

bool AnyRoomNotifies(const RClickRows& rows) {
  for (const ULRow* row : rows) {
    const CString notify = CDBEmulator::GetInstance().GetRoomInfoField(RClickCell(row, 6), "cNotify");
    // A room with no stored value counts as notifying, and one such room ticks the item for the
    // whole selection. An empty selection gives no tick.
    if (notify.isEmpty() || notify == QLatin1String("Y")) return true;
  }
  return false;
}

}  // namespace

int CRClickMenuRules::CheckExtraCondition(const RClickMenu& rule, const RClickRows& rows) {
  const CString& action = rule.action;
  // An action that no branch below handles leaves this true, so the item comes back ticked.
  bool ticked = true;
  if (action == QLatin1String("IsNotifyChatRoom")) {
    ticked = AnyRoomNotifies(rows);
  } else if (action == QLatin1String("CheckUserShowType")) {
    CString showType = Setting("SHOW_TYPE");
    if (showType.isEmpty()) showType = QString::number(GetDefaultUserShowType());
    ticked = showType == QString::number(rule.commandId);
  } else if (action == QLatin1String("CheckGroupOnlineTop") || action == QLatin1String("CheckPartOnlineTop")) {
    CString value = Setting(action == QLatin1String("CheckGroupOnlineTop") ? "groupONLINE_TOP" : "partONLINE_TOP");
    // An unset value means the default sort here, so the rule with command 32817 is ticked. The
    // agency branch has no such fallback: unset gives command 0 and ticks nothing.
    if (value.isEmpty()) value = QStringLiteral("0");
    ticked = SortCommandOf(value) == rule.commandId;
  } else if (action == QLatin1String("CheckAgencyOnlineTop")) {
    const int command = SortCommandOf(Setting("agency_groupONLINE_TOP"));
    ticked = command != 0 && command == rule.commandId;
  } else if (action == QLatin1String("CheckMyStatus")) {
    const int command = StatusCommandOf(GetMyStatus());
    ticked = command != 0 && command == rule.commandId;
  }
  return ticked ? kTicked : 0;
}

void CRClickMenuRules::CheckSelectName(CString* title, const CString& titleSource, const RClickRows& rows) {
  if (title == nullptr || titleSource != QLatin1String("SELECT_NAME") || rows.empty()) return;
  const ULRow* row = rows.front();
  const CString name = RClickCell(row, 2);
  // A group row has no position or privacy part, so its name is used as it stands.
  if (RClickCell(row, 4) == QLatin1String("6")) {
    *title = name;
    return;
  }
  const CString joined = FormatPositionField(name, QStringLiteral(" "));
  if (CDBEmulator::GetInstance().GetUserInfoPublic(RClickCell(row, 0)) != 0) {
    *title = joined;
    return;
  }
  // For a user whose information is not public, what follows the first '#' is masked: "A#B"
  // becomes "A ****". With nothing after the '#', as in "A#" or "A", there is nothing to hide and
  // the formatted name is used.
  const CStringArray parts = name.split(QLatin1Char('#'));
  *title = parts.size() >= 2 && !parts[1].isEmpty() ? parts[0] + QStringLiteral(" ****") : joined;
}
