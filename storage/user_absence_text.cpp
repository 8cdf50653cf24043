// The away or busy text a user left, read under the organisation cache's read lock.
#include "storage/user_absence_text.h"

#include "storage/db_emulator.h"

namespace {

bool LeavesAbsenceText(const CString& presence) {
  return presence == QLatin1String("2") || presence == QLatin1String("3");
}

CString TextForPresence(const User& user, const CString& presence) {
  if (!LeavesAbsenceText(presence)) return CString();
  return presence == QLatin1String("2") ? user.awayMessage : user.busyMessage;
}

}  // namespace

CString AbsenceTextOf(CDBEmulator& store, const CString& userId, const CString& presence) {
  // Tested before the lookup, so a presence without a text costs neither the search nor the lock.
  if (!LeavesAbsenceText(presence)) return CString();
  const User* user = store.FindUser(userId);
  if (user == nullptr) return CString();
  auto read = store.Directory().ReadLock();
  // The returned string is built before the lock object goes, so the user's fields are read under
  // the lock.
  return TextForPresence(*user, presence);
}

CString CurrentAbsenceTextOf(CDBEmulator& store, const CString& userId) {
  const User* user = store.FindUser(userId);
  if (user == nullptr) return CString();
  auto read = store.Directory().ReadLock();
  // Status and text are read under one hold of the lock: "3" picks busyMessage, "1" gives an empty
  // text.
  return TextForPresence(*user, user->status);
}
