#include "common/user_record_fields.h"

#include "common/session_state.h"
#include "common/site_values.h"
#include "common/user_directory.h"

bool UserRecordPart(const CString& userId, int part, CString& value) {
  const std::optional<DirectoryUser> user = FindDirectoryUser(userId.isEmpty() ? GetMyUserId() : userId);
  if (!user) return false;
  const CStringArray parts = user->info.split(QLatin1Char('#'));
  if (part < 0 || part >= parts.size()) return false;
  value = parts[part];
  return true;
}

bool IsUserRecordField12One(const CString& userId) {
  CString value;
  return UserRecordPart(userId, 11, value) && value == QLatin1String("1");
}

bool IsUserRecordField23Zero(const CString& userId) {
  if (!qv::SiteValues().Get(&SiteEditionValues::site65Edition)) return false;
  CString value;
  return UserRecordPart(userId, 23, value) && value == QLatin1String("0");
}
