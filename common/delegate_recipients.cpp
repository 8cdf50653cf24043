/*
 * Extends a recipient list with the delegates of absent users and tells the sender about it. The
 * list is copied first while absent ids are gathered; each absent id is then turned into notice
 * text, a step that also appends to the same output arrays. User data comes from the directory
 * cache, and a delegate not found there is requested through the main window, which holds up the
 * caller meanwhile.
 */
#include "common/delegate_recipients.h"

#include "common/messenger_mgr.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_values.h"
#include "common/text_convert.h"
#include "common/user_directory.h"
#include "platform/window/messages.h"
#include "platform/window/modal.h"
#include "platform/window/window_api.h"

namespace {

// By the wait rule of UM_REQUEST_USER_INFO this is (80 + 1) x 10 = 810 ms for each delegate that
// is not yet cached.
constexpr int kUserInfoWaitCount = 80;
constexpr int kDelegateIdField = 10;
constexpr int kDelegateNoteField = 11;
constexpr int kDelegationSwitchField = 12;

CStringArray Fields(const CString& record) {
  CStringArray fields;
  SplitString(record, fields, QStringLiteral("#"));
  return fields;
}

// SendMessage returns only after the window has handled the message, so the pointer to the local
// array stays valid throughout. The second lookup picks up an answer that reached the cache
// meanwhile; otherwise the result is empty.
std::optional<DirectoryUser> FindOrRequestUser(const CString& userId) {
  if (std::optional<DirectoryUser> cached = FindDirectoryUser(userId)) return cached;
  CStringArray request{userId};
  ::SendMessage(GETSINGLE(CMessengerMgr).GetMainWnd(), UM_REQUEST_USER_INFO, reinterpret_cast<WPARAM>(&request),
                kUserInfoWaitCount);
  return FindDirectoryUser(userId);
}

// The notice lines for one absent user; empty when no delegate applies. Adds the
// delegate to the outputs unless already there.
CString DelegateNotice(const CString& absentId, CStringArray& outIds, CStringArray& outNames) {
  const std::optional<DirectoryUser> absent = FindDirectoryUser(absentId);
  if (!absent) return CString();
  const CStringArray f = Fields(absent->info);
  // Tests the highest index used, 12, so a record passing this check has at least 13 fields and
  // the lower indexes below are valid too.
  if (f.size() <= kDelegationSwitchField || f[kDelegationSwitchField] != QStringLiteral("1")) return CString();
  const CString delegateId = f[kDelegateIdField];
  // One arg() call with all four texts fills the places in a single pass, so a "%1" inside a name
  // or note is not substituted again.
  const CString firstLine = QStringLiteral("%1(%2 %3) : %4 > ").arg(f[0], f[1], f[2], f[kDelegateNoteField]);
  if (delegateId.isEmpty() || delegateId == GetMyUserId()) return CString();
  const std::optional<DirectoryUser> delegate = FindOrRequestUser(delegateId);
  if (!delegate) return CString();
  const CStringArray d = Fields(delegate->info);
  const CString secondLine =
      d.size() > 2 ? QStringLiteral(u"대리수신자 %1(%2 %3)\r\n").arg(d[0], d[1], d[2]) : CString();
  // A delegate shared by two absent users, or already a recipient, is not added twice, yet the
  // notice lines are still returned for each absent user.
  if (!outIds.contains(delegateId)) {
    outIds << delegateId;
    outNames << GetDirectoryUserName(delegateId, delegateId);
  }
  return firstLine + secondLine;
}

CString NoticeCaption() {
  return ReadInstalledClientIni(QStringLiteral("CLIENT"), QStringLiteral("APP_NAME"),
                                qv::SiteValues().Get(&SiteEditionValues::applicationNameDefault));
}

}  // namespace

int AddDelegateRecipients(HWND owner, const CStringArray& ids, const CStringArray& names, CStringArray& outIds,
                          CStringArray& outNames) {
  // The outputs are emptied before the inputs are read, so they must not be the same arrays as ids
  // and names.
  outIds.clear();
  outNames.clear();
  CStringArray absentIds;
  for (int i = 0; i < ids.size(); ++i) {
    outIds << ids[i];
    // value() gives an empty text when names is shorter than ids, which keeps both outputs the
    // same length.
    outNames << names.value(i);
    const std::optional<DirectoryUser> user = FindDirectoryUser(ids[i]);
    if (user && user->presence == QStringLiteral("0")) absentIds << ids[i];
  }
  CString notice;
  // Runs after the copy loop so that the duplicate test sees all original recipients. Delegates
  // appended here are not checked for absence themselves, so delegation goes one step only.
  for (const CString& absentId : absentIds) notice += DelegateNotice(absentId, outIds, outNames);
  if (!notice.isEmpty()) {
    const HWND boxOwner = owner != 0 ? owner : GETSINGLE(CMessengerMgr).GetMainWnd();
    ::MessageBox(boxOwner,
                 QStringLiteral(u"다음 사용자는 현재 부재중이므로 대리 수신자에게 메시지가 전달됩니다.\r\n") + notice,
                 NoticeCaption(), MB_OK | MB_ICONINFORMATION);
  }
  return static_cast<int>(outIds.size());
}
