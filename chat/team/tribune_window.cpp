/*
 * Opens a broadcast channel in its own frame and keeps the edit in step with the stored lines.
 * Open makes the frame and the edit, registers the frame and loads the channel. After that a new
 * line is appended by itself, while a deletion or an arrived result set rebuilds the whole text
 * from the store.
 */
#include "chat/team/tribune_window.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "chat/window/talk_edit.h"
#include "common/string_table.h"
#include "common/team_line_messages.h"
#include "common/text_convert.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"
#include "storage/db_emulator.h"
#include "storage/note_messages.h"
#include "storage/talk_record.h"

namespace {

constexpr UINT kEditId = 1001;
constexpr COLORREF kBackground = RGB(255, 255, 255);

struct StoredTeamLine {
  CString writerId, writerName, chatKey, content, storedAt;
};

// Every stored line of the team ids, in the order they were stored.
std::vector<StoredTeamLine> StoredLines(const CStringArray& teamIds) {
  std::vector<StoredTeamLine> lines;
  for (const CString& teamId : teamIds) {
    CStringTable rows;
    CDBEmulator::GetInstance().SelectTeamTalks(teamId, rows, 0, 0, CString(), CString(), false);
    for (int r = 0; r < rows.GetSize(); ++r)
      lines.push_back({rows.GetCell(r, 0), rows.GetCell(r, 1), rows.GetCell(r, 2), rows.GetCell(r, 3),
                       rows.GetCell(r, 4)});
  }
  // Rows were read one team id after the other, so the blocks are merged by time here. Times
  // compare as text, and the stable sort keeps lines of equal time in the order they were read:
  // times 3 and 7 from one id and 5 from the next come out as 3, 5, 7.
  std::stable_sort(lines.begin(), lines.end(),
                   [](const StoredTeamLine& a, const StoredTeamLine& b) { return a.storedAt < b.storedAt; });
  return lines;
}

}  // namespace

bool CTribuneWindow::Open(const TRIBUNE_WINDOW_OPEN& open) {
  channelId_ = open.channelId;
  teamIds_ = open.teamIds;
  if (!CreateEx(0, QStringLiteral("QvTribuneWindow"), open.title, WS_OVERLAPPEDWINDOW, open.rect, nullptr, 0))
    return false;
  CRect client;
  GetClientRect(&client);
  if (!edit_.Create(client, this, kEditId, kBackground)) {
    DestroyWindow();
    return false;
  }
  // Without team ids the channel id stands in for the first of them.
  edit_.SetChannel(teamIds_.isEmpty() ? channelId_ : teamIds_.front(), open.title);
  RegisterFrameWindow(this);
  LoadChannel();
  // Set last: until now PostNcDestroy leaves the object alone, so the DestroyWindow of a failed
  // Open does not delete what the caller still owns.
  selfOwned_ = true;
  return true;
}

void CTribuneWindow::LoadChannel() {
  edit_.SetHoldScroll(true);
  edit_.ClearText();
  for (const StoredTeamLine& line : StoredLines(teamIds_))
    edit_.AppendChannelEntry(line.writerId, line.writerName, line.content, line.chatKey);
  edit_.SetHoldScroll(false);
  edit_.SetSel(-1, -1);
}

void CTribuneWindow::AppendStoredLine(WPARAM record) {
  const std::unique_ptr<TALK_RECORD> line = qv::TakePosted<TALK_RECORD>(record);
  // A line of another team is dropped, and its record is still freed on return.
  if (line && IsOwnTeamId(line->roomId)) edit_.AppendChannelEntry(line->talkerId, line->talkerName, line->content, line->chatId);
}

void CTribuneWindow::FitEdit() {
  // A size message that comes before the edit exists is ignored; Open creates the edit at the
  // client size.
  if (edit_.GetSafeHwnd() == 0) return;
  CRect client;
  GetClientRect(&client);
  edit_.MoveWindow(client, TRUE);
}

LRESULT CTribuneWindow::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case UM_NEW_TEAM_TALK:
    case UM_NEW_BROADCAST_TALK:
      AppendStoredLine(wParam);
      return 0;
    case UM_TEAM_LINE_DELETED:
      // The stored line has its deletion mark by now: the channel is shown again.
      qv::TakePosted<CString>(wParam);
      LoadChannel();
      return 0;
    case UM_TEAM_RESULT_SET:
      // A list of the channel's lines has reached the store.
      LoadChannel();
      return 0;
    case WM_SIZE:
      FitEdit();
      break;
    case WM_DESTROY:
      UnregisterFrameWindow(this);
      break;
    default:
      break;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

HWND CreateTribuneWindowFrame(const TRIBUNE_WINDOW_OPEN& open) {
  auto window = std::make_unique<CTribuneWindow>();
  if (!window->Open(open)) return 0;
  // The window now deletes its own object, so the unique_ptr has to let go or it would be deleted
  // twice.
  return window.release()->GetSafeHwnd();
}
