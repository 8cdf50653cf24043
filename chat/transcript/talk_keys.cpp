// The transcript's keys and finishing messages: Ctrl+V pastes into the chat, Up and
// Down walk a reading cursor through the lines and speak them, Left, Right and Enter
// walk and press the buttons of a file line; the answers of the confirm boxes the
// transcript opens, the user picker's result for sending a line's file by note, the
// start of a transfer and the small housekeeping messages.
#include <QFileInfo>
#include <memory>
#include <mutex>

#include "chat/transcript/line_file_names.h"
#include "chat/transcript/talk_action_messages.h"
#include "chat/transcript/talk_view.h"
#include "common/clipboard_paste.h"
#include "common/id_list.h"
#include "common/json_helpers.h"
#include "common/picture_processing.h"
#include "common/screen_reader.h"
#include "common/text_convert.h"
#include "common/text_resources.h"
#include "common/user_folders.h"
#include "common/user_ids_and_names.h"
#include "common/window_factory.h"
#include "common/window_openers.h"
#include "net/phone_actions.h"
#include "platform/window/owned_post.h"
#include "platform/window/virtual_keys.h"
#include "storage/db_emulator.h"
#include "storage/talk_record.h"

namespace {

constexpr int kCallKind = 1;

CString ButtonLabel(int kind) {
  switch (kind) {
    case kClickSave: return QStringLiteral(u"저장");
    case kClickSaveAs: return QStringLiteral(u"다른 이름으로 저장");
    case kClickRun: return GETSINGLE(CResourceMgr).GetString("ST_EXECUTE_FILE", QStringLiteral(u"실행"));
    case kClickOpenFolder: return QStringLiteral(u"폴더열기");
    case kClickCancelTransfer: return QStringLiteral(u"취소");
    case kClickSenderPhoto:
    case kClickViewContents: return QStringLiteral(u"사진");
    case kClickCoeditRun: return QStringLiteral(u"공동편집 실행");
    default: return CString();
  }
}

// What a line says aloud: its text without markup, a file by its name, a picture as "사진".
CString SpokenLineText(CString text) {
  if (text.startsWith(QLatin1String("<FONT"))) {
    const int close = text.indexOf(QLatin1Char('>'), 1);
    if (close > 0) text = text.mid(close + 1);
  }
  if (text.startsWith(QLatin1String("<REPLY"))) {
    const int end = text.indexOf(QLatin1String("!#%>"));
    if (end >= 0) text = text.mid(end + 4);
  }
  if (text.startsWith(QLatin1String("ATTACH://"))) {
    text = text.mid(text.lastIndexOf(QLatin1Char('/')) + 1);
    if (IsImageFile(text, false)) return QStringLiteral(u"사진");
    const int backslash = text.lastIndexOf(QLatin1Char('\\'));
    if (backslash > 0) text = text.mid(backslash + 1);
  }
  return text;
}

}  // namespace

void CUTalkView::ReadRowAloud(int row) {
  CString spoken;
  {
    std::lock_guard<std::recursive_mutex> reading(measureLock_);
    if (row < 0 || row >= GetRowCount()) return;
    // "%s\n%s\n%s" of name, text and time, without a trip through the local code page.
    spoken = QStringLiteral("%1\n%2\n%3")
                 .arg(GetItemText(row, kTalkSenderName), SpokenLineText(GetItemText(row, kTalkContent)),
                      GetItemText(row, kTalkTimeText));
  }
  qv::SpeakText(spoken);
}

bool CUTalkView::MoveReadingCursor(bool up) {
  const int count = GetRowCount();
  if (count == 0) return false;
  keys_.buttonCursor = 0;
  if (keys_.readingRow < 0 || keys_.readingRow >= count) {
    keys_.readingRow = count - 1;
  } else if (up) {
    keys_.readingRow = std::max(0, keys_.readingRow - 1);
  } else {
    keys_.readingRow = std::min(count - 1, keys_.readingRow + 1);
  }
  SelectSingleRow(keys_.readingRow);
  ClearLayoutAnchor();
  EnsureRowVisible(keys_.readingRow, FALSE);
  RequestRedraw(FALSE);
  ReadRowAloud(keys_.readingRow);
  return true;
}

std::vector<const ClickArea*> CUTalkView::FileButtonsOf(int row) const {
  std::vector<const ClickArea*> buttons;
  const CString key = GetItemText(row, kTalkChatId);
  for (std::size_t i = 0; i < areas_.click.size(); ++i)
    if (areas_.click[i].key == key) buttons.push_back(&areas_.click[i]);
  return buttons;
}

bool CUTalkView::SelectedFileRow(int* row) const {
  const std::vector<int> selected = GetSelectedRows();
  if (selected.size() != 1) return false;
  *row = selected.front();
  return GetItemText(*row, kTalkContent).startsWith(QLatin1String("ATTACH://"));
}

BOOL CUTalkView::PreTranslateMessage(MSG* msg) {
  if (msg->message != WM_KEYDOWN) return CUListCtrl::PreTranslateMessage(msg);
  const UINT key = static_cast<UINT>(msg->wParam);
  if (key == 'V' && (GetKeyState(VK_LCONTROL) & 0x8000) != 0) {
    if (!IsReadOnly()) PasteClipboardToChat(GetParent(), ChatViewHandle());
    return CUListCtrl::PreTranslateMessage(msg);
  }
  if (key == VK_UP || key == VK_DOWN) {
    if (MoveReadingCursor(key == VK_UP)) return TRUE;
    return CUListCtrl::PreTranslateMessage(msg);
  }
  int row = -1;
  if ((key == VK_LEFT || key == VK_RIGHT || key == VK_RETURN) && SelectedFileRow(&row)) {
    const std::vector<const ClickArea*> buttons = FileButtonsOf(row);
    if (!buttons.empty()) {
      if (key == VK_LEFT) keys_.buttonCursor = std::max(0, keys_.buttonCursor - 1);
      if (key == VK_RIGHT) keys_.buttonCursor = std::min(static_cast<int>(buttons.size()) - 1, keys_.buttonCursor + 1);
      keys_.buttonCursor = std::clamp(keys_.buttonCursor, 0, static_cast<int>(buttons.size()) - 1);
      const ClickArea* at = buttons[static_cast<std::size_t>(keys_.buttonCursor)];
      if (key == VK_RETURN) {
        qv::PostOwned(GetSafeHwnd(), UM_LINE_ACTION, std::make_unique<CString>(GetItemText(row, kTalkChatId)), at->kind);
      } else {
        qv::SpeakText(ButtonLabel(at->kind));
      }
    }
  }
  return CUListCtrl::PreTranslateMessage(msg);
}

// ---- confirm answers ----

void CUTalkView::AnswerDownloadQuestion(const CStringArray& payload) {
  const CString content = payload.value(2);
  // The name the chat view downloads the line under; passed on, not run, once it arrives.
  transfers_.pendingPassOn.append(GetTalkDownloadFolder() + QLatin1Char('/') + LineDownloadName(content, payload.value(1)));
  PostLineDownload(payload.value(1), content, CString());
}

LRESULT CUTalkView::OnConfirmAnswer(WPARAM answer, LPARAM payloadValue) {
  // The box's payload is the receiver's to free.
  const std::unique_ptr<CStringArray> payload = qv::TakePosted<CStringArray>(payloadValue);
  if (!payload || payload->isEmpty()) return 0;
  const CString kind = payload->value(0);
  if (answer == 1) {
    if (kind == QLatin1String("Download")) AnswerDownloadQuestion(*payload);
    if (kind == QLatin1String("DROPEVENT")) SendDroppedFiles(*payload);
    if (kind == QLatin1String("P_DROPEVENT")) {
      Json::Value arrays;
      ParseJsonText(payload->value(1), arrays);
      CStringArray plain{QStringLiteral("DROPEVENT")};
      for (const char* name : {"P_File", "File"})
        for (const Json::Value& path : arrays[name]) plain.append(QString::fromStdString(path.asString()));
      SendDroppedFiles(plain);
    }
    if (kind == QLatin1String("Call")) RequestPhoneCall(payload->value(1), kCallKind);
  } else if (answer == 0 && kind == QLatin1String("P_DROPEVENT")) {
    SendCoeditFiles(payload->value(1));
  }
  return 0;
}

// ---- finishing messages ----

LRESULT CUTalkView::OnFileTargetsChosen(WPARAM picked, LPARAM) {
  const UserIdsForKey chosen = qv::TakePostedValue<UserIdsForKey>(picked);
  const CString& ids = chosen.ids;
  CString request = chosen.key;
  if (request.isEmpty()) request = transfers_.pendingFileRequest;
  transfers_.pendingFileRequest.clear();
  if (!request.startsWith(QLatin1String("FILETRANSFER"))) return 0;
  const CStringArray pieces = request.split(QLatin1Char('\t'));
  OPEN_MESSAGE_PARAM param = OPEN_MESSAGE_PARAM::Write();
  for (const CString& id : ids.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
    param.recipientIds.append(id);
    param.recipientNames.append(CDBEmulator::GetInstance().GetUserNamePart(id));
  }
  if (pieces.size() > 1 && !pieces[1].isEmpty()) param.attachPaths.append(pieces[1]);
  OpenNoteWindow(param);
  return 0;
}

LRESULT CUTalkView::OnTransferStarted(WPARAM, LPARAM key) {
  const CString chatId = qv::TakePostedValue<CString>(key);
  if (!chatId.isEmpty()) SetTransferState(chatId, 0);
  RequestRedraw(FALSE);
  return 0;
}

LRESULT CUTalkView::OnPostScrollToEnd(WPARAM, LPARAM) {
  PostMessage(UM_LIST_SCROLL_TO_END, 0, 0);
  return 0;
}

LRESULT CUTalkView::OnHideDateTip(WPARAM, LPARAM) {
  if (pointer_.dateTip.m_hWnd != 0) pointer_.dateTip.HideTip();
  return 0;
}

LRESULT CUTalkView::OnPendingScroll(WPARAM, LPARAM) {
  if (keys_.pendingScrollRow < 0) return 0;
  ScrollToRow(keys_.pendingScrollRow, FALSE);
  keys_.pendingScrollRow = -1;
  return 0;
}
