#include "common/session_state.h"

#include <map>
#include <mutex>

#include "common/id_list.h"
#include "common/settings_reader.h"
#include "common/site_code.h"

namespace {

// One lock for all session values: they change rarely (sign-in, a few replies)
// and are read everywhere, so a plain mutex costs nothing that matters.
struct SessionValues {
  std::mutex lock;
  CString userId, ownerId;
  CStringArray ownerIds;
  CString name, position, deptName, nameExtra, nameRecord;
  CString sharedPhoneHash, sharedPassHash;
  int status = 0;
  int statusBeforeAutoAway = 0;
  CString nickname;
  int infoPublic = 1;
  CString loginEmpCode, loginPassword, loginExtraField;
  CString portalLinkageToken, encEmail, encUserId, companyName, homepageUrl;
  char flagChar = '0';
  std::map<int, int> blockedPermissions;
  UserInfoLookup userInfoLookup;
};

SessionValues& Session() {
  static SessionValues values;
  return values;
}

CString Read(CString SessionValues::*field) {
  SessionValues& s = Session();
  std::lock_guard<std::mutex> guard(s.lock);
  return s.*field;
}

void Write(CString SessionValues::*field, const CString& value) {
  SessionValues& s = Session();
  std::lock_guard<std::mutex> guard(s.lock);
  s.*field = value;
}

int ReadInt(int SessionValues::*field) {
  SessionValues& s = Session();
  std::lock_guard<std::mutex> guard(s.lock);
  return s.*field;
}

void WriteInt(int SessionValues::*field, int value) {
  SessionValues& s = Session();
  std::lock_guard<std::mutex> guard(s.lock);
  s.*field = value;
}

CString ApplyIdCaseRule(const CString& id) {
  CString rule;
  if (ReadProfileText(GetInstalledClientIniPath(), "LOGINVIEW", "CASESENSITIVE", CString(), rule, 16) == 0)
    return id;
  if (rule == "N") return id.toLower();
  if (rule == "Y") return id.toUpper();
  return id;
}

CString PieceNine(const CString& hashSeparated) {
  const CStringArray pieces = hashSeparated.split(QLatin1Char('#'));
  return pieces.size() >= 10 ? pieces.at(9) : CString();
}

constexpr QChar kRememberedPasswordPlaceholder(8);

}  // namespace

void SetMyUserId(const CString& id) {
  const CString stored = ApplyIdCaseRule(id);
  const CString owner = StripIdSuffix(stored);
  SessionValues& s = Session();
  std::lock_guard<std::mutex> guard(s.lock);
  s.userId = stored;
  s.ownerId = owner;
}
CString GetMyUserId() { return Read(&SessionValues::userId); }
CString GetOwnerId() { return Read(&SessionValues::ownerId); }

void SetMyOwnerIds(const CStringArray& ids) {
  SessionValues& s = Session();
  std::lock_guard<std::mutex> guard(s.lock);
  s.ownerIds = ids;
}
void GetMyOwnerIds(CStringArray& appendTo) {
  SessionValues& s = Session();
  std::lock_guard<std::mutex> guard(s.lock);
  appendTo.append(s.ownerIds);
}

void SetMyName(const CString& v) { Write(&SessionValues::name, v); }
CString GetMyName() { return Read(&SessionValues::name); }
void SetMyPosition(const CString& v) { Write(&SessionValues::position, v); }
CString GetMyPosition() { return Read(&SessionValues::position); }
void SetMyDeptName(const CString& v) { Write(&SessionValues::deptName, v); }
CString GetMyDeptName() { return Read(&SessionValues::deptName); }
void SetMyNameExtra(const CString& v) { Write(&SessionValues::nameExtra, v); }
CString GetMyNameExtra() { return Read(&SessionValues::nameExtra); }
void SetMyNameRecord(const CString& v) { Write(&SessionValues::nameRecord, v); }
CString GetMyNameRecord() { return Read(&SessionValues::nameRecord); }
void SetSharedPhoneHash(const CString& v) { Write(&SessionValues::sharedPhoneHash, v); }
CString GetSharedPhoneHash() { return Read(&SessionValues::sharedPhoneHash); }
void SetSharedPassHash(const CString& v) { Write(&SessionValues::sharedPassHash, v); }
CString GetSharedPassHash() { return Read(&SessionValues::sharedPassHash); }

void SetMyStatus(int status) { WriteInt(&SessionValues::status, status); }
int GetMyStatus() { return ReadInt(&SessionValues::status); }
void SetStatusBeforeAutoAway(int status) { WriteInt(&SessionValues::statusBeforeAutoAway, status); }
int GetStatusBeforeAutoAway() { return ReadInt(&SessionValues::statusBeforeAutoAway); }

void SetMyNickname(const CString& v) { Write(&SessionValues::nickname, v); }
CString GetMyNickname() { return Read(&SessionValues::nickname); }
void SetMyInfoPublic(int isPublic) { WriteInt(&SessionValues::infoPublic, isPublic); }
int IsMyInfoPublic() { return ReadInt(&SessionValues::infoPublic); }

void SetLoginEmpCode(const CString& v) { Write(&SessionValues::loginEmpCode, v); }
CString GetLoginEmpCode() { return Read(&SessionValues::loginEmpCode); }

void SetLoginPassword(const CString& password) {
  const bool isPlaceholder =
      password.isEmpty() || (password.size() == 1 && password.at(0) == kRememberedPasswordPlaceholder);
  if (IsRememberedPasswordMode() && isPlaceholder) return;
  Write(&SessionValues::loginPassword, password);
}
CString GetLoginPassword() { return Read(&SessionValues::loginPassword); }
void SetLoginExtraField(const CString& v) { Write(&SessionValues::loginExtraField, v); }
CString GetLoginExtraField() { return Read(&SessionValues::loginExtraField); }

void SetPortalLinkageToken(const CString& v) { Write(&SessionValues::portalLinkageToken, v); }
CString GetPortalLinkageToken() { return Read(&SessionValues::portalLinkageToken); }
void SetEncEmail(const CString& v) { Write(&SessionValues::encEmail, v); }
CString GetEncEmail() { return Read(&SessionValues::encEmail); }
void SetEncUserId(const CString& v) { Write(&SessionValues::encUserId, v); }
CString GetEncUserId() { return Read(&SessionValues::encUserId); }
void SetCompanyName(const CString& v) { Write(&SessionValues::companyName, v); }
CString GetCompanyName() { return Read(&SessionValues::companyName); }
void SetHomepageUrl(const CString& v) { Write(&SessionValues::homepageUrl, v); }
CString GetHomepageUrl() { return Read(&SessionValues::homepageUrl); }

void SetMyFlagChar(const char* flag) {
  if (flag == nullptr) return;
  SessionValues& s = Session();
  std::lock_guard<std::mutex> guard(s.lock);
  s.flagChar = *flag;
}
char GetMyFlagChar() {
  SessionValues& s = Session();
  std::lock_guard<std::mutex> guard(s.lock);
  return s.flagChar;
}

int GetBlockedPermissionFlags(MESSENGER_BLOCKED_PERMISSION kind) {
  SessionValues& s = Session();
  std::lock_guard<std::mutex> guard(s.lock);
  return s.blockedPermissions[static_cast<int>(kind)];
}

CString GetEmpCodeFromNameRecord() { return PieceNine(GetMyNameRecord()); }

void SetUserInfoLookup(UserInfoLookup lookup) {
  SessionValues& s = Session();
  std::lock_guard<std::mutex> guard(s.lock);
  s.userInfoLookup = std::move(lookup);
}

CString GetMyEmpCode() {
  if (GetMyNameRecord().isEmpty()) return CString();
  UserInfoLookup lookup;
  {
    SessionValues& s = Session();
    std::lock_guard<std::mutex> guard(s.lock);
    lookup = s.userInfoLookup;
  }
  CString info;
  if (!lookup || !lookup(GetMyUserId(), info)) return CString();
  return PieceNine(info);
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

void ResetSessionForLogout() {
  SetMyUserId(CString());
  // Through the setter: in the remembered-password mode the password stays, so
  // that the next sign-in with the placeholder still has it.
  SetLoginPassword(CString());
  SetMyName(CString());
  SetMyPosition(CString());
  SetMyStatus(0);
}
