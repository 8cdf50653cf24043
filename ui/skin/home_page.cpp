#include "ui/skin/home_page.h"

#include <QUrl>

#include "common/server_config_map.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/sign_on_token.h"
#include "platform/window/shell.h"
#include "platform/window/system_metrics.h"
#include "storage/db_emulator.h"

CString HomePageUserId(const CString& userId, bool splitId) {
  CString id = userId;
  if (splitId) {
    const int at = id.indexOf(QLatin1Char('@'));
    if (at >= 0) id = id.left(at);
  }
  id.replace(QLatin1Char('-'), QLatin1Char('@'));
  return id;
}

CString FillHomePageUrl(const CString& url, const HomePageValues& values) {
  const CString id = HomePageUserId(values.userId, values.splitId);
  CString filled = url;
  filled.replace(QStringLiteral("<EMPCODE>"), values.empCode);
  filled.replace(QStringLiteral("<USERID>"), id);
  filled.replace(QStringLiteral("<USER_ID>"), id);
  filled.replace(QStringLiteral("<PART_CODE>"), values.partCode);
  if (!values.token.isEmpty()) filled.replace(QStringLiteral("<TOKEN>"), values.token);
  return filled;
}

CSize HomePageWindowSize() {
  const CString width = ServerConfigMap::Get(QStringLiteral("HOME_WIDTH"));
  const CString height = ServerConfigMap::Get(QStringLiteral("HOME_HEIGHT"));
  return CSize(width.isEmpty() ? GetSystemMetrics(SM_CXSCREEN) : width.toInt(),
               height.isEmpty() ? GetSystemMetrics(SM_CYSCREEN) : height.toInt());
}

BOOL OpenHomePage() {
  const CString url = CDBEmulator::GetInstance().GetConfigValue(QStringLiteral("HOME_URL"));
  if (url.isEmpty()) return FALSE;
  HomePageValues values;
  values.userId = GetMyUserId();
  values.empCode = GetMyEmpCode();
  if (std::optional<User> me = CDBEmulator::GetInstance().Directory().CopyUser(values.userId)) values.partCode = me->partId;
  values.token = GetSignOnToken();
  values.splitId = ReadSetting(QStringLiteral("CLIENT"), QStringLiteral("USE_SPLIT_ID"), QStringLiteral("Client.ini"),
                               QStringLiteral("N")) == QLatin1String("Y");
  const CString filled = FillHomePageUrl(url, values);
  const QString scheme = QUrl(filled).scheme().toLower();
  if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) return FALSE;
  // The desktop's browser places and sizes its own window, so HomePageWindowSize is
  // only what a sized window would take.
  return qv::OpenUrl(filled) ? TRUE : FALSE;
}
