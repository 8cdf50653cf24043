// The road of a written note in the second-generation view: the checks in their
// fixed order, the resident-number masking, the recipient count of a bulk note, the
// attachment checks and upload, and the note's assembly, local copy and hand-off to
// the server. The steps that wait for an answer (a confirm box, the server's count,
// the note-kind pop-up, the upload) continue from window messages.
#include <QFileInfo>
#include <memory>

#include "common/alert_box.h"
#include "common/date_display.h"
#include "common/file_cleanup.h"
#include "common/message_markup.h"
#include "common/resident_number.h"
#include "common/retention_limits.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_code.h"
#include "common/site_profile_values.h"
#include "common/text_resources.h"
#include "common/time_key.h"
#include "platform/window/owned_post.h"
#include "storage/dept_send_rule.h"
#include "common/user_folders.h"
#include "common/web_link_values.h"
#include "common/window_factory.h"
#include "net/outgoing_note.h"
#include "net/processor.h"
#include "notes/box/buddy_group_helpers.h"
#include "notes/box/note_markup.h"
#include "notes/lists/transfer_progress_popup.h"
#include "notes/write/note_send_checks.h"
#include "notes/write/message_type_select.h"
#include "notes/write/message_view2.h"
#include "notes/write/note_attachments.h"
#include "notes/write/note_view_steps.h"
#include "platform/text_codec.h"
#include "platform/window/modal.h"
#include "storage/db_emulator.h"

namespace {

constexpr int kAttachBlockedBit = 0x10;
constexpr int kHeaderFooterBlockedBit = 0x8000;
constexpr int kBulkNoteThreshold = 200;
constexpr const char* kSendAnswer = "SEND";
constexpr const char* kResidentAnswer = "CHECKRESIDENT";

bool SiteIs(const char* code) { return GetSiteCode() == QLatin1String(code); }

CString UserSetting(const char* key) { return CDBEmulator::GetInstance().GetConfigValue(QString::fromLatin1(key)); }

bool Checked(CUSkinCheckBox* box) { return box != nullptr && box->GetCheck() == BST_CHECKED; }

// The server counts departments by their ids.
CString DepartmentId(const CString& key) {
  return key.startsWith(QLatin1String("{GROUP}")) ? key.mid(7) : key;
}

// The department key with its positions merged: "<dept>^<first>|<next>|...".
struct MergedDepartment {
  CString department;
  CString key;
  CString labels;
};

}  // namespace

void CMessageView2::NoticeOverFrame(const CString& text) {
  CWnd* frame = GetParent();
  ShowAlertBox(text, frame != nullptr ? frame->GetSafeHwnd() : GetSafeHwnd());
}

void CMessageView2::SystemMessageBox(const CString& text, UINT icon) {
  MessageBox(GetSafeHwnd(), text, GetApplicationName(), MB_OK | icon);
}

void CMessageView2::OnSend() {
  if (SiteIs("SITE44")) {
    CStringArray ids, names;
    recipients_.GetRecipients(ids, names);
    const bool group = std::any_of(ids.begin(), ids.end(), [](const CString& id) { return id.contains("{GROUP"); });
    if (group) {
      CWnd* frame = GetParent();
      ShowConfirmBox(Text("ST_QUESTION_SEND2", u"전체(그룹)쪽지를 선택하셨습니다.\r\n\r\n수신범위를 확인해주세요. 전송하시겠습니까?"),
                     frame != nullptr ? frame->GetSafeHwnd() : GetSafeHwnd(), CStringArray{kSendAnswer},
                     GetSafeHwnd(), CString(), CString());
      return;
    }
  }
  ValidateAndSend();
}

void CMessageView2::ValidateAndSend() {
  if (!Writes()) return;
  if (!CheckBeforeSend()) {
    residentChecked_ = 0;
    return;
  }
  if (!MaskResidentNumbers()) return;
  if (AskUserCountIfNeeded()) return;
  UploadThenSend();
}

bool CMessageView2::CheckBeforeSend() {
  const NoteSendRefusal refusal = CheckNoteBeforeSend(recipients_.Entries(), body_, reservedOn_ != 0, reservedDate_);
  if (!refusal.Refused()) return true;
  if (refusal.systemIcon != 0) SystemMessageBox(refusal.text, refusal.systemIcon);
  else NoticeOverFrame(refusal.text);
  return false;
}

// The scan belongs to the text about to go: an accepted masking applies only to the
// very text the user was asked about; any other text is scanned and asked anew.
bool CMessageView2::MaskResidentNumbers() {
  if (!SiteIs("SITE34")) return true;
  const CString text = body_.GetText(false);
  std::vector<std::int32_t> positions;
  FindNumberPatterns(text, positions, QStringLiteral("\r"));
  if (positions.empty()) {
    residentChecked_ = 0;
    return true;
  }
  if (residentChecked_ == 0 || text != residentScannedText_) {
    residentChecked_ = 0;
    residentScannedText_ = text;
    CWnd* frame = GetParent();
    ShowConfirmBox(QStringLiteral(u"주민등록패턴이 감지되었습니다.\n주민등록번호 뒤 6자리를 *로 변환하여 전송하시겠습니까?"),
                   frame != nullptr ? frame->GetSafeHwnd() : GetSafeHwnd(), CStringArray{kResidentAnswer},
                   GetSafeHwnd(), CString(), CString());
    return false;
  }
  // The editor counts a paragraph break as one character, as the scanned text does.
  for (const std::int32_t position : positions) {
    body_.SetSel(position, position + 1);
    body_.ReplaceSel(QStringLiteral("*"));
  }
  body_.SetSel(-1, -1);
  residentScannedText_.clear();
  return true;
}

bool CMessageView2::AskUserCountIfNeeded() {
  if (!IsSite11Edition() && !SiteIs("SITE35")) return false;
  CStringArray departments;
  int total = 0;
  for (const auto& entry : recipients_.Entries()) {
    if (entry->isUser == 0 && entry->groupKind == 1) departments << DepartmentId(entry->key);
    else if (entry->isUser == 0 && entry->groupKind == 2) total += CountBuddyGroupMembers(entry->key);
    else ++total;
  }
  if (total < kBulkNoteThreshold && departments.isEmpty()) return false;
  CProcessor::GetInstance().RequestUserCount(departments.join(','), GetSafeHwnd());
  return true;
}

int CMessageView2::CountedPeople(int serverCount) const {
  int total = serverCount;
  for (const auto& entry : recipients_.Entries()) {
    if (entry->isUser != 0 || entry->groupKind == 0) ++total;
    else if (entry->groupKind == 2) total += CountBuddyGroupMembers(entry->key);
  }
  return total;
}

LRESULT CMessageView2::OnUserCount(WPARAM wParam, LPARAM) {
  if (CountedPeople(static_cast<int>(wParam)) < kBulkNoteThreshold) {
    UploadThenSend();
    return 0;
  }
  auto* kind = new CMessageTypeSelectWindow();
  CRect frame;
  (GetParent() != nullptr ? GetParent() : this)->GetWindowRect(&frame);
  const CRect around(frame.CenterPoint().x - 150, frame.CenterPoint().y - 85, frame.CenterPoint().x + 150,
                     frame.CenterPoint().y + 85);
  if (!kind->OpenPopup(around, GetParent(), this)) {
    delete kind;
    return 0;
  }
  kind->ShowWindow(SW_SHOW);
  childPopup_ = kind;
  typeSelectOpen_ = 1;
  return 0;
}

LRESULT CMessageView2::OnNoteKindChosen(WPARAM wParam, LPARAM) {
  if (wParam == 1) noteKind_ = QStringLiteral("ANNOUNCE");
  else if (wParam == 2) noteKind_ = QStringLiteral("GOODS");
  UploadThenSend();
  return 0;
}

LRESULT CMessageView2::OnPeerAnswer(WPARAM wParam, LPARAM lParam) {
  std::unique_ptr<CStringArray> words = qv::TakePosted<CStringArray>(lParam);
  if (!words || words->isEmpty()) return 0;
  const bool accepted = wParam == 1;
  if (AnswerDepartmentQuestion(accepted, *words)) return 0;
  if (words->front() == QLatin1String(kResidentAnswer)) {
    residentChecked_ = accepted ? 1 : 0;
    if (accepted) OnSend();
    else residentScannedText_.clear();
    return 0;
  }
  if (accepted && *words == CStringArray{kSendAnswer}) ValidateAndSend();
  return 0;
}

bool CMessageView2::CheckAttachments(const CStringArray& attachments, CStringArray& uploads) {
  const bool unpack = UserSetting("USE_WRAPSODY_UNPACK") == QLatin1String("Y");
  bool ownPaths = !unpack;
  for (const CString& path : attachments) {
    if (IsBlockedExtension(path, QStringLiteral("MSG"))) {
      NoticeOverFrame(QStringLiteral(u"해당 확장자는 전송하실 수 없습니다."));
      return false;
    }
    if (!unpack) continue;
    CString decrypted;
    const int code = DecryptDrmDocument(path, decrypted);
    if (code == 1 || static_cast<unsigned>(code) == 0x80000002u) {
      uploads << decrypted;
    } else if (code == -1) {
      uploads << path;
      ownPaths = true;
    } else {
      NoticeOverFrame(static_cast<unsigned>(code) == 0x8200000Au
                          ? QStringLiteral(u"객체 생성에 실패하였습니다.\r\n관리자에게 문의해주세요.")
                          : QStringLiteral(u"복호화에 실패하였습니다.\r\n관리자에게 문의해주세요."));
      return false;
    }
  }
  if (ownPaths) uploads = attachments;
  CUSkinCheckBox* huge = CheckBox(kHugeAttachment);
  if (huge == nullptr || Checked(huge)) return true;
  const CString limitText = UserSetting("MAX_FILE_MSG").isEmpty() ? QStringLiteral("1024") : UserSetting("MAX_FILE_MSG");
  const qint64 limit = limitText.toLongLong();
  if (limit <= 0) return true;
  qint64 total = 0;
  for (const CString& path : attachments) {
    const QFileInfo file(path);
    if (file.exists()) total += file.size();
    if (total > limit * 1048576) {
      CString text = QStringLiteral(u"전체 첨부파일의 크기가 [FILE_LENGTH] MByte를 초과하므로 전송하실 수 없습니다.");
      text.replace("[FILE_LENGTH]", limitText);
      SystemMessageBox(text, MB_ICONERROR);
      return false;
    }
  }
  return true;
}

void CMessageView2::UploadThenSend() {
  timeKey_ = MakeTimeKey(18);
  record_.noteKey = GetMyUserId() + QLatin1Char('_') + timeKey_;
  const CStringArray attachments = body_.GetLocalAttachments();
  if (!attachments.isEmpty() && (GetBlockedPermissionFlags(BLOCKED_PERMISSION_MESSAGE) & kAttachBlockedBit) != 0) {
    NoticeOverFrame(QStringLiteral(u"해당 권한이 없습니다."));
    residentChecked_ = 0;
    return;
  }
  CStringArray uploads;
  if (!CheckAttachments(attachments, uploads)) {
    residentChecked_ = 0;
    return;
  }
  attachNameList_.clear();
  attachPathList_.clear();
  if (attachments.isEmpty()) {
    SendNote(1);
    return;
  }
  // The uploads are those the checks passed; the lists name every file still on disk.
  ListAttachmentsWithSizes(attachments, attachNameList_, attachPathList_);
  auto* upload = new CMessageUpDownProgress2();
  upload->SetColours(RGB(255, 255, 255), RGB(0xDA, 0xDA, 0xDA));
  if (!upload->CreateWithKey(this, uploads, record_.noteKey, TRUE, TRUE, TRUE, FALSE, FALSE)) {
    delete upload;
    SendNote(0);
  }
}

LRESULT CMessageView2::OnUploadDone(WPARAM wParam, LPARAM) {
  SendNote(wParam != 0 ? 1 : 0);
  return 0;
}

void CMessageView2::BuildReceivers(const RecipientEntries& entries, bool groupAsEntry, CString& ids, CString& labels) {
  CStringArray keys, labelList, mergedLabels;
  std::vector<MergedDepartment> merged;
  for (const auto& entry : entries) {
    const CString name = EscapeReservedChars(entry->name, 15, true);
    if (groupAsEntry && entry->isUser == 0 && entry->key.contains(QLatin1Char('|'))) {
      const qsizetype bar = entry->key.indexOf(QLatin1Char('|'));
      const CString department = entry->key.left(bar), position = entry->key.mid(bar + 1);
      auto found = std::find_if(merged.begin(), merged.end(),
                                [&](const MergedDepartment& m) { return m.department == department; });
      if (found == merged.end()) merged.push_back({department, department + QLatin1Char('^') + position, CString()});
      else found->key += QLatin1Char('|') + position;
      mergedLabels << entry->key + QLatin1Char('\\') + name;
      continue;
    }
    CString key = entry->key;
    if (entry->isUser == 0 && !key.contains(QLatin1String("{GROUP"))) {
      if (entry->groupKind == 3) key = QStringLiteral("{GROUP_EXCLUDE}") + key;
      else if (!groupAsEntry || entry->groupKind == 1) key = QStringLiteral("{GROUP}") + key;
    }
    keys << key;
    labelList << key + QLatin1Char('\\') + name;
  }
  for (const MergedDepartment& m : merged)
    keys << (m.key.contains(QLatin1String("{GROUP")) ? m.key : QStringLiteral("{GROUP}") + m.key);
  labelList << mergedLabels;
  ids = keys.join(QLatin1Char(','));
  labels = labelList.join(QLatin1Char('/'));
}

void CMessageView2::InsertHeaderFooter() {
  if (!Checked(CheckBox(kHeaderFooter)) ||
      (GetBlockedPermissionFlags(BLOCKED_PERMISSION_MESSAGE) & kHeaderFooterBlockedBit) != 0)
    return;
  InsertHeaderFooterInto(body_);
}

void CMessageView2::SendNote(int success) {
  if (success == 0) {
    NoticeOverFrame(QStringLiteral(u"파일 전송을 실패하였습니다."));
    residentChecked_ = 0;
    return;
  }
  InsertHeaderFooter();
  CString receiverIds;
  BuildReceivers(recipients_.Entries(), record_.groupAsEntry != 0, receiverIds, receiverLabels_);
  const CString placeholder = QLatin1String(kCurrentNoteIdPlaceholder);
  CString rich = body_.GetRtfText();
  rich.replace(placeholder, record_.noteKey);
  CString plain = body_.GetTextWithObjectTokens();
  plain.replace(placeholder, record_.noteKey);
  plain.replace(QLatin1Char('\t'), QLatin1Char(' '));
  const CString content = plain + QLatin1String(kRtfMarker) + rich;
  const bool alertAll = Checked(CheckBox(kReadNotify)) && typeSelectOpen_ == 0;
  const bool mobile = Checked(CheckBox(kMobileSend));
  const bool link = rich.contains(QLatin1String("{HYPERLINK"));
  CRect client;
  GetClientRect(&client);
  CString sizeInfo = MakeSizeInfo(client.Width(), client.Height());
  if (alertAll) sizeInfo += QStringLiteral("{ALERTALL}");
  const bool individual = Checked(CheckBox(kIndividualSend));
  CDBEmulator& store = CDBEmulator::GetInstance();
  store.InsertMessage(record_.noteKey, GetMyUserId(), GetMyName() + QLatin1Char('#') + GetMyPosition(),
                      GetMyDeptName(), timeKey_, 1, sizeInfo, noteKind_, content, attachPathList_, receiverLabels_,
                      reservedDate_, CString(), 0, link ? 1 : 0, alertAll ? 1 : 0, 0, individual ? 1 : 0);
  if (!alertAll) {
    CStringArray marked;
    if (recipients_.GetMarkedKeys(marked) > 0) store.InsertMessageReadNotify(record_.noteKey, marked);
  }
  OutgoingNote note;
  note.deliveryIds = receiverIds;
  note.subject = sizeInfo;
  note.noteId = record_.noteKey;
  note.pictureName = noteKind_;
  note.attachments = attachNameList_;
  note.receivers = receiverLabels_;
  note.body = plain;
  note.richText = NoteFileTokensWithNames(body_.GetRtfText(), record_.noteKey);
  note.reserved = reservedOn_ != 0;
  note.reservedTime = reservedDate_;
  note.hideReceivers = individual;
  note.important = false;
  note.toMobile = mobile;
  CProcessor::GetInstance().SendMessageFromPc(note);
  sent_ = true;
  if (UserSetting("USE_WRAPSODY_UNPACK") == QLatin1String("Y")) DeleteTempFiles();
  CWnd* frame = GetParent();
  if (ReadIniCached("MESSAGE", "DO_NOT_USE_MESSAGE_ALERT", "Client.ini", "Y") == QLatin1String("N")) {
    ShowAlertBox(Text("ST_FILE_COMPLETE", u"전송을 완료하였습니다."),
                 frame != nullptr ? frame->GetSafeHwnd() : GetSafeHwnd(), 0, TRUE);
  } else if (frame != nullptr) {
    frame->PostMessage(WM_CLOSE);
  }
}
