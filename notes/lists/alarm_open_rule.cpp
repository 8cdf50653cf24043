// The alarm opening rule the note lists and the note tab's row menu share.
#include "notes/lists/alarm_open_rule.h"

#include "common/window_openers.h"
#include "net/site_sso_link.h"

namespace {
constexpr int kUrlField = 6;
constexpr int kTypeField = 8;

CString FieldOf(const CStringArray& fields, int index) { return fields.size() > index ? fields[index] : CString(); }
}  // namespace

bool OpenAlarmByRule(const CString& alarmId, const CStringArray& fields, const CString& detailSetting) {
  const CString url = FieldOf(fields, kUrlField);
  const CString type = FieldOf(fields, kTypeField);
  if (detailSetting == QLatin1String("N")) {
    OpenSiteSsoLink(url, alarmId, false, type);
    return true;
  }
  if (detailSetting != QLatin1String("Y") && (type.toInt() & 1) != 0) {
    OpenSiteSsoLink(url, alarmId, false, CString());
    return true;
  }
  ShowSystemAlertWindow(alarmId);
  return false;
}
