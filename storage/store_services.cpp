#include "storage/store_services.h"

#include "common/session_state.h"
#include "storage/db_emulator.h"

void InstallStoreServices() {
  InstallConfigTableAccess();
  SetUserInfoLookup([](const CString& userId, CString& infoText) {
    const std::optional<User> user = CDBEmulator::GetInstance().Directory().FindUser(userId);
    if (!user) return false;
    infoText = user->info;
    return true;
  });
}
