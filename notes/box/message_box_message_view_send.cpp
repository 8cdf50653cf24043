// The road of a note sent from the reading pane: the note window's checks (one
// implementation, note_send_checks), the upload of the body's local attachments,
// the local copy and the hand-off to the server. Unlike the note window the pane
// adds no size information, keeps the note-id placeholder and the tabs of the text,
// shows no completion notice and keeps its note afterwards.
#include <QFileInfo>

#include "common/alert_box.h"
#include "common/message_markup.h"
#include "common/session_state.h"
#include "common/site_code.h"
#include "common/site_profile_values.h"
#include "common/time_key.h"
#include "net/outgoing_note.h"
#include "net/processor.h"
#include "notes/box/message_box_message_view.h"
#include "notes/box/note_markup.h"
#include "notes/lists/transfer_progress_popup.h"
#include "notes/write/note_attachments.h"
#include "notes/write/note_view_steps.h"
#include "notes/write/note_send_checks.h"
#include "platform/text_codec.h"
#include "platform/window/modal.h"
#include "common/web_link_values.h"
#include "storage/db_emulator.h"

namespace {

// The user's note permissions can forbid the header and footer.
constexpr int kHeaderFooterBlockedBit = 0x8000;

bool Checked(CUSkinCheckBox* box) { return box != nullptr && box->GetCheck() == BST_CHECKED; }

HWND TopOf(CWnd* pane) {
  CWnd* top = pane->GetTopLevelParent();
  return top != nullptr ? top->GetSafeHwnd() : pane->GetSafeHwnd();
}

}  // namespace

void CMessageBoxMessageView::OnSendCommand() {
  const NoteSendRefusal refusal = CheckNoteBeforeSend(recipients_.Entries(), body_, reservedFlag_ != 0, reservedTime_);
  if (refusal.Refused()) {
    CWnd* host = GetParent();
    if (refusal.systemIcon != 0) MessageBox(GetSafeHwnd(), refusal.text, GetApplicationName(), MB_OK | refusal.systemIcon);
    else ShowAlertBox(refusal.text, host != nullptr ? host->GetSafeHwnd() : GetSafeHwnd());
    return;
  }
  noteDate_ = MakeTimeKey(18);
  noteKey_ = GetMyUserId() + QLatin1Char('_') + noteDate_;
  const CStringArray attachments = body_.GetLocalAttachments();
  attachNameList_.clear();
  attachPathList_.clear();
  if (attachments.isEmpty()) {
    SendNote(1);
    return;
  }
  const CStringArray uploads = ListAttachmentsWithSizes(attachments, attachNameList_, attachPathList_);
  auto* upload = new CMessageUpDownProgress2();
  upload->SetColours(RGB(255, 255, 255), RGB(0xDA, 0xDA, 0xDA));
  if (!upload->CreateWithKey(this, uploads, noteKey_, TRUE, TRUE, FALSE, FALSE, FALSE)) {
    delete upload;
    SendNote(0);
    return;
  }
  upload->ShowWindow(SW_SHOW);
}

LRESULT CMessageBoxMessageView::OnUploadDone(WPARAM wParam, LPARAM) {
  SendNote(wParam != 0 ? 1 : 0);
  return 0;
}

void CMessageBoxMessageView::InsertHeaderFooter() {
  if ((GetBlockedPermissionFlags(BLOCKED_PERMISSION_MESSAGE) & kHeaderFooterBlockedBit) != 0) return;
  InsertHeaderFooterInto(body_);
}

void CMessageBoxMessageView::SendNote(int success) {
  if (success == 0) {
    ShowAlertBox(QStringLiteral(u"파일 전송을 실패하였습니다."), TopOf(this));
    return;
  }
  if (Checked(CheckBox(kHeaderFooter))) InsertHeaderFooter();
  CStringArray ids, names, entries;
  recipients_.GetRecipients(ids, names);
  for (qsizetype i = 0; i < ids.size(); ++i)
    entries << ids[i] + QLatin1Char('\\') + EscapeReservedChars(names.value(i), 15, true);
  receiverList_ = entries.join(QLatin1Char('/'));
  receiverIds_ = ids.join(QLatin1Char(','));
  const CString rich = body_.GetRtfText();
  const CString plain = body_.GetTextWithObjectTokens();
  const CString content = plain + QLatin1String(kRtfMarker) + rich;
  const bool alertAll = Checked(CheckBox(kReadNotify));
  const bool mobile = Checked(CheckBox(kMobile));
  const bool link = rich.contains(QLatin1String("{HYPERLINK"));
  const CString sizeInfo = alertAll ? QStringLiteral("{ALERTALL}") : CString();
  CDBEmulator& store = CDBEmulator::GetInstance();
  const CString folders = IsSite11Edition()
                              ? store.MatchNoteFolders(receiverList_, senderName_, content, QStringLiteral("SendMessage"))
                              : CString();
  store.InsertMessage(noteKey_, GetMyUserId(), GetMyName() + QLatin1Char('#') + GetMyPosition(), GetMyDeptName(),
                      noteDate_, 1, sizeInfo, CString(), content, attachPathList_, receiverList_, reservedTime_, folders,
                      0, link ? 1 : 0, alertAll ? 1 : 0, 0, individualSend_);
  if (!alertAll) {
    CStringArray marked;
    if (recipients_.GetMarkedKeys(marked) > 0) store.InsertMessageReadNotify(noteKey_, marked);
  }
  OutgoingNote note;
  note.deliveryIds = receiverIds_;
  note.subject = sizeInfo;
  note.noteId = noteKey_;
  note.attachments = attachNameList_;
  note.receivers = receiverList_;
  note.body = plain;
  note.richText = NoteFileTokensWithNames(body_.GetRtfText(), noteKey_);
  note.reserved = reservedFlag_ != 0;
  note.reservedTime = reservedTime_;
  note.hideReceivers = individualSend_ != 0;
  note.toMobile = mobile;
  CProcessor::GetInstance().SendMessageFromPc(note);
}
