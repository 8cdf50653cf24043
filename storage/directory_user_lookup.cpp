#include "storage/directory_user_lookup.h"

#include "common/user_directory.h"
#include "storage/db_emulator.h"

namespace {

std::optional<DirectoryUser> LookUp(CDBEmulator& store, const CString& userId) {
  const std::optional<User> user = store.Directory().CopyUser(userId);
  if (!user) return std::nullopt;
  // A record whose presence has not arrived yet reads as offline.
  return DirectoryUser{user->id, user->status.isEmpty() ? CString("0") : user->status, user->info};
}

}  // namespace

void InstallDirectoryUserLookup() {
  // The shared store is looked up at each call, so installing does not create it.
  SetDirectoryUserLookup([](const CString& userId) { return LookUp(CDBEmulator::GetInstance(), userId); });
}

void InstallDirectoryUserLookup(CDBEmulator& store) {
  CDBEmulator* target = &store;
  SetDirectoryUserLookup([target](const CString& userId) { return LookUp(*target, userId); });
}
