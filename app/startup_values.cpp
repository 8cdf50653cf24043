#include "app/startup_values.h"

#include "common/settings_reader.h"
#include "common/user_folders.h"
#include "platform/profile_file.h"

namespace {

CString ServerIniValue(const char* key, const char* defaultValue) {
  CString value;
  ReadProfileText(GetProgramFolder() + "Server.ini", "SERVER", key, defaultValue, value, 1024);
  return value;
}

int ServerIniPort(const char* key, const char* defaultValue) {
  bool ok = false;
  const int port = ServerIniValue(key, defaultValue).trimmed().toInt(&ok);
  return ok ? port : 0;
}

int NumberOr(const CString& text, int fallback) {
  if (text.isEmpty()) return fallback;
  bool ok = false;
  const int value = text.trimmed().toInt(&ok);
  return ok ? value : 0;
}

}  // namespace

ServerAddresses ReadServerAddresses(bool site11) {
  ServerAddresses a;
  if (site11) {
    a.authPort = 18006;
    return a;
  }
  a.serverHost = ServerIniValue("IP", "");
  a.serverPort = ServerIniPort("PORT", "0");
  a.proxyHost = ServerIniValue("PROXYIP", "");
  a.proxyPort = ServerIniPort("PROXYPORT", "0");
  a.cloudHost = ServerIniValue("CLOUDIP", "");
  a.cloudPort = ServerIniPort("CLOUDPORT", "0");
  a.videoHost = ServerIniValue("MCUIP", "0");
  a.videoPort = ServerIniPort("MCUPORT", "0");
  a.videoProxyHost = ServerIniValue("MCUPROXYIP", "0");
  a.videoProxyPort = ServerIniPort("MCUPROXYPORT", "0");
  // The development server's auth port; an installation without the key keeps 20003.
  a.authPort = NumberOr(ServerIniValue("AUTHPORT", ""), a.authPort);
  return a;
}

LoginWindowSize ReadLoginWindowSize() {
  LoginWindowSize size;
  size.width = NumberOr(ReadSetting("LOGINVIEW", "WIDTH", "Client.ini", ""), size.width);
  size.height = NumberOr(ReadSetting("LOGINVIEW", "HEIGHT", "Client.ini", ""), size.height);
  return size;
}

CString InstanceLockName() {
  const CString database = ReadSetting("SETTING", "DB_FILENAME", "Client.ini", "QuorvexChat.db");
  return database == QLatin1String("QuorvexChat.db") ? QStringLiteral("Quorvex7_001") : QStringLiteral("Quorvex7_002");
}
