#include "common/presence_menu.h"

#include <optional>

#include "common/text_convert.h"
#include "platform/menu.h"

namespace {
constexpr UINT kStatusCommands[6] = {ID_TRAY_OFFLINE, ID_TRAY_ONLINE, ID_TRAY_AWAY,
                                     ID_TRAY_BUSY,    ID_TRAY_PHONE,  ID_TRAY_MEETING};
}  // namespace

UINT StatusCommand(int status) { return status >= 0 && status <= 5 ? kStatusCommands[status] : 0; }

int CommandStatus(UINT command) {
  for (int status = 0; status <= 5; ++status) {
    if (kStatusCommands[status] == command) return status;
  }
  return -1;
}

void BuildTrayMenu(CMenu& popup) {
  popup.CreatePopupMenu();
  popup.AppendMenu(MF_STRING, ID_TRAY_SETTINGS, QStringLiteral(u"환경 설정"));
  popup.AppendMenu(MF_SEPARATOR);
  auto* statuses = new CMenu();
  statuses->CreatePopupMenu();
  statuses->AppendMenu(MF_STRING, ID_TRAY_ONLINE, QStringLiteral(u"온라인"));
  statuses->AppendMenu(MF_STRING, ID_TRAY_AWAY, QStringLiteral(u"자리비움"));
  statuses->AppendMenu(MF_STRING, ID_TRAY_BUSY, QStringLiteral(u"다른용무중"));
  statuses->AppendMenu(MF_STRING, ID_TRAY_PHONE, QStringLiteral(u"통화중"));
  statuses->AppendMenu(MF_STRING, ID_TRAY_MEETING, QStringLiteral(u"회의중"));
  statuses->AppendMenu(MF_STRING, ID_TRAY_OFFLINE, QStringLiteral(u"오프라인표시"));
  popup.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(statuses->Detach()), QStringLiteral(u"내 상태 변경"));
  delete statuses;
  popup.AppendMenu(MF_SEPARATOR);
  popup.AppendMenu(MF_STRING, ID_TRAY_LOGIN, QStringLiteral(u"로그인"));
  popup.AppendMenu(MF_STRING, ID_TRAY_LOGOUT, QStringLiteral(u"로그아웃"));
  popup.AppendMenu(MF_SEPARATOR);
  popup.AppendMenu(MF_STRING, ID_TRAY_OPEN, QStringLiteral(u"메신저 열기"));
  popup.AppendMenu(MF_STRING, ID_TRAY_EXIT, QStringLiteral(u"메신저 종료"));
}

std::vector<StatusSlot> StatusSlotsFromSetting(const CString& statusSetting, const CStringArray& labels) {
  CStringArray items;
  TokenizeString(statusSetting, ",", items);
  const int n = static_cast<int>(items.size());
  std::vector<std::optional<StatusSlot>> placed(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    CStringArray fields;
    SplitByChar(items[i], fields, QLatin1Char('|'));
    if (fields.size() < 3) continue;
    bool positionOk = false;
    const int position = fields[1].trimmed().toInt(&positionOk);
    if (!positionOk || position < 0 || position >= n) continue;
    bool statusOk = false;
    const int status = fields[2].trimmed().toInt(&statusOk);
    StatusSlot entry;
    entry.text = i < labels.size() ? labels[i] : CString();
    entry.command = statusOk ? StatusCommand(status) : 0;
    placed[static_cast<std::size_t>(position)] = entry;
  }
  std::vector<StatusSlot> out;
  for (const auto& entry : placed) {
    if (entry) out.push_back(*entry);
  }
  return out;
}
