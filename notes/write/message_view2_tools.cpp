// The composing tools of the second-generation view: recipients picked one by one,
// whole departments and buddy groups, the department questions of the recipients
// box, the recipient count's effect on the read-notify box, the check boxes under
// the body, file attachment through the open-file dialog and screen captures.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "common/alert_box.h"
#include "common/delegate_recipients.h"
#include "common/id_list.h"
#include "common/message_markup.h"
#include "common/region_capture.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_code.h"
#include "common/site_profile_values.h"
#include "common/text_resources.h"
#include "common/time_key.h"
#include "common/user_display_names.h"
#include "common/user_folders.h"
#include "common/user_ids_and_names.h"
#include "common/window_openers.h"
#include "notes/write/message_view2.h"
#include "platform/open_file_dialog.h"
#include "platform/window/owned_post.h"
#include "storage/db_emulator.h"
#include "storage/group_members.h"

namespace {

constexpr int kEmoticonBlockedBit = 0x8;
constexpr int kAttachBlockedBit = 0x10;
constexpr int kCaptureBlockedBit = 0x20;
constexpr int kHeaderFooterBlockedBit = 0x8000;

bool Site31() { return GetSiteCode() == QLatin1String("SITE31"); }

// The recipient limit: empty sets none; a value that is no number admits nobody.
bool OverRecipientLimit(qsizetype count) {
  const CString setting = CDBEmulator::GetInstance().GetConfigValue(QStringLiteral("MAX_USER_MSG"));
  if (setting.isEmpty()) return false;
  bool number = false;
  const qlonglong limit = setting.toLongLong(&number);
  return !number || limit < count;
}

CString UserLabel(const CString& id, const CString& given) {
  if (const User* user = CDBEmulator::GetInstance().FindUser(id)) {
    const CStringArray fields = user->info.split(QLatin1Char('#'));
    if (fields.size() > 3) return EscapeReservedChars(FormatUserNameList(fields), 15, false);
  }
  return EscapeReservedChars(given, 15, false);
}

}  // namespace

void CMessageView2::NoticeBlocked() {
  NoticeOverFrame(CResourceMgr::GetInstance().GetString("ST_NO_PERMISSION", QStringLiteral(u"해당 권한이 없습니다.")));
}

bool CMessageView2::Blocked(int bit) {
  if ((GetBlockedPermissionFlags(BLOCKED_PERMISSION_MESSAGE) & bit) == 0) return false;
  NoticeBlocked();
  return true;
}

void CMessageView2::NoticeRecipientLimit() {
  CString text = CResourceMgr::GetInstance().GetString(
      "ST_MAXIMUM_MESSAGE",
      QStringLiteral(u"쪽지 수신자 인원(<MAX_COUNT>명)을 초과하였습니다.\r\n\r\n※ 수신자 제한 인원 대상에서 부서는 제외됩니다."));
  text.replace("<MAX_COUNT>", CDBEmulator::GetInstance().GetConfigValue(QStringLiteral("MAX_USER_MSG")));
  NoticeOverFrame(text);
}

LRESULT CMessageView2::OnAddRecipients(WPARAM wParam, LPARAM) {
  const UserIdsAndNames users = qv::TakePostedValue<UserIdsAndNames>(wParam);
  CStringArray ids = users.ids.split(QLatin1Char(','), Qt::SkipEmptyParts);
  CStringArray names = users.names.split(QLatin1Char(','));
  if (!Writes()) return 0;
  while (names.size() < ids.size()) names << CString();
  if (Site31()) {
    CStringArray withIds, withNames;
    AddDelegateRecipients(GetSafeHwnd(), ids, names, withIds, withNames);
    ids = withIds;
    names = withNames;
  }
  if (OverRecipientLimit(ids.size())) {
    NoticeRecipientLimit();
    return 0;
  }
  CStringArray currentIds, currentNames;
  recipients_.GetRecipients(currentIds, currentNames);
  for (qsizetype i = 0; i < ids.size(); ++i) {
    if (currentIds.contains(ids[i]) || recipients_.IsPresent(1, ids[i])) continue;
    recipients_.AddEntry(ids[i], UserLabel(ids[i], names[i]), 1);
  }
  // Outside SITE11 the picker's answer is the whole list.
  if (!IsSite11Edition()) {
    CStringArray picked;
    for (const CString& id : ids) picked << StripIdSuffix(id);
    for (qsizetype i = 0; i < currentIds.size(); ++i)
      if (!picked.contains(StripIdSuffix(currentIds[i]))) recipients_.RemoveEntry(currentIds[i], currentNames[i]);
  }
  recipients_.Relayout();
  return 0;
}

LRESULT CMessageView2::OnAddGroupRecipients(WPARAM wParam, LPARAM) {
  const OpenNoteAddition addition = qv::TakePostedValue<OpenNoteAddition>(wParam);
  const CStringArray parts = addition.key.split(QLatin1Char('`'));
  const CString& kind = addition.text;
  if (!Writes() || parts.size() < 2) return 0;
  const CStringArray ids = parts[0].split(QLatin1Char(','), Qt::SkipEmptyParts);
  const CStringArray names = parts[1].split(QLatin1Char(','));
  const CString prefix = kind == QLatin1String("group") ? QStringLiteral("{GROUP_MY}") : QStringLiteral("{GROUP}");
  for (qsizetype i = 0; i < ids.size(); ++i) {
    const CString key = prefix + ids[i];
    const CString name = i < names.size() ? EscapeReservedChars(names[i], 15, false) : ids[i];
    if (recipients_.IsPresent(0, key)) continue;
    recipients_.AddEntry(key, name, 0);
  }
  recipients_.Relayout();
  body_.SetFocus();
  return 0;
}

bool CMessageView2::AnswerDepartmentQuestion(bool accepted, const CStringArray& words) {
  if (words.front() == QLatin1String("SUB_PART") && words.size() >= 3) {
    recipients_.AddEntry((accepted ? QStringLiteral("{GROUP}") : QStringLiteral("{GROUP_EXCLUDE}")) + words[1], words[2],
                         0);
    recipients_.Relayout();
    return true;
  }
  if (words.front() != QLatin1String("SUB_GROUP") || words.size() < 2) return false;
  CString ids, names;
  CollectGroupMembers(CDBEmulator::GetInstance().Directory(), words[1], ids, names, accepted);
  CStringArray memberIds = ids.split(QLatin1Char(','), Qt::SkipEmptyParts);
  CStringArray memberNames = names.split(QLatin1Char(','));
  if (OverRecipientLimit(memberIds.size() + static_cast<qsizetype>(recipients_.Entries().size()))) {
    NoticeRecipientLimit();
    return true;
  }
  if (Site31()) {
    CStringArray withIds, withNames;
    AddDelegateRecipients(GetSafeHwnd(), memberIds, memberNames, withIds, withNames);
    memberIds = withIds;
  }
  for (const CString& id : memberIds) {
    const User* user = CDBEmulator::GetInstance().FindUser(id);
    if (user == nullptr) continue;
    const CStringArray fields = user->info.split(QLatin1Char('#'));
    if (fields.size() > 2 && !recipients_.IsPresent(1, id)) recipients_.AddEntry(id, FormatUserNameList(fields), 1);
  }
  recipients_.Relayout();
  return true;
}

LRESULT CMessageView2::OnRecipientCount(WPARAM, LPARAM lParam) {
  if (CUSkinButton* removeAll = Button(kRemoveAll))
    removeAll->ShowWindow(!Site31() && Writes() && lParam > 0 ? SW_SHOW : SW_HIDE);
  if (record_.mode != 2) return 0;
  if (CUSkinCheckBox* notify = CheckBox(kReadNotify)) {
    // Departments are left out of read receipts: the box means nothing then.
    const bool group = recipients_.HasGroupEntry() != FALSE;
    if (group) notify->SetCheck(BST_UNCHECKED);
    notify->EnableWindow(group ? FALSE : TRUE);
  }
  return 0;
}

void CMessageView2::OnCheckBoxChanged(UINT id) {
  CUSkinCheckBox* box = CheckBox(id);
  if (box == nullptr) return;
  const bool on = box->GetCheck() == BST_CHECKED;
  CDBEmulator& store = CDBEmulator::GetInstance();
  switch (id) {
    case kReadNotify:
      recipients_.SetMarkAll(on ? TRUE : FALSE);
      store.SetConfigValue(QStringLiteral("MESSAGE/USE_RECEIVE_ALERT"), on ? QStringLiteral("Y") : QStringLiteral("N"));
      break;
    case kMobileSend:
      recipients_.SetMarkAll(on ? TRUE : FALSE);
      store.SetConfigValue(QStringLiteral("MESSAGE/USE_SEND_MESSAGE_TO_MOBILE"),
                           on ? QStringLiteral("Y") : QStringLiteral("N"));
      break;
    case kHugeAttachment:
      body_.skipSizeLimit = on ? 1 : 0;
      break;
    case kHeaderFooter:
      if (on && (GetBlockedPermissionFlags(BLOCKED_PERMISSION_MESSAGE) & kHeaderFooterBlockedBit) != 0) {
        NoticeBlocked();
        box->SetCheck(BST_UNCHECKED);
      }
      break;
    default:
      break;
  }
}

void CMessageView2::OnAttachFileCommand() {
  if (Blocked(kAttachBlockedBit)) return;
  CString allowed = CDBEmulator::GetInstance().GetConfigValue(QStringLiteral("USE_ADD_FILE"));
  if (allowed.isEmpty()) allowed = ReadSetting("CLIENT", "USE_ADD_FILE", "Client.ini", "Y");
  if (allowed == QLatin1String("N")) return;
  for (const CString& path : ChooseFilesToOpen(this)) AttachFile(path);
}

void CMessageView2::OnCaptureCommand(int mode) {
  if (Blocked(kCaptureBlockedBit)) return;
  StartRegionCapture(this, CString(), mode, 1);
}

LRESULT CMessageView2::OnEmoticonPicked(WPARAM wParam, LPARAM) {
  const CString emoticon = qv::TakePostedValue<CString>(wParam);
  if (!Writes() || emoticon.isEmpty() || Blocked(kEmoticonBlockedBit)) return 0;
  body_.InsertPictureFile(emoticon);
  body_.SetSelection(-1, -1);
  body_.SetFocus();
  return 0;
}

// The captured picture moves into the chat temporary folder under a new time key and
// joins the body as a file object.
LRESULT CMessageView2::OnCaptureReady(WPARAM wParam, LPARAM) {
  const CString captured = qv::TakePostedValue<CString>(wParam);
  if (!Writes() || captured.isEmpty()) return 0;
  QDir().mkpath(GetTalkTempFolder());
  const CString target = QDir(GetTalkTempFolder()).filePath(MakeTimeKey(18) + QStringLiteral(".jpg"));
  if (!QFile::rename(captured, target) && !QFile::copy(captured, target)) return 0;
  body_.InsertAttachment(target, TRUE, FALSE, QString::number(QFileInfo(target).size()));
  return 0;
}
