#include "platform/registry.h"

#include "platform/known_folders.h"
#include "platform/path_util.h"

namespace qv {

std::optional<QString> ReadRegistryString(RegistryRoot, const QString&, const QString&) { return std::nullopt; }
std::optional<DWORD> ReadRegistryDword(RegistryRoot, const QString&, const QString&) { return std::nullopt; }
bool RegistryKeyExists(RegistryRoot, const QString&) { return false; }
QStringList RegistrySubKeys(RegistryRoot, const QString&) { return {}; }
QStringList RegistryValueNames(RegistryRoot, const QString&) { return {}; }
bool CreateRegistryKey(RegistryRoot, const QString&) { return false; }
bool WriteRegistryString(RegistryRoot, const QString&, const QString&, const QString&) { return false; }
bool WriteRegistryDword(RegistryRoot, const QString&, const QString&, DWORD) { return false; }
bool DeleteRegistryValue(RegistryRoot, const QString&, const QString&) { return false; }
bool DeleteRegistryKey(RegistryRoot, const QString&) { return false; }
QString UserRegistryFile() { return JoinPath(RoamingAppDataFolder(), QStringLiteral("QuorvexDesk/registry.json")); }
QString MachineRegistryFile() { return ProgramFolder() + QStringLiteral("registry.json"); }

}  // namespace qv
