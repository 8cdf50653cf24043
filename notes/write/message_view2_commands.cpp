// The commands of a second-generation note window on a note as a whole: the title
// menu, reply, reply to all and forward, delete, the previous and next received
// note, the read receipts, the chat with the note's people, print, saving every
// attachment and opening the attachment folder, and the window buttons. A command
// that the user's note permissions block shows "해당 권한이 없습니다." over the frame
// and does nothing else.
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <vector>

#include "common/attachment_names.h"
#include "common/alert_box.h"
#include "common/delegate_recipients.h"
#include "common/file_types.h"
#include "common/id_list.h"
#include "common/json_helpers.h"
#include "common/message_markup.h"
#include "common/messenger_mgr.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/browser_open.h"
#include "common/shell_folders.h"
#include "common/site_code.h"
#include "common/site_profile_values.h"
#include "common/startup_switches.h"
#include "common/text_convert.h"
#include "common/text_resources.h"
#include "common/user_folders.h"
#include "common/window_handles.h"
#include "common/window_openers.h"
#include "net/processor.h"
#include "net/url_template_request.h"
#include "notes/box/sub_message_view2.h"
#include "notes/lists/transfer_progress_popup.h"
#include "notes/write/message_view2.h"
#include "notes/write/message_window2.h"
#include "notes/write/note_answer.h"
#include "notes/write/note_link_rules.h"
#include "notes/write/note_view_steps.h"
#include "notes/write/note_window_messages.h"
#include "platform/menu.h"
#include "platform/path_util.h"
#include "platform/window/owned_post.h"
#include "platform/window/shell.h"
#include "platform/window/window_api.h"
#include "storage/db_emulator.h"
#include "storage/note_messages.h"
#include "ui/skin/skin_frame_wnd.h"
#include "ui/skin/skin_menu.h"

namespace {

// Columns of a stored note row (SelectMessages).
enum Column {
  // These indexes serve both a freshly selected table and shownRow_, so they must stay in step
  // with the column order SelectMessages delivers.
  kId = 0, kSenderId = 1, kSenderName = 2, kSenderPart = 3, kDate = 4, kSubject = 6, kRead = 8, kContent = 9,
  kAttach = 10, kReceivers = 11, kReadComplete = 17, kDeleted = 19, kHidden = 21
};

// Each bit is tested against the blocked-permission flags, so a set bit forbids the command rather
// than allowing it.
constexpr int kPrintBit = 0x200;
constexpr int kReplyBit = 0x400;
constexpr int kReplyAllBit = 0x800;
constexpr int kForwardBit = 0x1000;
constexpr int kDeleteBit = 0x2000;


CString Cell(const CStringTable& rows, int column) { return rows.GetSize() > 0 ? rows.GetCell(0, column) : CString(); }
// A row that is too short, or still empty because no note is loaded, yields an empty string, so
// commands can ask for any column without checking first.
CString Cell(const CStringArray& row, int column) { return column < row.size() ? row[column] : CString(); }

// False covers both a failed query and a key that matches no row; callers cannot tell the two
// apart.
bool ReadNoteRow(const CString& key, CStringTable& rows) {
  return CDBEmulator::GetInstance().SelectMessages(rows, 2, key, 0, 0, 1, CString(), CString(), 0, CString()) &&
         rows.GetSize() > 0;
}

// Cuts the first block from its opening text through the next "}": "{SIZEINFO:12}Plan" becomes
// "Plan". Text without the block, or with one that is never closed, comes back unchanged.
CString RemoveBlock(CString text, const char* opening) {
  const qsizetype at = text.indexOf(QLatin1String(opening));
  if (at < 0) return text;
  const qsizetype close = text.indexOf(QLatin1Char('}'), at);
  return close < 0 ? text : text.remove(at, close - at + 1);
}

// The fourth "#"-separated detail of a user record.
CString ExtraDetailOf(const User* user) {
  // An unknown user is allowed here and simply has no detail; so has a record with fewer than four
  // parts. From "a#b#c#d" the result is "d".
  if (user == nullptr) return CString();
  const QStringList details = user->info.split(QLatin1Char('#'));
  return details.size() > 3 ? details[3] : CString();
}

}  // namespace

// ---- the shared helpers of answering (note_answer.h) ----

void CollectAnswerRecipients(NoteAnswerKind kind, const CString& senderId, const CString& senderName,
                             const CString& receiverList, CStringArray& ids, CStringArray& names) {
  // Both lists are emptied first, so a forward returns with no recipients at all. A plain reply
  // stops after the sender; only a reply to all goes on to the receiver list. The two lists stay
  // parallel, one name for each id.
  ids.clear();
  names.clear();
  if (kind == NoteAnswerKind::kForward) return;
  ids << senderId;
  names << senderName;
  if (kind != NoteAnswerKind::kReplyAll) return;
  // Entries look like "id\name" and are separated by "/". With sender u1, the list
  // "u1\Ann/u2\Ben/u3" adds u2 with "Ben" and u3 with an empty name, which keeps the indexes
  // aligned.
  for (const QString& entry : receiverList.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
    const qsizetype slash = entry.indexOf(QLatin1Char('\\'));
    const CString id = slash >= 0 ? entry.left(slash) : entry;
    // The sender already stands first and must not appear twice. Other repeated ids are not
    // filtered here.
    if (id.isEmpty() || IsSameUserId(id, senderId)) continue;
    ids << id;
    names << (slash >= 0 ? entry.mid(slash + 1) : CString());
  }
}

CString QuoteSenderLine(const CString& senderName, const CString& extra, const CString& department, bool site11) {
  CString name = senderName;
  const qsizetype hash = name.indexOf(QLatin1Char('#'));
  // Only the first "#" becomes a blank, and a name that starts with "#" stays as it is: "Ann#Lead"
  // turns into "Ann Lead". In SITE11 the name is quoted untouched.
  if (!site11 && hash > 0) name = name.left(hash) + QLatin1Char(' ') + name.mid(hash + 1);
  CString line = name + QStringLiteral(" (");
  // With a detail the line reads "Ann Lead (detail, department)", without one "Ann Lead
  // (department)".
  if (!extra.isEmpty()) line += extra + QStringLiteral(", ");
  return line + department + QLatin1Char(')');
}

// ---- the view's commands ----

bool CMessageView2::RunNoteCommand(UINT id) {
  // True means the id belongs to this group, even when the command itself was refused or had
  // nothing to do; false leaves the id to the caller.
  switch (id) {
    case kMenu: OnTitleMenu(); return true;
    // 1001 to 1003 are window buttons here. The title menu uses the same numbers for other
    // actions, so its choices go to RunTitleMenuItem and must not be passed to this switch.
    case 1001: if (CWnd* frame = GetParent()) frame->SendMessage(UM_FRAME_MINIMIZE); return true;
    case 1002: if (CWnd* frame = GetParent()) frame->SendMessage(UM_FRAME_MAXIMIZE); return true;
    case 1003: if (CWnd* frame = GetParent()) frame->SendMessage(UM_FRAME_RESTORE); return true;
    case kReply: Answer(NoteAnswerKind::kReply); return true;
    case kReplyAll: Answer(NoteAnswerKind::kReplyAll); return true;
    case kForward: Answer(NoteAnswerKind::kForward); return true;
    case kDelete: DeleteShownNote(); return true;
    case kNext: StepNote(true); return true;
    case kPrevious: StepNote(false); return true;
    case kAllRecipients: ShowReadStatus(); return true;
    case kChat: ChatWithNotePeople(); return true;
    case kShowAll:
      if (auto* frame = dynamic_cast<CMessageWindow2*>(GetParent())) frame->ShowRecipientListWindow();
      return true;
    case kPrint: PrintShownNote(); return true;
    case kSaveAll: SaveAllAttachments(); return true;
    default: return false;
  }
}

bool CMessageView2::RefusedByPermission(int bit) {
  // True means refused, with the notice already shown, so a caller only has to return.
  if ((GetBlockedPermissionFlags(BLOCKED_PERMISSION_MESSAGE) & bit) == 0) return false;
  ShowAlertBox(CResourceMgr::GetInstance().GetString("ST_NO_PERMISSION", QStringLiteral(u"해당 권한이 없습니다.")),
               GetParent() != nullptr ? GetParent()->GetSafeHwnd() : GetSafeHwnd());
  return true;
}

void CMessageView2::BuildTitleMenu(CMenu& menu) {
  // The mode is tested partly by bits and partly as a whole: 3 carries both the reading bit (1)
  // and the writing bit (2), while 5 has no writing bit. A sent note therefore gets the reading
  // items and also the settings item of the writing window.
  const int mode = record_.mode;
  auto add = [&menu](UINT id, const char16_t* text, UINT flags = MF_STRING) {
    menu.AppendMenu(flags, id, QString::fromUtf16(text));
  };
  if ((mode & 1) != 0 && !recalled_) add(1000, u"전체 대화하기");
  if (mode == 3) add(1001, u"수신확인 전체목록");
  // Once recalled, a sent note shows this greyed entry in place of the recall command; its id has
  // no case in RunTitleMenuItem.
  if (mode == 3 && recalled_) add(999, u"발신취소[완료]", MF_STRING | MF_GRAYED);
  if (mode == 3 && !recalled_ &&
      ReadIniCached("MESSAGE", "USE_DELETE_SEND_MESSAGE", "Client.ini", "Y") == QLatin1String("Y"))
    add(1002, u"발신취소");
  if ((mode & 1) != 0) add(1003, u"인쇄");
  if (mode == 5) {
    add(1004, u"첨부파일 모두 저장");
    add(1005, u"첨부파일 폴더 열기");
    if (qv::SiteProfile().Get(&SiteProfileValues::noteReplyAll) == 0) add(1008, u"전체회신");
  }
  if (mode == 2) add(1100, u"파일첨부");
  if ((mode & 2) != 0) add(1006, u"환경설정");
  else add(1007, u"쪽지창 알림 설정");
}

void CMessageView2::RunTitleMenuItem(UINT item) {
  // These ids are private to the menu and must match those given in BuildTitleMenu; 1000 starts a
  // chat here, although it is the title menu button among the control ids.
  switch (item) {
    case 1000: ChatWithNotePeople(); break;
    case 1001: ShowReadStatus(); break;
    case 1002: Recall(); break;
    case 1003: PrintShownNote(); break;
    case 1004: SaveAllAttachments(); break;
    case 1005: OpenAttachmentFolder(); break;
    case 1008: Answer(NoteAnswerKind::kReplyAll); break;
    // Goes through the virtual RunCommand, so the menu item and the attach button take the same
    // road.
    case 1100: RunCommand(kAttachFile); break;
    case 1006: ShowConfigurationWindow(2); break;
    case 1007: ShowConfigurationWindow(3); break;
    default: break;
  }
}

void CMessageView2::OnTitleMenu() {
  CMenu menu;
  menu.CreatePopupMenu();
  BuildTitleMenu(menu);
  // The chosen id comes back as the return value, with 0 when the menu is closed without a choice.
  const UINT chosen = TrackSkinnedPopupMenu(&menu, this, -1, -1, kMeasuredMenuWidth, CString(), CString(), 0, 0);
  if (chosen != 0) RunTitleMenuItem(chosen);
}

// ---- reply, reply to all, forward ----

CString CMessageView2::SenderLineForQuote() {
  CDBEmulator& store = CDBEmulator::GetInstance();
  const User* user = store.FindUser(senderId_);
  if (user == nullptr && !senderId_.isEmpty()) {
    // The main window asks the server and waits a moment for the answer.
    CStringArray request{senderId_};
    // The request is a local list passed by address, which works because SendMessage does not
    // return until the main window has handled it. Posting it instead would leave a dangling
    // pointer.
    if (const HWND main = CMessengerMgr::GetInstance().GetMainWnd())
      ::SendMessage(main, UM_REQUEST_USER_INFO, reinterpret_cast<WPARAM>(&request), 10);
    // A second lookup picks up a record that arrived meanwhile. If there is still none, the line
    // is built without the extra detail.
    user = store.FindUser(senderId_);
  }
  return QuoteSenderLine(senderName_, ExtraDetailOf(user), senderPart_, IsSite11Edition());
}

HWND CMessageView2::Answer(NoteAnswerKind kind) {
  const int bit = kind == NoteAnswerKind::kReply ? kReplyBit
                                                 : (kind == NoteAnswerKind::kReplyAll ? kReplyAllBit : kForwardBit);
  // Checked before anything is opened, so a refused command leaves this window and its note as
  // they were.
  if (RefusedByPermission(bit)) return 0;
  OPEN_MESSAGE_PARAM param = OPEN_MESSAGE_PARAM::Write();
  // The recipients have to be in the parameters before the window opens; the quoted original can
  // only follow once the window exists.
  CollectAnswerRecipients(kind, senderId_, senderName_, Cell(shownRow_, kReceivers), param.recipientIds,
                          param.recipientNames);
  const HWND window = OpenNoteWindow(param);
  if (window == 0) return 0;
  ORIGINAL_NOTE original;
  original.senderName = SenderLineForQuote();
  original.date = Cell(shownRow_, kDate);
  original.receivers = Cell(shownRow_, kReceivers);
  original.attachments = Cell(shownRow_, kAttach);
  original.noteId = record_.noteKey;
  // Plain text and RTF travel in one string, divided by the "{RTF}" marker.
  original.body = body_.GetWindowText() + QStringLiteral("{RTF}") + body_.GetRtfText();
  InsertOriginalNote(window, original);
  // Posted, not sent: the close runs after this method has returned, so the view is not destroyed
  // while its members are still in use. When no answering window opened, this line is not reached
  // and the note stays open.
  if (CWnd* frame = GetParent()) frame->PostMessage(WM_CLOSE);
  return window;
}

// ---- delete ----

void CMessageView2::DeleteShownNote() {
  // The mode is tested first, so the permission notice can only appear for a received note.
  if (record_.mode != 5 || RefusedByPermission(kDeleteBit)) return;
  // The server is told only with the mobile switch on; the local row is deleted either way.
  if (Switches().useMobile.load() != 0) CProcessor::GetInstance().SendDeleteMessage(GetMyUserId(), record_.noteKey);
  CDBEmulator::GetInstance().DeleteMessages(CStringArray{record_.noteKey}, CString());
  if (CWnd* frame = GetParent()) frame->PostMessage(WM_CLOSE);
}

// ---- previous and next (only while the note tab is open) ----

void CMessageView2::StepNote(bool next) {
  const HWND tab = GetNoteTabWindow();
  if (tab == 0) return;
  // Stays 0 for the rest of this window's life as far as this method goes; stepping does not
  // restore it, even when no further note is found.
  record_.activateOnOpen = 0;
  // The tab writes the neighbouring key into this buffer during the SendMessage call. It starts
  // zeroed, so a tab that writes nothing leaves an empty key and the current note stays on screen.
  // The key and its terminator must fit in kNoteKeyBufferLength.
  char16_t buffer[kNoteKeyBufferLength] = {0};
  ::SendMessage(tab, next ? UM_NEXT_NOTE_KEY : UM_PREV_NOTE_KEY, reinterpret_cast<WPARAM>(buffer),
                reinterpret_cast<LPARAM>(record_.noteKey.utf16()));
  const CString key = QString::fromUtf16(buffer);
  if (key.isEmpty()) return;
  record_.noteKey = key;
  // The old recipients and text go before ShowNote brings in the next note, so the two cannot mix.
  recipients_.RemoveAll();
  body_.SetWindowText(CString());
  markedRead_ = 1;
  ShowNote();  // leaves an unread note unread: no activation, no report
  // The window now shows another note than the one it was opened with, so the keys its frame is
  // known by are renewed.
  if (auto* frame = dynamic_cast<IOpenFrame*>(GetParent())) UpdateFrameKeys(frame);
  Invalidate();
}

// ---- marking the shown note read ----

void CMessageView2::MarkShownNoteRead() {
  // Makes repeated calls harmless: nothing happens unless a read report is still pending.
  if (markedRead_ != 0 || record_.noteKey.isEmpty()) return;
  // A row still stored as unread goes through ReportRead, which takes over the rest. Otherwise
  // only the view's own flag and the row's display need to catch up.
  if (!shownRow_.isEmpty() && shownRow_[kRead] == QLatin1String("N")) {
    ReportRead();
    return;
  }
  markedRead_ = 1;
  PostRowRead();
  Invalidate();
}

// ---- read receipts ----

void CMessageView2::ShowReadStatus() {
  // Three parallel lists: each person gets an empty date that is filled in below only if a read
  // record is found, so an empty date means not read yet.
  CStringArray ids, names, dates;
  for (const QString& entry : Cell(shownRow_, kReceivers).split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
    const qsizetype slash = entry.indexOf(QLatin1Char('\\'));
    // Entries without a "\" have no name to show and are left out; group entries are left out too,
    // since the result lists persons.
    if (slash < 0) continue;
    const CString id = entry.left(slash);
    if (id.startsWith(QLatin1String("{GROUP"))) continue;
    ids << id;
    names << EscapeReservedChars(entry.mid(slash + 1), 15, true);
    dates << CString();
  }
  CStringArray readerIds, readerNames, readDates;
  CDBEmulator::GetInstance().AppendMessageReaders(record_.noteKey, readerIds, readerNames, readDates);
  // Every entry matching a reader gets the date, so a person listed twice is marked twice. Readers
  // who are not in the receiver list are ignored, and a missing date leaves the entry blank.
  for (qsizetype r = 0; r < readerIds.size(); ++r)
    for (qsizetype i = 0; i < ids.size(); ++i)
      if (IsSameUserId(ids[i], readerIds[r]) && r < readDates.size()) dates[i] = readDates[r];
  // A recall counts whether this view knows of it or the stored row was already marked deleted.
  const bool recalled = recalled_ || Cell(shownRow_, kDeleted) == QLatin1String("Y");
  ShowMessageResultDialog(GetParent() != nullptr ? GetParent()->GetSafeHwnd() : 0, record_.noteKey, names, dates, ids,
                          recalled);
}

// ---- chat ----

void CMessageView2::ChatWithNotePeople() {
  CStringArray ids{senderId_}, names{senderName_};
  CStringArray recipientIds, recipientNames;
  // The people come from the recipients box, not from the stored receiver column, so the chat
  // follows what the window shows.
  recipients_.GetRecipients(recipientIds, recipientNames);
  for (qsizetype i = 0; i < recipientIds.size(); ++i) {
    if (IsSameUserId(recipientIds[i], senderId_) || recipientIds[i].contains(QLatin1String("{GROUP"))) continue;
    ids << recipientIds[i];
    // A missing name is added as an empty one, because the joined id and name lists must keep the
    // same number of parts.
    names << (i < recipientNames.size() ? recipientNames[i] : CString());
  }
  // The key has to be spelled exactly as stored. The check applies only when the site profile and
  // the configuration both turn it on; then just the ids are sent to the server and no chat window
  // is opened from here.
  const bool barrier = qv::SiteProfile().Get(&SiteProfileValues::informationBarrier) != 0 &&
                       CDBEmulator::GetInstance().GetConfigValue("CHINESS_WALL") == QLatin1String("Y");
  if (barrier) CProcessor::GetInstance().RequestChineseWallAvailableFirst(ids.join(QLatin1Char(',')));
  else OpenTalkWithUsers(ids.join(QLatin1Char(',')), names.join(QLatin1Char(',')));
}

// ---- print ----

void CMessageView2::PrintShownNote() {
  if (RefusedByPermission(kPrintBit)) return;
  if (FillPrintEdit()) printEdit_.PrintDocument();
}

bool CMessageView2::FillPrintEdit() {
  // Cleared before the read, so a failed lookup leaves an empty print editor rather than the note
  // printed before.
  printEdit_.ClearText();
  CStringTable rows;
  if (!ReadNoteRow(record_.noteKey, rows) || rows.GetSize() != 1) return false;
  // Both markers are removed wherever they stand: "{ALERTALL}{SIZEINFO:3}Plan" prints as "Plan".
  const CString subject = RemoveBlock(RemoveBlock(Cell(rows, kSubject), "{SIZEINFO:"), "{ALERTALL}");
  CString receivers = Cell(rows, kReceivers);
  // The test holds for modes 3 and 5 but not for 2. With hidden receivers the list is narrowed in
  // place before it reaches the printout.
  if (Cell(rows, kHidden) == QLatin1String("Y") && (record_.mode & 5) != 0) FilterOwnAndGroupEntries(receivers);
  CDBEmulator& store = CDBEmulator::GetInstance();
  const CString senderId = Cell(rows, kSenderId);
  const User* user = store.FindUser(senderId);
  const bool open = store.GetUserInfoPublic(senderId) != 0;
  const CString line = PrintedSenderLine(Cell(rows, kSenderName), Cell(rows, kSenderPart), ExtraDetailOf(user), open);
  printEdit_.AppendNoteForPrint(record_.noteKey, subject, line, Cell(rows, kDate), receivers, Cell(rows, kAttach),
                                Cell(rows, kContent));
  return true;
}

// ---- attachments ----

CString CMessageView2::AttachmentFolder() const {
  const CString download = GetMessageDownloadFolder();
  if (qv::SiteProfile().Get(&SiteProfileValues::notePerNoteDownloadFolder) == 0) return download;
  // The key names a folder of the download folder only as a plain name.
  if (!IsPlainAttachmentName(record_.noteKey)) return download;
  return QDir(download).filePath(record_.noteKey);
}

void CMessageView2::OpenAttachmentFolder() {
  const CString folder = AttachmentFolder();
  // Creates the folder if needed, so it can be opened before any attachment has been saved.
  QDir().mkpath(folder);
  ShellOpenPathAsync(folder);
}

// The links are the body's file links: each file-server key with the name its item
// carries (after the last "\", then after a "|"). Names and keys come from the note,
// so only plain ones are fetched.
void CMessageView2::SaveAllAttachments() { SaveAllBodyLinks(this, body_, std::nullopt); }

// ---- a clicked file link of the body ----

LRESULT CMessageView2::OnLinkClicked(WPARAM wParam, LPARAM) {
  const RichEditLinkClick click = qv::TakePostedValue<RichEditLinkClick>(wParam);
  const CString& key = click.text;
  const CString fields = click.second.value_or(CString());
  if (key.startsWith(QLatin1String("KESTRALFILE"))) {
    // The JSON ends at the last "/", so slashes inside it do no harm. Without any "/" the index is
    // -1, and left(-1) keeps the whole text.
    const CString json = fields.left(fields.lastIndexOf(QLatin1Char('/')));
    const CString address =
        CoEditRequestAddress(CDBEmulator::GetInstance().GetConfigValue("KESTRAL_REQUEST_URL"), GetMyUserId(),
                             GetJsonString(json, "fileID"));
    if (address.isEmpty()) return 0;
    UrlTemplateRequest request;
    request.templateText = address;
    request.owner = GetSafeHwnd();
    StartUrlTemplateRequest(request);
    return 0;
  }
  const ClickedNoteLink link = ParseClickedNoteLink(fields);
  // Names and keys from a received note become folder and file names: plain ones only.
  if (!qv::IsPlainFileName(link.name) || !IsPlainAttachmentName(key)) return 0;
  const CString download = GetMessageDownloadFolder();
  const bool perNote = qv::SiteProfile().Get(&SiteProfileValues::notePerNoteDownloadFolder) != 0;
  const CString folder = perNote ? QDir(download).filePath(key) : download;
  ClickedLinkOptions options;
  // A bit test, so a sent note (3) counts as writing just like a new one (2), while a received
  // note (5) does not.
  options.writing = (record_.mode & 2) != 0;
  options.ownNote = IsSameUserId(senderId_, GetMyUserId());
  options.start = TRUE;
  options.openWhenDone = TRUE;
  OpenOrFetchClickedLink(this, link, key, download, folder, options);
  return 0;
}

LRESULT CMessageView2::OnRefreshRecipientList(WPARAM, LPARAM) {
  // Under a parent of another class the cast gives null and the message is simply ignored.
  if (auto* frame = dynamic_cast<CMessageWindow2*>(GetParent())) frame->RefreshRecipientListWindow();
  return 0;
}
