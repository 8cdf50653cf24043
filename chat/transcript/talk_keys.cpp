// The transcript's keys: Ctrl+V pastes into the chat, Up and Down walk a reading
// cursor through the lines and speak them, Left, Right and Enter walk and press the
// buttons of a file line, and a row left pending by the cursor is scrolled to.
#include <QFileInfo>
#include <memory>
#include <mutex>

#include "chat/transcript/line_file_names.h"
#include "chat/transcript/talk_action_messages.h"
#include "chat/transcript/talk_chat_view_calls.h"
#include "chat/transcript/talk_key_input.h"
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
void TalkKeyInput::ReadRowAloud(int row) {
  CString spoken;
  {
    std::lock_guard<std::recursive_mutex> reading(view_.measureLock_);
    if (row < 0 || row >= view_.GetRowCount()) return;
    // "%s\n%s\n%s" of name, text and time, without a trip through the local code page.
    spoken = QStringLiteral("%1\n%2\n%3")
                 .arg(view_.GetItemText(row, kTalkSenderName), SpokenLineText(view_.GetItemText(row, kTalkContent)),
                      view_.GetItemText(row, kTalkTimeText));
  }
  qv::SpeakText(spoken);
}

bool TalkKeyInput::MoveReadingCursor(bool up) {
  const int count = view_.GetRowCount();
  if (count == 0) return false;
  cursor_.buttonCursor = 0;
  if (cursor_.readingRow < 0 || cursor_.readingRow >= count) {
    cursor_.readingRow = count - 1;
  } else if (up) {
    cursor_.readingRow = std::max(0, cursor_.readingRow - 1);
  } else {
    cursor_.readingRow = std::min(count - 1, cursor_.readingRow + 1);
  }
  view_.SelectSingleRow(cursor_.readingRow);
  view_.ClearLayoutAnchor();
  view_.EnsureRowVisible(cursor_.readingRow, FALSE);
  view_.RequestRedraw(FALSE);
  ReadRowAloud(cursor_.readingRow);
  return true;
}

std::vector<const ClickArea*> TalkKeyInput::FileButtonsOf(int row) const {
  std::vector<const ClickArea*> buttons;
  const CString key = view_.GetItemText(row, kTalkChatId);
  for (std::size_t i = 0; i < areas_.click.size(); ++i)
    if (areas_.click[i].key == key) buttons.push_back(&areas_.click[i]);
  return buttons;
}

bool TalkKeyInput::SelectedFileRow(int* row) const {
  const std::vector<int> selected = view_.GetSelectedRows();
  if (selected.size() != 1) return false;
  *row = selected.front();
  return view_.GetItemText(*row, kTalkContent).startsWith(QLatin1String("ATTACH://"));
}

bool TalkKeyInput::EatsKeyDown(UINT key) {
  if (key == 'V' && (GetKeyState(VK_LCONTROL) & 0x8000) != 0) {
    if (!room_.IsReadOnly()) PasteClipboardToChat(view_.GetParent(), ChatViewHandleOf(view_));
    return false;
  }
  if (key == VK_UP || key == VK_DOWN) return MoveReadingCursor(key == VK_UP);
  int row = -1;
  if ((key == VK_LEFT || key == VK_RIGHT || key == VK_RETURN) && SelectedFileRow(&row)) {
    const std::vector<const ClickArea*> buttons = FileButtonsOf(row);
    if (!buttons.empty()) {
      if (key == VK_LEFT) cursor_.buttonCursor = std::max(0, cursor_.buttonCursor - 1);
      if (key == VK_RIGHT)
        cursor_.buttonCursor = std::min(static_cast<int>(buttons.size()) - 1, cursor_.buttonCursor + 1);
      cursor_.buttonCursor = std::clamp(cursor_.buttonCursor, 0, static_cast<int>(buttons.size()) - 1);
      const ClickArea* at = buttons[static_cast<std::size_t>(cursor_.buttonCursor)];
      if (key == VK_RETURN) {
        qv::PostOwned(view_.GetSafeHwnd(), UM_LINE_ACTION,
                      std::make_unique<CString>(view_.GetItemText(row, kTalkChatId)), at->kind);
      } else {
        qv::SpeakText(ButtonLabel(at->kind));
      }
    }
  }
  return false;
}

// ---- the transcript's key filter, handed to its keys ----

BOOL CUTalkView::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN && keyInput_.EatsKeyDown(static_cast<UINT>(msg->wParam))) return TRUE;
  return CUListCtrl::PreTranslateMessage(msg);
}

// A row asked to be scrolled to once the list had settled.
LRESULT TalkKeyInput::OnPendingScroll(WPARAM, LPARAM) {
  if (cursor_.pendingScrollRow < 0) return 0;
  view_.ScrollToRow(cursor_.pendingScrollRow, FALSE);
  cursor_.pendingScrollRow = -1;
  return 0;
}
