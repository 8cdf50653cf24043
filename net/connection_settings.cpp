#include "net/connection_settings.h"

#include <QDir>
#include <QFile>

#include "common/debug_log.h"
#include "common/settings_reader.h"
#include "common/string_cipher.h"
#include "net/frame_buffer.h"
#include "platform/known_folders.h"

ConnectionSettings ReadConnectionSettings() {
  ConnectionSettings settings;
  CString caFile = ReadSetting("SETTING", "CA_FILE", "Client.ini", "");
  if (!caFile.isEmpty()) {
    caFile.replace('\\', '/');
    if (QDir::isRelativePath(caFile)) caFile = qv::ProgramFolder() + caFile;
    settings.caFile = QFile::encodeName(caFile).toStdString();
  }
  bool ok = false;
  const qulonglong limit = ReadSetting("SETTING", "MAX_FRAME_BYTES", "Client.ini", "").toULongLong(&ok);
  settings.maxFrameBytes = ok && limit > 0 ? static_cast<std::size_t>(limit) : qv::net::kDefaultMaxFrameBytes;
  const int connectMs = ReadSetting("SETTING", "CONNECT_TIMEOUT_MS", "Client.ini", "").toInt(&ok);
  settings.connectTimeoutMs = ok && connectMs > 0 ? connectMs : kDefaultConnectTimeoutMs;
  return settings;
}

void ApplySeedKeySetting() {
  const CString hex = ReadSetting("SETTING", "SEED_KEY", "Client.ini", "");
  if (hex.isEmpty()) {
    qv::SetSeedKey(qv::DefaultSeedKey());
    return;
  }
  if (!qv::SetSeedKeyHex(hex)) DebugLog("Client.ini [SETTING] SEED_KEY is not 32 hexadecimal digits; ignored\n");
}

CString DefaultServerHost() { return ReadSetting("SERVER", "DEFAULT_HOST", "Server.ini", "127.0.0.1"); }
