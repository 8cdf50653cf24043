#include "common/session_state.h"

#include "common/upward_hooks.h"

#include <atomic>
#include <map>

#include "common/guarded_value.h"
#include "common/id_list.h"
#include "common/launch_values.h"
#include "common/settings_reader.h"
#include "common/site_code.h"

namespace {

// One lock for all session values: they change rarely (sign-in, a few replies)
// and are read everywhere, so a plain mutex costs nothing that matters.
struct SessionValues {
  CString userId, ownerId;
  CStringArray ownerIds;
  CString name, position, deptName, nameExtra, nameRecord;
  CString partCode;  // the own department code, the last of MYPARTNAME's path
  CString sharedPhoneHash, sharedPassHash;
  int status = 0;
  int statusBeforeAutoAway = 0;
  CString nickname;
  int infoPublic = 1;
  CString loginEmpCode, loginPassword, loginExtraField, loginOtp;
  CString portalLinkageToken, encEmail, encUserId, companyName, homepageUrl;
  char flagChar = '0';
  std::map<int, int> blockedPermissions;
  UserInfoLookup userInfoLookup;
};

qv::CGuardedValue<SessionValues>& Session() {
  static qv::CGuardedValue<SessionValues> values;
  return values;
}

CString ApplyIdCaseRule(const CString& id) {
  CString rule;
  if (ReadProfileText(GetInstalledClientIniPath(), "LOGINVIEW", "CASESENSITIVE", CString(), rule, 16) == 0)
    return id;
  if (rule == "N") return id.toLower();
  if (rule == "Y") return id.toUpper();
  return id;
}

// The employee code: the tenth "#"-separated field of a name record or information text.
CString EmployeeCodeField(const CString& hashSeparated) {
  const CStringArray pieces = hashSeparated.split(QLatin1Char('#'));
  return pieces.size() >= 10 ? pieces.at(9) : CString();
}

constexpr QChar kRememberedPasswordPlaceholder(8);

}  // namespace

void SetMyUserId(const CString& id) {
  const CString stored = ApplyIdCaseRule(id);
  const CString owner = StripIdSuffix(stored);
  Session().With([&](SessionValues& s) {
    s.userId = stored;
    s.ownerId = owner;
  });
}
CString GetMyUserId() { return Session().Get(&SessionValues::userId); }
CString GetOwnerId() { return Session().Get(&SessionValues::ownerId); }

void SetMyOwnerIds(const CStringArray& ids) { Session().Set(&SessionValues::ownerIds, ids); }
void GetMyOwnerIds(CStringArray& appendTo) { appendTo.append(Session().Get(&SessionValues::ownerIds)); }

void SetMyName(const CString& v) { Session().Set(&SessionValues::name, v); }
CString GetMyName() { return Session().Get(&SessionValues::name); }
void SetMyPosition(const CString& v) { Session().Set(&SessionValues::position, v); }
CString GetMyPosition() { return Session().Get(&SessionValues::position); }
void SetMyDeptName(const CString& v) { Session().Set(&SessionValues::deptName, v); }
CString GetMyDeptName() { return Session().Get(&SessionValues::deptName); }
void SetMyPartCode(const CString& v) { Session().Set(&SessionValues::partCode, v); }
CString GetMyPartCode() { return Session().Get(&SessionValues::partCode); }
void SetMyNameExtra(const CString& v) { Session().Set(&SessionValues::nameExtra, v); }
CString GetMyNameExtra() { return Session().Get(&SessionValues::nameExtra); }
void SetMyNameRecord(const CString& v) { Session().Set(&SessionValues::nameRecord, v); }
CString GetMyNameRecord() { return Session().Get(&SessionValues::nameRecord); }
void SetSharedPhoneHash(const CString& v) { Session().Set(&SessionValues::sharedPhoneHash, v); }
CString GetSharedPhoneHash() { return Session().Get(&SessionValues::sharedPhoneHash); }
void SetSharedPassHash(const CString& v) { Session().Set(&SessionValues::sharedPassHash, v); }
CString GetSharedPassHash() { return Session().Get(&SessionValues::sharedPassHash); }

void SetMyStatus(int status) { Session().Set(&SessionValues::status, status); }
int GetMyStatus() { return Session().Get(&SessionValues::status); }
void SetStatusBeforeAutoAway(int status) { Session().Set(&SessionValues::statusBeforeAutoAway, status); }
int GetStatusBeforeAutoAway() { return Session().Get(&SessionValues::statusBeforeAutoAway); }

void SetMyNickname(const CString& v) { Session().Set(&SessionValues::nickname, v); }
CString GetMyNickname() { return Session().Get(&SessionValues::nickname); }
void SetMyInfoPublic(int isPublic) { Session().Set(&SessionValues::infoPublic, isPublic); }
int IsMyInfoPublic() { return Session().Get(&SessionValues::infoPublic); }

void SetLoginEmpCode(const CString& v) { Session().Set(&SessionValues::loginEmpCode, v); }
CString GetLoginEmpCode() { return Session().Get(&SessionValues::loginEmpCode); }

void SetLoginPassword(const CString& password) {
  const bool isPlaceholder =
      password.isEmpty() || (password.size() == 1 && password.at(0) == kRememberedPasswordPlaceholder);
  if (IsRememberedPasswordMode() && isPlaceholder) return;
  Session().Set(&SessionValues::loginPassword, password);
}
CString GetLoginPassword() { return Session().Get(&SessionValues::loginPassword); }
void SetLoginExtraField(const CString& v) { Session().Set(&SessionValues::loginExtraField, v); }
CString GetLoginExtraField() { return Session().Get(&SessionValues::loginExtraField); }
void SetLoginOtp(const CString& v) { Session().Set(&SessionValues::loginOtp, v); }
CString GetLoginOtp() { return Session().Get(&SessionValues::loginOtp); }

void SetPortalLinkageToken(const CString& v) { Session().Set(&SessionValues::portalLinkageToken, v); }
CString GetPortalLinkageToken() { return Session().Get(&SessionValues::portalLinkageToken); }
void SetEncEmail(const CString& v) { Session().Set(&SessionValues::encEmail, v); }
CString GetEncEmail() { return Session().Get(&SessionValues::encEmail); }
void SetEncUserId(const CString& v) { Session().Set(&SessionValues::encUserId, v); }
CString GetEncUserId() { return Session().Get(&SessionValues::encUserId); }
void SetCompanyName(const CString& v) { Session().Set(&SessionValues::companyName, v); }
CString GetCompanyName() { return Session().Get(&SessionValues::companyName); }
void SetHomepageUrl(const CString& v) { Session().Set(&SessionValues::homepageUrl, v); }
CString GetHomepageUrl() { return Session().Get(&SessionValues::homepageUrl); }

void SetMyFlagChar(const char* flag) {
  if (flag == nullptr) return;
  Session().Set(&SessionValues::flagChar, *flag);
}
char GetMyFlagChar() { return Session().Get(&SessionValues::flagChar); }

int GetBlockedPermissionFlags(MESSENGER_BLOCKED_PERMISSION kind) {
  return Session().With([kind](SessionValues& s) { return s.blockedPermissions[static_cast<int>(kind)]; });
}

void SetBlockedPermissionFlags(MESSENGER_BLOCKED_PERMISSION kind, int flags) {
  Session().With([kind, flags](SessionValues& s) { s.blockedPermissions[static_cast<int>(kind)] = flags; });
}

CString GetEmpCodeFromNameRecord() { return EmployeeCodeField(GetMyNameRecord()); }

void SetUserInfoLookup(UserInfoLookup lookup) { Session().Set(&SessionValues::userInfoLookup, std::move(lookup)); }
bool HasUserInfoLookup() { return static_cast<bool>(Session().Get(&SessionValues::userInfoLookup)); }

int IsMyUserClassFcOrFm() {
  const UserInfoLookup lookup = Session().Get(&SessionValues::userInfoLookup);
  CString info;
  if (!lookup || !lookup(GetMyUserId(), info)) return 0;
  const CStringArray parts = info.split(QLatin1Char('#'));
  if (parts.size() < 11) return 0;
  const CString userClass = parts.at(10);
  return userClass == QLatin1String("FC") || userClass == QLatin1String("FM") ? 1 : 0;
}

namespace {
std::atomic<int> g_totalUnreadCount{0};
}  // namespace

void SetTotalUnreadCount(int total) { g_totalUnreadCount.store(total); }
int GetTotalUnreadCount() { return g_totalUnreadCount.load(); }

CString GetMyEmpCode() {
  if (GetMyNameRecord().isEmpty()) return CString();
  const UserInfoLookup lookup = Session().Get(&SessionValues::userInfoLookup);
  CString info;
  if (!lookup || !lookup(GetMyUserId(), info)) return CString();
  return EmployeeCodeField(info);
}

void ApplyNameRecord(const CString& record) {
  const CStringArray fields = record.split(QLatin1Char('#'));
  auto field = [&fields](int i) { return i < fields.size() ? fields.at(i) : CString(); };
  SetMyNameRecord(record);
  SetMyName(field(0));
  SetMyPosition(field(1));
  SetMyDeptName(field(2));
  SetMyNameExtra(field(5));
  const CString hashes = field(7);
  const qsizetype comma = hashes.indexOf(QLatin1Char(','));
  if (comma >= 0) {
    SetSharedPhoneHash(hashes.left(comma));
    SetSharedPassHash(hashes.mid(comma + 1));
  }
  SetMyStatus(1);
}

void SetLaunchLoginPair(const CString& id, const CString& key) {
  LaunchValues values = qv::GetLaunchValues();
  values.launchLoginId = id.trimmed();
  values.launchLoginKey = key.trimmed();
  qv::SetLaunchValues(values);
}
CString GetLaunchLoginId() { return qv::GetLaunchValues().launchLoginId; }
CString GetLaunchLoginKey() { return qv::GetLaunchValues().launchLoginKey; }

void ResetSessionForLogout() {
  SetMyUserId(CString());
  // Through the setter: in the remembered-password mode the password stays, so
  // that the next sign-in with the placeholder still has it.
  SetLoginPassword(CString());
  SetMyName(CString());
  SetMyPosition(CString());
  SetMyStatus(0);
}

QV_UPWARD_HOOK("UserInfoLookup", HasUserInfoLookup);
