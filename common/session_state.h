#pragma once
// The signed-in user's session values: who is signed in and what the server told
// us about that user. They live for the whole process; the login view and the
// protocol handlers write them on their threads while the user-interface thread
// and the database workers read them, so every value is guarded and every getter
// returns a copy.
#include <functional>

#include "platform/win_types.h"

// Identity. SetMyUserId applies the Client.ini [LOGINVIEW] CASESENSITIVE rule
// ("N" lower case, "Y" upper case) and derives the owner id, the id without its
// concurrent-sign-in suffix.
void SetMyUserId(const CString& id);
CString GetMyUserId();
CString GetOwnerId();

// The user's own ids as stored rows name them (with and without the suffix).
void SetMyOwnerIds(const CStringArray& ids);
void GetMyOwnerIds(CStringArray& appendTo);

void SetMyName(const CString& v);
CString GetMyName();
void SetMyPosition(const CString& v);
CString GetMyPosition();
void SetMyDeptName(const CString& v);
CString GetMyDeptName();
// The own department's code (the last element of the server's department path).
void SetMyPartCode(const CString& v);
CString GetMyPartCode();
void SetMyNameExtra(const CString& v);
CString GetMyNameExtra();
void SetMyNameRecord(const CString& v);
CString GetMyNameRecord();
void SetSharedPhoneHash(const CString& v);
CString GetSharedPhoneHash();
void SetSharedPassHash(const CString& v);
CString GetSharedPassHash();

void SetMyStatus(int status);
int GetMyStatus();
void SetStatusBeforeAutoAway(int status);
int GetStatusBeforeAutoAway();

void SetMyNickname(const CString& v);
CString GetMyNickname();
void SetMyInfoPublic(int isPublic);
int IsMyInfoPublic();

void SetLoginEmpCode(const CString& v);
CString GetLoginEmpCode();
// With the remembered-password mode on, an empty text and the one-character
// placeholder (backspace) that the login view shows for a remembered password
// keep the stored password.
void SetLoginPassword(const CString& password);
CString GetLoginPassword();
void SetLoginExtraField(const CString& v);
CString GetLoginExtraField();
// The one-time password typed in the login form.
void SetLoginOtp(const CString& v);
CString GetLoginOtp();

// The launch login pair: the id and key a launch payload, a sign-on link or a restart
// hands to the login view (kept trimmed in the launch values, common/launch_values.h).
void SetLaunchLoginPair(const CString& id, const CString& key);
CString GetLaunchLoginId();
CString GetLaunchLoginKey();

void SetPortalLinkageToken(const CString& v);
CString GetPortalLinkageToken();
void SetEncEmail(const CString& v);
CString GetEncEmail();
void SetEncUserId(const CString& v);
CString GetEncUserId();
void SetCompanyName(const CString& v);
CString GetCompanyName();
void SetHomepageUrl(const CString& v);
CString GetHomepageUrl();

// '1' when the user's favourites folder exists; starts as the character '0'.
void SetMyFlagChar(const char* flag);
char GetMyFlagChar();

// Permission kinds that can be blocked for the user; a kind never set reads 0
// (nothing blocked).
enum MESSENGER_BLOCKED_PERMISSION : int {
  BLOCKED_PERMISSION_NONE = 0,
  BLOCKED_PERMISSION_CHAT,
  BLOCKED_PERMISSION_MESSAGE,
  BLOCKED_PERMISSION_FILE,
};
int GetBlockedPermissionFlags(MESSENGER_BLOCKED_PERMISSION kind);
// What the server blocks for the user, kind by kind.
void SetBlockedPermissionFlags(MESSENGER_BLOCKED_PERMISSION kind, int flags);

// Employee numbers: piece 9 of the "#"-separated name record, or of the
// information text of the user's own organisation entry.
CString GetEmpCodeFromNameRecord();
CString GetMyEmpCode();

// 1 when the user-class part (the eleventh "#"-separated part) of the own cached
// information text is "FC" or "FM"; 0 otherwise, also without a cached record.
int IsMyUserClassFcOrFm();

// The unread items of every navigation tab together, written by the navigation bar
// after each counter change and read by the main window.
void SetTotalUnreadCount(int total);
int GetTotalUnreadCount();

// The organisation cache lives in the local store; it lends the information text
// (the "#"-separated fourth field) of a cached user through this hook. Without it
// every user reads as not cached.
using UserInfoLookup = std::function<bool(const CString& userId, CString& infoText)>;
void SetUserInfoLookup(UserInfoLookup lookup);
bool HasUserInfoLookup();

// Fills name, position, department, name extra, the name record and, when field 7
// holds "phone,pass", the two shared hashes from the "#" record of a "Name" reply;
// then sets the status to 1.
void ApplyNameRecord(const CString& record);

// The logout reset: empties the user id, password, name and position and sets the
// status to 0; the other values keep their last contents.
void ResetSessionForLogout();
