#include "storage/database_key.h"

#include <mutex>

#include "common/settings_reader.h"
#include "platform/text_codec.h"

namespace {

std::mutex g_keyLock;
std::string g_key = qv::kDefaultDatabaseKey;

}  // namespace

namespace qv {

std::string DatabaseKey() {
  std::lock_guard<std::mutex> guard(g_keyLock);
  return g_key;
}

void SetDatabaseKey(const std::string& key) {
  std::lock_guard<std::mutex> guard(g_keyLock);
  g_key = key.empty() ? std::string(kDefaultDatabaseKey) : key;
}

void LoadDatabaseKeySetting() {
  const CString configured = ReadSetting("SETTING", "DB_KEY", "Client.ini", CString());
  SetDatabaseKey(qv::ToUtf8(configured).toStdString());
}

}  // namespace qv
