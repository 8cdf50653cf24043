#pragma once
// A stand-in for the parts of the Windows registry the client uses.
// HKEY_CURRENT_USER is a per-user key store file,
//   RoamingAppDataFolder()/QuorvexDesk/registry.json;
// HKEY_LOCAL_MACHINE is a read-only machine layer in the program folder,
//   ProgramFolder()/registry.json (written by the installer, never by the client);
// HKEY_CLASSES_ROOT reads the user's "Software\Classes" first and then the machine's,
// and writes into the user's, as the merged Windows view does.
// Key paths use backslashes ("SOFTWARE\\Zelmora"); key paths and value names compare
// case-insensitively and keep the spelling they were created with. The empty value
// name is the key's default value. Every call reads the file afresh; writes replace
// the file atomically and are serialised within the process.
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/win_types.h"

namespace qv {

enum class RegistryRoot { CurrentUser, LocalMachine, ClassesRoot };

// Absent keys and values, values of the other type, and unreadable files read as
// std::nullopt.
std::optional<QString> ReadRegistryString(RegistryRoot root, const QString& keyPath, const QString& valueName);
std::optional<DWORD> ReadRegistryDword(RegistryRoot root, const QString& keyPath, const QString& valueName);
bool RegistryKeyExists(RegistryRoot root, const QString& keyPath);
// The names of the key's direct sub-keys and of its values, in creation order.
QStringList RegistrySubKeys(RegistryRoot root, const QString& keyPath);
QStringList RegistryValueNames(RegistryRoot root, const QString& keyPath);

// Writes create the key and every key above it. They fail (false) on the machine
// layer, on an empty key path and when the store cannot be written.
bool CreateRegistryKey(RegistryRoot root, const QString& keyPath);
bool WriteRegistryString(RegistryRoot root, const QString& keyPath, const QString& valueName, const QString& value);
bool WriteRegistryDword(RegistryRoot root, const QString& keyPath, const QString& valueName, DWORD value);
// False when the value or key does not exist. As on Windows, a key that still has
// sub-keys is not deleted.
bool DeleteRegistryValue(RegistryRoot root, const QString& keyPath, const QString& valueName);
bool DeleteRegistryKey(RegistryRoot root, const QString& keyPath);

// Where the two layers live (for the installer and for tests).
QString UserRegistryFile();
QString MachineRegistryFile();

}  // namespace qv

// The Windows names of the roots, so that ported code reads as it did.
using HKEY = qv::RegistryRoot;
inline constexpr HKEY HKEY_CURRENT_USER = qv::RegistryRoot::CurrentUser;
inline constexpr HKEY HKEY_LOCAL_MACHINE = qv::RegistryRoot::LocalMachine;
inline constexpr HKEY HKEY_CLASSES_ROOT = qv::RegistryRoot::ClassesRoot;
