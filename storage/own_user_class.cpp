#include "storage/own_user_class.h"

#include "common/session_state.h"
#include "storage/db_emulator.h"

namespace {
constexpr int kUserClassField = 10;
}  // namespace

bool IsMyUserClassFcOrFm(CDBEmulator& store) {
  const User* own = store.FindUserInMap(GetMyUserId());
  if (own == nullptr) return false;
  const CStringArray fields = own->info.split('#');
  if (fields.size() <= kUserClassField) return false;
  const CString userClass = fields[kUserClassField];
  return userClass == QLatin1String("FC") || userClass == QLatin1String("FM");
}

bool IsMyUserClassFcOrFm() { return IsMyUserClassFcOrFm(CDBEmulator::GetInstance()); }
