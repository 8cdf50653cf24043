#include "common/status_texts.h"

#include "common/settings_reader.h"
#include "common/site_profile_values.h"
#include "platform/window/tray_icon.h"

CStringArray StatusNames(const CString& customStatus) {
  if (!customStatus.isEmpty()) return customStatus.split(',');
  return {QStringLiteral(u"오프라인"), QStringLiteral(u"온라인"),   QStringLiteral(u"자리비움"),
          QStringLiteral(u"다른용무중"), QStringLiteral(u"통화중"), QStringLiteral(u"회의중")};
}

CString StatusText(int status, bool parenthesised, const CString& customStatus) {
  if (!customStatus.isEmpty()) {
    const CStringArray names = StatusNames(customStatus);
    const int index = (status >= STATUS_ONLINE && status <= STATUS_MEETING) ? status : STATUS_OFFLINE;
    const CString name = names.value(index);
    return parenthesised ? "(" + name + ")" : " - " + name;
  }
  switch (status) {
    case STATUS_ONLINE: return QStringLiteral(u" - 온라인");
    case STATUS_AWAY: return QStringLiteral(u" - 자리 비움");
    case STATUS_OTHER: return QStringLiteral(u" - 다른 용무중");
    case STATUS_PHONE: return QStringLiteral(u" - 통화 중");
    case STATUS_MEETING: return QStringLiteral(u" - 회의 중");
    default: return QStringLiteral(u" - 오프라인 표시");
  }
}

CString PresenceStatusText(int status, bool parenthesised) {
  return StatusText(status, parenthesised, ReadIniCached("CLIENT", "CUSTOM_STATUS", "Client.ini", CString()));
}

int TrayIconKindForStatus(int status) {
  return (status >= STATUS_ONLINE && status <= STATUS_MEETING) ? status : STATUS_OFFLINE;
}

CString TrayTipText(const CString& appName, const CString& statusText) {
  return (appName + statusText).left(kTrayTipChars - 1);
}
