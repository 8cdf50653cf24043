// What a clicked area of a line does (UM_LINE_ACTION): save, save as, run and show a
// line's file, cancel its transfer, open the sender's details or the rich-text
// viewer, invite back a member who left, open a co-edited document, and jump to the
// line a reply quotes. The downloads, cancels and invitations are the chat view's:
// the transcript only tells it.
#include "chat/transcript/talk_line_actions.h"

#include <QFileInfo>
#include <mutex>

#include "chat/transcript/line_file_names.h"
#include "chat/transcript/line_markup.h"
#include "chat/transcript/line_shell.h"
#include "chat/transcript/talk_action_messages.h"
#include "chat/transcript/talk_chat_view_calls.h"
#include "chat/transcript/talk_row_draw.h"
#include "chat/transcript/talk_stored_pages.h"
#include "chat/transcript/trusted_attachment_path.h"
#include "common/alert_box.h"
#include "common/coedit_address.h"
#include "common/date_display.h"
#include "common/id_list.h"
#include "common/json_helpers.h"
#include "common/session_state.h"
#include "common/text_convert.h"
#include "common/text_resources.h"
#include "common/time_key.h"
#include "common/user_folders.h"
#include "common/web_tokens.h"
#include "net/url_template_request.h"
#include "platform/path_util.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"
#include "storage/db_emulator.h"
#include "storage/talk_record.h"

namespace {

const QString kCoeditPrefix = QStringLiteral("P_ATTACH://");
const QString kNoQuotedLine = QStringLiteral(u"원본 메시지로 이동할 수 없습니다.");
constexpr int kQuoteNotFound = -10;
constexpr int kQuoteNotLookedUp = -1;
constexpr int kOlderLinesAfterJump = 3;

// The local path of a link: after its prefix and size ("ATTACH://5/" + path). A
// path of this system holds "/" itself, so the path starts at the first "/".
CString LinkLocalPath(const CString& content) {
  const CString body = StripAttachPrefix(content);
  const int slash = body.indexOf(QLatin1Char('/'));
  return slash >= 0 ? body.mid(slash + 1) : CString();
}

// The link up to its size: "ATTACH://5".
CString LinkHead(const CString& content) {
  const int prefix = content.indexOf(QLatin1String("://"));
  const int slash = content.indexOf(QLatin1Char('/'), prefix >= 0 ? prefix + 3 : 0);
  return slash >= 0 ? content.left(slash) : content;
}

CString CoeditJson(const CString& content) {
  return content.startsWith(kCoeditPrefix) ? content.mid(kCoeditPrefix.size()) : CString();
}

CString FolderOf(const CString& path) {
  const int cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
  return cut >= 0 ? path.left(cut) : CString();
}

// The local path a SITE38 line names, after its "||" download part.
CString Site38LocalPath(const CString& content, const CString& filePathColumn) {
  if (!filePathColumn.isEmpty()) return JsonUnescapeText(filePathColumn);
  const int bars = content.indexOf(QLatin1String("||"));
  const CString after = bars >= 0 ? content.mid(bars + 2) : CString();
  return JsonUnescapeText(FolderOf(after));
}

}  // namespace

int CUTalkView::FindRowByChatId(const CString& chatId) const {
  std::lock_guard<std::recursive_mutex> inserting(measureLock_);
  for (int row = GetRowCount() - 1; row >= 0; --row)
    if (GetItemText(row, kTalkChatId) == chatId) return row;
  return -1;
}

void CUTalkView::SetLineContent(const CString& chatId, const CString& text) {
  {
    std::lock_guard<std::recursive_mutex> inserting(measureLock_);
    const int row = FindRowByChatId(chatId);
    if (row < 0) return;
    CellOf(rows_.GetAt(row), kTalkContent)->text = text;
  }
  RequestRedraw(FALSE);
}

void TalkLineActions::PostLineDownload(const CString& key, const CString& content, const CString& folder) {
  CWnd* chatView = view_.GetParent();
  if (chatView == nullptr) return;
  qv::PostOwned(chatView->GetSafeHwnd(), UM_START_LINE_DOWNLOAD,
                std::make_unique<LineDownloadRequest>(LineDownloadRequest{key, content, folder}));
}

void TalkLineActions::SaveLineAs(const CString& key, const CString& content) {
  const CString name = LineDownloadName(content, key);
  const CString chosen = LineShell().askSaveTarget(&view_, name, SaveDialogExtension(name));
  if (chosen.isEmpty()) return;
  const CString folder = FolderOf(chosen);
  const CString chosenName = KeepOriginalExtension(LineDownloadName(chosen, key), name);
  // The target is the user's own choice: a later run or folder open may read it.
  RememberSavedAttachmentTarget(folder + QLatin1Char('/') + chosenName);
  PostLineDownload(key, LinkHead(content) + QLatin1Char('/') + chosenName, folder);
}

void TalkLineActions::RunLineFile(int row, const CString& key, const CString& content) {
  const CString sender = view_.GetItemText(row, kTalkSenderId);
  if (talkdraw::Talk().site38Edition) {
    const CString path = Site38LocalPath(content, view_.GetItemText(row, kTalkFilePath));
    if (IsTrustedAttachmentPath(path, sender)) LineShell().openFile(path);
    return;
  }
  const CString path = LinkLocalPath(content);
  if (!path.isEmpty() && QFileInfo(qv::NativePath(path)).isFile() && IsTrustedAttachmentPath(path, sender)) {
    LineShell().openFile(path);
    return;
  }
  // Not here yet: it is opened once its download arrives.
  transfers_.pendingDownloads.append(GetTalkDownloadFolder() + QLatin1Char('/') + LineDownloadName(content, key));
  PostLineDownload(key, content, CString());
}

void TalkLineActions::ShowLineInFolder(int row, const CString& content) {
  CString path = LinkLocalPath(content);
  if (talkdraw::Talk().site38Edition) {
    const CString rest = content.mid(9);
    const CString t = rest.mid(rest.indexOf(QLatin1Char('/')) + 1);
    const int bars = t.indexOf(QLatin1String("||"));
    if (bars >= 0) path = t.left(bars);
  }
  if (!IsTrustedAttachmentPath(path, view_.GetItemText(row, kTalkSenderId))) {
    // Another user's path names the sender's machine: the file is not here.
    PostLineDownload(view_.GetItemText(row, kTalkChatId), content, CString());
    return;
  }
  if (talkdraw::Talk().selectInFolder)
    LineShell().selectInFolder(path);
  else
    LineShell().openFolder(FolderOf(path));
}

void TalkLineActions::DropLine(const CString& key) {
  const int row = view_.FindLineRow(key);
  if (row >= 0) {
    view_.removeItem(row);
    view_.ResumAllHeights();
  }
  // The line may still wait in the store's queue: the delete goes behind it.
  CDBEmulator::GetInstance().DeleteChatLineInQueueOrder(room_.id, key);
  transfers_.Forget(key);
  view_.PostMessage(UM_LIST_SCROLL_TO_END, 0, 0);
}

void TalkLineActions::CancelLineTransfer(const CString& key, const CString& content) {
  if (!talkdraw::Talk().site38Edition && CoeditJson(content).isEmpty()) {
    if (CWnd* chatView = view_.GetParent())
      qv::PostOwnedInLParam(chatView->GetSafeHwnd(), UM_CANCEL_LINE_TRANSFER, 0, std::make_unique<CString>(key));
    return;
  }
  DropLine(key);
}

void TalkLineActions::InviteBack(int row) {
  if (!room_.canWrite) return;
  CString name = view_.GetItemText(row, kTalkContent);
  name.remove(GETSINGLE(CResourceMgr).GetString("ST_TALK_OUT_MESSAGE2", QStringLiteral(u"님이 나갔습니다.")));
  name = name.trimmed();
  CString userId = view_.GetItemText(row, kTalkChatId);
  const CString timeKey = view_.GetItemText(row, kTalkTimeKey);
  if (!timeKey.isEmpty()) userId.remove(timeKey);
  if (userId.endsWith(QLatin1Char('_'))) userId.chop(1);
  CStringArray ids;
  CStringArray names;
  SplitByChar(room_.memberIds, ids, QLatin1Char(','));
  SplitByChar(room_.memberText, names, QLatin1Char(','));
  if (userId.isEmpty() || ids.contains(userId)) return;
  ids.append(userId);
  names.append(name);
  if (CWnd* chatView = view_.GetParent())
    chatView->SendMessage(UM_INVITE_USERS, reinterpret_cast<WPARAM>(&ids), reinterpret_cast<LPARAM>(&names));
  TalkLineArgs line;
  const CString key = MakeTimeKey(18);
  line.position = -1;
  line.senderId = kSystemSender;
  line.senderName = kSystemSender;
  line.text = name + GETSINGLE(CResourceMgr).GetString("ST_INVITE_RESULT", QStringLiteral(u"님을 초대하였습니다"));
  line.readCount = QStringLiteral("0");
  line.displayTime = MakeTimeKey(18);
  line.chatId = GetMyUserId() + QLatin1Char('_') + key;
  line.timeKey = key;
  line.scrollToEnd = TRUE;
  view_.InsertChatLine(kRecordKindChatLine, std::move(line));
}

void TalkLineActions::OpenCoeditDocument(const CString& key, const CString& content) {
  CString json = CoeditJson(content);
  const CString url = CDBEmulator::GetInstance().GetConfigValue("VAZAZOD_REQUEST_URL");
  if (url.isEmpty() || json.isEmpty()) return;
  CString fileId = GetJsonString(json, "fileID");
  if (fileId.isEmpty()) {
    const CString stored = CDBEmulator::GetInstance().GetTalkContent(room_.id, key, false);
    json = CoeditJson(stored);
    fileId = json.isEmpty() ? CString() : GetJsonString(json, "fileID");
    if (!fileId.isEmpty()) view_.SetLineContent(key, stored);
  }
  // A received id goes into an address: only a plain id, and percent-encoded.
  if (!IsPlainDocumentId(fileId)) {
    CWnd* chatView = view_.GetParent();
    CWnd* owner = chatView != nullptr ? chatView->GetParent() : nullptr;
    ShowAlertBox(GETSINGLE(CResourceMgr).GetString("ST_QUESTION_SEND_FILE_FAILED",
                                                   QStringLiteral(u"공동편집 파일 생성에 실패한 파일입니다.")),
                 owner != nullptr ? owner->GetSafeHwnd() : 0, 0, FALSE, CString(), RGB(255, 255, 255));
    return;
  }
  UrlTemplateRequest request;
  request.templateText = CoEditRequestAddress(url, GetMyUserId(), fileId);
  request.owner = view_.GetSafeHwnd();
  // The document service opens a document only for a holder of the co-editing token.
  request.bearerToken = GetCoEditAccessToken();
  StartUrlTemplateRequest(request);
}

// The quoted line's row, kept under its id and checked again on every click; a
// line not yet loaded brings every stored line from it up to the oldest shown.
void TalkLineActions::JumpToQuotedLine(const CString& content) {
  const int start = content.indexOf(kReplyStart);
  if (start < 0) return;
  CStringArray pieces;
  SplitString(content.mid(start + kReplyStart.size() + 1), pieces, QStringLiteral("|"), 2);
  if (pieces.isEmpty()) return;
  const CString q = pieces[0];
  const auto known = quotes_.quotedRows.constFind(q);
  if (known == quotes_.quotedRows.constEnd()) return;
  if (known.value() == kQuoteNotFound) {
    ShowAlertBox(kNoQuotedLine, view_.GetSafeHwnd(), 0, FALSE, CString(), RGB(255, 255, 255));
    return;
  }
  if (known.value() != kQuoteNotLookedUp) {
    const int row = view_.FindRowByChatId(q);
    if (row >= 0) {
      quotes_.quotedRows[q] = row;
      view_.ScrollToRow(row, TRUE);
      return;
    }
  }
  CStringTable stored;
  if (!CDBEmulator::GetInstance().GetChatLine(q, stored) || stored.GetSize() == 0) {
    quotes_.quotedRows[q] = kQuoteNotFound;
    ShowAlertBox(kNoQuotedLine, view_.GetSafeHwnd(), 0, FALSE, CString(), RGB(255, 255, 255));
    return;
  }
  const CString qKey = stored.GetCell(0, 4);
  const int shown = view_.FindRowByChatId(q);
  if (shown >= 0) {
    quotes_.quotedRows[q] = shown;
    view_.ScrollToRow(shown, TRUE);
    return;
  }
  CString oldestShown;
  for (int row = 0; row < view_.GetRowCount(); ++row) {
    const CString sender = view_.GetItemText(row, kTalkSenderId);
    if (sender == kDateSender || sender == kSystemSender) continue;
    oldestShown = view_.GetItemText(row, kTalkTimeKey);
    break;
  }
  CStringTable page;
  const int read = CDBEmulator::GetInstance().SelectChatContentsBetween(page, room_.id, qKey, oldestShown)
                       ? page.GetSize()
                       : 0;
  if (read > 0) {
    pages_.InsertStoredPage(page);
    OldestStoredOf(page, &paging_.oldestKey, &paging_.oldestRowid);
    if (paging_.offset >= 0) paging_.offset += read;
    for (auto it = quotes_.quotedRows.begin(); it != quotes_.quotedRows.end(); ++it)
      if (it.value() >= 0) it.value() += read;
  }
  view_.RebuildDateRows();
  const int row = view_.FindRowByChatId(q);
  quotes_.quotedRows[q] = row;
  if (row >= 0) view_.ScrollToRow(row, TRUE);
  view_.LoadOlderPage(kOlderLinesAfterJump);
  // The older page went in above it.
  quotes_.quotedRows[q] = view_.FindRowByChatId(q);
}

void TalkLineActions::FinishDownload(const CString& path, const CString& chatId) {
  const int row = chatId.isEmpty() ? -1 : view_.FindRowByChatId(chatId);
  if (path.isEmpty()) {
    if (row >= 0 && view_.GetItemText(row, kTalkLineKind) != QLatin1String("1") && !paging_.startupQuiet &&
        view_.GetParent() != nullptr)
      ShowAlertBox(QStringLiteral(u"서버에 파일이 존재하지 않습니다"), view_.GetParent()->GetSafeHwnd());
    return;
  }
  if (row >= 0 && view_.GetParent() != nullptr) {
    auto record = std::make_unique<TALK_RECORD>();
    record->talkerId = view_.GetItemText(row, kTalkSenderId);
    record->talkerName = view_.GetItemText(row, kTalkSenderName);
    record->content = view_.GetItemText(row, kTalkContent);
    record->talkDate = view_.GetItemText(row, kTalkTimeText);
    record->chatId = chatId;
    record->roomId = room_.id;
    // The local file rides in the file-name text.
    record->talkerNickName = room_.extra;
    record->originalFileName = path;
    qv::PostOwned(view_.GetParent()->GetSafeHwnd(), UM_LINE_FILE_DOWNLOADED, std::move(record), 1);
  }
  if (transfers_.pendingDownloads.contains(path)) {
    transfers_.pendingDownloads.removeAll(path);
    LineShell().openFile(path);
  }
  if (transfers_.pendingPassOn.contains(path)) {
    transfers_.pendingPassOn.removeAll(path);
    transfers_.pendingFileRequest = QStringLiteral("FILETRANSFER\t") + path;
    OpenFileTargetPicker(view_, transfers_.pendingFileRequest);
  }
}

void TalkLineActions::DownloadToPassOn(const CString& chatId, const CString& content) {
  transfers_.pendingPassOn.append(GetTalkDownloadFolder() + QLatin1Char('/') + LineDownloadName(content, chatId));
  PostLineDownload(chatId, content, CString());
}

void TalkLineActions::Run(std::uint16_t kind, int row, const CString& key, const CString& content) {
  switch (kind) {
    case kClickSave:
      PostLineDownload(key, content, CString());
      break;
    case kClickSaveAs:
      SaveLineAs(key, content);
      break;
    case kClickRun:
      RunLineFile(row, key, content);
      break;
    case kClickOpenFolder:
      ShowLineInFolder(row, content);
      break;
    case kClickCancelTransfer:
      CancelLineTransfer(key, content);
      break;
    case kClickSenderPhoto:
      RequestRowSenderDetail(view_, row);
      break;
    case kClickViewContents: {
      POINT at{0, 0};
      GetCursorPos(&at);
      CWnd* chatView = view_.GetParent();
      CWnd* owner = chatView != nullptr ? chatView->GetParent() : nullptr;
      LineShell().openRichTextViewer(key, at, owner != nullptr ? owner->GetSafeHwnd() : 0);
      break;
    }
    case kClickInvite:
      InviteBack(row);
      break;
    case kClickCoeditRun:
      OpenCoeditDocument(key, content);
      break;
    case kClickQuotedLine:
      JumpToQuotedLine(content);
      break;
    default:
      break;
  }
}

// ---- the transcript's click message ----

LRESULT TalkLineActions::OnLineAction(WPARAM keyText, LPARAM kindValue) {
  const CString key = qv::TakePostedValue<CString>(keyText);
  const int row = view_.FindRowByChatId(key);
  if (row < 0) return 0;
  const CString content = view_.GetItemText(row, kTalkContent);
  Run(static_cast<std::uint16_t>(kindValue & 0xFFFF), row, key, content);
  return 0;
}
