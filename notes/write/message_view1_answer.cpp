// The commands of a first-generation note window on a read or sent note: reply and
// reply to all, forward and resend (both wait for the attachments to be on disk),
// delete, downloading every attachment, the read status, print, the chat with the
// sender and the actions by code that other windows post.
#include <QDir>
#include <QFileInfo>

#include "common/alert_box.h"
#include "common/attachment_names.h"
#include "common/id_list.h"
#include "common/json_helpers.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/shell_folders.h"
#include "common/text_resources.h"
#include "common/user_folders.h"
#include "common/window_openers.h"
#include "notes/box/original_note.h"
#include "notes/write/message_view1.h"
#include "notes/write/message_window1.h"
#include "notes/write/note_answer.h"
#include "notes/write/note_window_messages.h"
#include "platform/menu.h"
#include "platform/window/window_api.h"
#include "storage/db_emulator.h"
#include "ui/skin/skin_menu.h"

namespace {

enum Column { kSenderId = 1, kSenderName = 2, kSenderPart = 3, kDate = 4, kSubjectColumn = 6, kContent = 9,
              kAttach = 10, kReceivers = 11, kDeletedMark = 19, kHiddenMark = 21 };

constexpr int kPrintBit = 0x200;
constexpr int kReplyBit = 0x400;
constexpr int kReplyAllBit = 0x800;
constexpr int kForwardBit = 0x1000;
constexpr int kDeleteBit = 0x2000;
constexpr UINT kDefaultFolderItem = 1000;
constexpr UINT kChosenFolderItem = 1001;

bool ReadRow(const CString& key, CStringTable& rows) {
  return !key.isEmpty() &&
         CDBEmulator::GetInstance().SelectMessages(rows, 2, key, 0, 0, 1, CString(), CString(), 0, CString()) &&
         rows.GetSize() > 0;
}

CString Cell(const CStringTable& rows, int column) {
  return rows.GetSize() > 0 ? rows.GetCell(0, column) : CString();
}

bool ReplyAllSwitchOn() { return ReadIniCached("MESSAGE", "USE_REPLY_ALL", "Client.ini", "Y") == QLatin1String("Y"); }

bool IsPicture(const CString& name) {
  return name.startsWith(QStringLiteral(u"(그림")) || name.indexOf(QStringLiteral(u"\\(그림")) > 0;
}

bool HoldsFolder(const CString& cell) { return cell.contains(QLatin1Char('\\')) || cell.contains(QLatin1Char('/')); }

}  // namespace

CString CMessageView::SenderId() const { return senderList_.GetRowCount() > 0 ? senderList_.GetItemText(0, 1) : CString(); }

CString CMessageView::SenderName() const {
  return senderList_.GetRowCount() > 0 ? senderList_.GetItemText(0, 2) : senderName_;
}

// A received picture not on disk under its name is in the note's download folder ("" when
// the note's id names no folder).
CString CMessageView::PictureLocalPath(const CString& cell) const {
  if (HoldsFolder(cell) || QFileInfo(cell).isFile()) return cell;
  const CString folder = NoteDownloadFolder(record_.key);
  return folder.isEmpty() ? CString() : folder + QLatin1Char('/') + cell;
}

// "" when the file belongs in the note's own folder and the note's id names none.
CString CMessageView::SavedFileFolder(const CString& name) const {
  const CString server = CDBEmulator::GetInstance().GetConfigValue(QStringLiteral("DOWNLOAD_FILE_PATH"));
  const bool perNote = (!server.isEmpty() && server != QLatin1String("NONE")) || IsPicture(name);
  return perNote ? NoteDownloadFolder(record_.key) : GetMessageDownloadFolder();
}

bool CMessageView::RunAnswerCommand(UINT id) {
  switch (id) {
    case kReply: Answer(false); return true;
    case kReplyAll: Answer(true); return true;
    case kForward:
      if (RefusedByPermission(kForwardBit)) return true;
      forwardPending_ = 1;
      attachList_.SaveAttachments();
      return true;
    case kResend:
      resendPending_ = 1;
      attachList_.SaveAttachments();
      return true;
    case kDelete: {
      if (RefusedByPermission(kDeleteBit)) return true;
      CWnd* frame = GetParent();
      ShowConfirmBox(QStringLiteral(u"선택한 쪽지를 삭제하시겠습니까?"),
                     frame != nullptr ? frame->GetSafeHwnd() : GetSafeHwnd(),
                     CStringArray{QStringLiteral("DELETE"), QStringLiteral("MESSAGE"), record_.key}, GetSafeHwnd(),
                     CString(), CString());
      return true;
    }
    case kDownloadAll: OnDownloadAll(); return true;
    case kReadStatus: OnReadStatus(); return true;
    case kPrint: OnPrint(); return true;
    case kChat:
      if (Reads()) OpenTalkWithUsers(SenderId(), SenderName(), 0);
      return true;
    default: return false;
  }
}

// ---- reply and reply to all ----

OPEN_MESSAGE_PARAM CMessageView::BuildAnswerRequest(bool all) const {
  OPEN_MESSAGE_PARAM request = OPEN_MESSAGE_PARAM::Write({SenderId()}, {SenderName()});
  if (all) {
    for (int row = 0; row < receiverList_.GetRowCount(); ++row) {
      const CString id = receiverList_.GetItemText(row, 1);
      if (receiverList_.GetItemText(row, 0) != QLatin1String("USER") || IsSameUserId(id)) continue;
      request.recipientIds << id;
      request.recipientNames << receiverList_.GetItemText(row, 2);
    }
  }
  request.subject = ReplySubjectOf(labelsCreated_ ? subjectLabel_.GetText() : CString());
  int pictures = 0;
  for (int row = 0; row < attachList_.GetRowCount(); ++row) {
    const CString cell = attachList_.GetItemText(row, 1);
    if (!IsPicture(CURoundIconList::CutDisplayName(cell))) continue;
    const CString path = PictureLocalPath(cell);
    if (path.isEmpty()) continue;
    request.attachPaths << path;
    ++pictures;
  }
  if (!all) request.pictureCount = pictures;
  return request;
}

void CMessageView::Answer(bool all) {
  if (RefusedByPermission(all ? kReplyAllBit : kReplyBit) || !Reads()) return;
  if (all) {
    if (!ReplyAllSwitchOn()) return;
    if (senderList_.GetRowCount() == 1 && SenderId() == GetMyUserId()) return;
  } else if (SenderId() == GetMyUserId()) {
    return;
  }
  const OPEN_MESSAGE_PARAM request = BuildAnswerRequest(all);
  const HWND opened = OpenNoteWindow(request);
  if (opened == 0) return;
  if (auto* next = dynamic_cast<CMessageWindow*>(CWnd::FromHandle(opened))) {
    InsertOriginalNote(body_.GetRtfText(), SenderName(), sentDate_, receiversText_, next->View().Body(), 1);
    next->View().Body().SetFontRecord(TRUE);
  }
  if (CWnd* frame = GetParent()) frame->PostMessage(WM_CLOSE);
}

// ---- resend ----

OPEN_MESSAGE_PARAM CMessageView::BuildResendRequest() const {
  OPEN_MESSAGE_PARAM request = OPEN_MESSAGE_PARAM::Write();
  request.flags = NOTE_OPEN_ASK_MISSING;
  for (int row = 0; row < receiverList_.GetRowCount(); ++row) {
    request.recipientIds << receiverList_.GetItemText(row, 1);
    request.recipientNames << receiverList_.GetItemText(row, 2);
  }
  const CString server = CDBEmulator::GetInstance().GetConfigValue(QStringLiteral("DOWNLOAD_FILE_PATH"));
  const bool serverPaths = !server.isEmpty() && server != QLatin1String("NONE");
  int pictures = 0;
  CString documentRecord;
  for (int row = 0; row < attachList_.GetRowCount(); ++row) {
    const CString cell = attachList_.GetItemText(row, 1);
    const CString data = attachList_.GetItemText(row, 6);
    if (IsJsonText(data)) {
      request.attachPaths << GetJsonString(data, "filename");
      documentRecord = data;
      continue;
    }
    CString path = cell;
    bool counted = HoldsFolder(cell) && IsPicture(CURoundIconList::CutDisplayName(cell));
    if (!HoldsFolder(cell) && !QFileInfo(cell).isFile()) {
      const CString folder = SavedFileFolder(cell);
      if (folder.isEmpty()) continue;
      path = QDir(folder).filePath(cell);
      counted = IsPicture(cell) && !serverPaths;
    }
    if (counted) ++pictures;
    // Without the cloud drive of its site edition a file goes as its local path.
    request.attachPaths << path;
  }
  request.subject = labelsCreated_ ? subjectLabel_.GetText() : CString();
  request.picturePath = picturePath_;
  request.pictureCount = pictures;
  request.docFileId = documentRecord;
  return request;
}

LRESULT CMessageView::OnResendReady(WPARAM, LPARAM) {
  const HWND opened = OpenNoteWindow(BuildResendRequest());
  if (opened == 0) return 0;
  if (auto* next = dynamic_cast<CMessageWindow*>(CWnd::FromHandle(opened)))
    next->View().Body().StreamInRtf(body_.GetRtfText().toLatin1(), false);
  resendPending_ = 0;
  if (CWnd* frame = GetParent()) frame->PostMessage(WM_CLOSE);
  return 0;
}

// ---- download, read status, print ----

void CMessageView::OnDownloadAll() {
  if (attachList_.GetRowCount() == 0) {
    NoticeOverFrame(QStringLiteral(u"다운로드할 파일이 없습니다."));
    return;
  }
  UINT chosen = kChosenFolderItem;
  if (ReadIniCached("MESSAGE", "USE_RCLICK_DOWNLOAD_ALL_ATTACH", "Client.ini", "Y") != QLatin1String("N")) {
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, kDefaultFolderItem, QStringLiteral(u"기본 저장 폴더 다운로드"));
    menu.AppendMenu(MF_STRING, kChosenFolderItem, QStringLiteral(u"폴더 지정 다운로드"));
    chosen = TrackSkinnedPopupMenu(&menu, this, -1, -1, -1, CString(), CString(), 0, 0);
  }
  if (chosen == kDefaultFolderItem) {
    attachList_.DownloadAllAttachments(CString());
  } else if (chosen == kChosenFolderItem) {
    const CString folder = BrowseForFolder(GetLastChosenFolder());
    if (!folder.isEmpty()) attachList_.DownloadAllAttachments(folder);
  }
}

void CMessageView::ReadStatusLists(CStringArray& ids, CStringArray& names, CStringArray& dates, bool& deleted) {
  CStringTable rows;
  CString receivers = receiversText_;
  deleted = false;
  if (ReadRow(record_.key, rows)) {
    readerIds_.clear();
    readerNames_.clear();
    readerDates_.clear();
    CDBEmulator::GetInstance().GetMessageReaders(record_.key, readerIds_, readerNames_, readerDates_);
    receivers = Cell(rows, kReceivers);
    deleted = Cell(rows, kDeletedMark) == QLatin1String("Y");
  }
  OrderReadStatus(receivers, readerIds_, readerNames_, readerDates_, ids, names, dates);
}

void CMessageView::OnReadStatus() {
  CStringArray ids, names, dates;
  bool deleted = false;
  ReadStatusLists(ids, names, dates, deleted);
  CWnd* frame = GetParent();
  ShowMessageResultDialog(frame != nullptr ? frame->GetSafeHwnd() : 0, record_.key, names, dates, ids, deleted);
}

bool CMessageView::FillPrintEdit() {
  if (printEdit_.GetSafeHwnd() == 0) return false;
  printEdit_.ClearText();
  CStringTable rows;
  if (!ReadRow(record_.key, rows) || rows.GetSize() != 1) return false;
  const CString subject = ShownNoteSubject(Cell(rows, kSubjectColumn));
  CString receivers = Cell(rows, kReceivers);
  const CString senderId = Cell(rows, kSenderId);
  if (Cell(rows, kHiddenMark) == QLatin1String("Y") && Reads() && !IsSameUserId(senderId))
    FilterOwnAndGroupEntries(receivers);
  CDBEmulator& store = CDBEmulator::GetInstance();
  CString position;
  if (const User* user = store.FindUser(senderId)) {
    const CStringArray fields = user->info.split(QLatin1Char('#'));
    if (fields.size() > 3) position = fields[3];
  }
  const CString line =
      PrintedSenderLine(Cell(rows, kSenderName), Cell(rows, kSenderPart), position, store.GetUserInfoPublic(senderId) != 0);
  printEdit_.AppendNoteForPrint(record_.key, subject, line, Cell(rows, kDate), receivers, Cell(rows, kAttach),
                                Cell(rows, kContent));
  return true;
}

void CMessageView::OnPrint() {
  if (RefusedByPermission(kPrintBit) || Composes()) return;
  if (FillPrintEdit()) printEdit_.PrintDocument();
}

// ---- actions by code ----

LRESULT CMessageView::OnNoteAction(WPARAM, LPARAM code) {
  switch (code) {
    case 0:
      if (Composes()) OnSend();
      break;
    case 1: {
      if (!Reads()) break;
      CStringTable rows;
      if (ReadRow(record_.key, rows) && !IsSameUserId(Cell(rows, kSenderId)) && ReplyAllSwitchOn())
        RunCommand(kReplyAll);
      break;
    }
    case 2:
      if (Reads()) RunCommand(kForward);
      break;
    case 3:
      if (Reads()) RunCommand(kReply);
      break;
    default: break;
  }
  return 0;
}
