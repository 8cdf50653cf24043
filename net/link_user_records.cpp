#include "net/link_user_records.h"

#include "storage/db_emulator.h"

namespace {

LinkUserRecord CopyOf(const User* user) {
  LinkUserRecord record;
  if (user == nullptr) return record;
  record.found = true;
  record.partId = user->partId;
  record.info = user->info;
  record.ninthField = user->phoneStatus;
  return record;
}

}  // namespace

LinkUserRecord FindLinkUserRecord(const CString& userId) {
  CDBEmulator& store = CDBEmulator::GetInstance();
  const User* user = store.FindUser(userId);
  const auto hold = store.Directory().ReadLock();
  return CopyOf(user);
}

LinkUserRecord FindLinkUserInMap(const CString& userId) {
  CDBEmulator& store = CDBEmulator::GetInstance();
  const User* user = store.FindUserInMap(userId);
  const auto hold = store.Directory().ReadLock();
  return CopyOf(user);
}

CString FindUpperDepartmentId(const CString& partId) {
  CDBEmulator& store = CDBEmulator::GetInstance();
  const Part* part = store.FindPart(partId);
  const auto hold = store.Directory().ReadLock();
  return part != nullptr ? part->parentId : CString();
}
