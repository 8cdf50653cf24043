// CSearchResult: files dropped from the desktop onto a user row go to that
// user, after one question, as a note's attachments or (Client.ini [TREE]
// TREE_DROP_FILE "TALK") into a chat with him. Empty files and those of a blocked
// extension are refused and told; a drop whose files together pass MAX_FILE sends
// nothing.
#include <QFileInfo>

#include "common/add_file_switch.h"
#include "common/alert_box.h"
#include "common/chat_window_messages.h"
#include "common/retention_limits.h"
#include "common/settings_reader.h"
#include "common/site_limits.h"
#include "common/text_resources.h"
#include "common/web_link_values.h"
#include "common/window_factory.h"
#include "common/window_openers.h"
#include "platform/window/modal.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"
#include "storage/db_emulator.h"
#include "ui/list/list_drop_target.h"
#include "ui/list/list_scroll_view.h"
#include "users/pickers/search_result.h"

namespace {

constexpr qint64 kMegabyte = 1048576;
constexpr LRESULT kDropNone = 1;
constexpr LRESULT kDropCopyOrMove = 3;

bool DropsIntoChat() {
  return ReadIniCached("TREE", "TREE_DROP_FILE", "Client.ini", "MESSAGE") == QLatin1String("TALK");
}

// MAX_FILE in megabytes, "1024" without a value unless the site sets no limit; 0
// bytes for no limit.
qint64 DropSizeLimit(CString& limitText) {
  limitText = CDBEmulator::GetInstance().GetConfigValue("MAX_FILE");
  if (limitText.isEmpty()) {
    if (qv::SiteLimits().Get(&SiteLimitRules::noDefaultFileSizeLimit)) return 0;
    limitText = QStringLiteral("1024");
  }
  const qint64 megabytes = limitText.toLongLong();
  return megabytes > 0 ? megabytes * kMegabyte : 0;
}

bool IsFileDrop(CUOleDropTarget* target) {
  return target != nullptr && target->GetDropKind() == CUOleDropTarget::kFilesOrMixed && IsAddFileSwitchOn();
}

}  // namespace

LRESULT CSearchResult::OnDragOverRows(WPARAM, LPARAM) {
  return IsFileDrop(GetScrollView()->GetDropTarget()) ? kDropCopyOrMove : kDropNone;
}

LRESULT CSearchResult::OnDropOnRow(WPARAM, LPARAM lParam) {
  CUOleDropTarget* target = GetScrollView()->GetDropTarget();
  if (!IsFileDrop(target)) return 0;
  const int row = HitTestRow(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
  if (row < 0 || row >= GetRowCount()) return 0;
  const CString id = RowUserId(row);
  const CString name = GetItemText(row, kName);
  CDBEmulator& store = CDBEmulator::GetInstance();
  if (store.GetConfigValue("CHINESS_WALL") == QLatin1String("Y")) {
    const int allowed = DropsIntoChat() ? store.GetUserTalkAvailability(id) : store.GetUserMessageAvailability(id);
    if (allowed != 2) {
      ShowAlertBox(CResourceMgr::GetInstance().GetString(
                       "ST_CHINESS_WALL_CANNOT_FILE", QStringLiteral(u"파일 전송이 제한된 부서의 사용자가 포함되어 있습니다.")),
                   GetSafeHwnd());
      return 0;
    }
  }
  CStringArray question{QStringLiteral("DROPFILE"), id, name};
  for (int i = 0; i < target->GetDropFileCount(); ++i) question.push_back(target->GetDropFileName(i));
  ShowConfirmBox(QStringLiteral(u"선택한 사용자/부서에 파일을 전송하시겠습니까?"), GetSafeHwnd(), question, GetSafeHwnd(),
                 CString(), CString());
  return 0;
}

LRESULT CSearchResult::OnPeerAnswer(WPARAM wParam, LPARAM lParam) {
  std::unique_ptr<CStringArray> fields = qv::TakePosted<CStringArray>(lParam);
  if (wParam != 1 || !fields || fields->size() < 3 || fields->front() != QLatin1String("DROPFILE")) return 0;
  SendDroppedFiles(fields->at(1), fields->mid(3));
  return 0;
}

void CSearchResult::SendDroppedFiles(const CString& id, const CStringArray& paths) {
  const bool chat = DropsIntoChat();
  CString limitText;
  const qint64 limit = DropSizeLimit(limitText);
  CStringArray sent, refused;
  qint64 total = 0;
  for (const CString& path : paths) {
    const QFileInfo file(path);
    const qint64 size = file.isFile() ? file.size() : 0;
    if (size == 0) {
      ShowAlertBox(QStringLiteral(u"파일 크기가 0바이트인 경우 첨부할수 없습니다."), GetSafeHwnd());
      continue;
    }
    if (IsBlockedExtension(file.fileName(), chat ? QStringLiteral("CHAT") : QStringLiteral("MSG"))) {
      refused.push_back(file.fileName());
      continue;
    }
    total += size;
    if (limit > 0 && total > limit) {
      CString text = QStringLiteral(u"전체 첨부파일의 크기가 [FILE_LENGTH] MByte를 초과하므로 전송하실 수 없습니다.");
      text.replace(QStringLiteral("[FILE_LENGTH]"), limitText);
      MessageBox(GetSafeHwnd(), text, GetApplicationName(), MB_OK | MB_ICONERROR);
      return;
    }
    sent.push_back(path);
  }
  if (!refused.isEmpty()) {
    CString text = QStringLiteral(u"전송할 수 없는 확장자가 포함되어 있습니다.");
    for (const CString& name : refused) text += QLatin1Char('\n') + name;
    ShowAlertBox(text, GetSafeHwnd());
  }
  // Nothing is opened for a drop none of whose files can go.
  if (sent.isEmpty()) return;
  const CString name = CDBEmulator::GetInstance().GetUserName(id, " ");
  if (!chat) {
    OPEN_MESSAGE_PARAM note = OPEN_MESSAGE_PARAM::Write({id}, {name});
    note.attachPaths = sent;
    OpenNoteWindow(note);
  } else if (const HWND room = OpenTalkWithUsers(id, name, 0)) {
    ::SendMessage(room, UM_TALK_SEND_FILES, reinterpret_cast<WPARAM>(&sent), 0);
  }
}
