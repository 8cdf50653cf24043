#pragma once
// The key with which every per-user database of a deployment is enciphered. It is a
// deployment setting; the default is the value existing database files were made with,
// so those files still open when nothing is configured.
#include <string>

#include "platform/win_types.h"

namespace qv {

inline constexpr const char* kDefaultDatabaseKey = "72836qwm";

// The key in effect (UTF-8 bytes). Safe from any thread.
std::string DatabaseKey();
// Replaces the key for the rest of the run; an empty key restores the default.
void SetDatabaseKey(const std::string& key);
// Reads the installed Client.ini [SETTING] DB_KEY; keeps the default when it is absent.
void LoadDatabaseKeySetting();

}  // namespace qv
