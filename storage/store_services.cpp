#include "storage/store_services.h"

#include "common/session_state.h"
#include "storage/db_emulator.h"
#include "storage/directory_user_lookup.h"

void InstallStoreServices() {
  InstallConfigTableAccess();
  InstallDirectoryUserLookup();
  SetUserInfoLookup([](const CString& userId, CString& infoText) {
    const std::optional<User> user = CDBEmulator::GetInstance().Directory().CopyUser(userId);
    if (!user) return false;
    infoText = user->info;
    return true;
  });
}
