/*
 * Fills a tab page with one chat edit and appends to it the team and broadcast talk lines that are
 * posted to the page. On creation the base page comes first, then the edit, then the window
 * registration; sizing stretches the edit over the client area, and destruction takes the
 * registration back. Objects that arrive as message parameters are taken over by the handler that
 * receives them.
 */
#include "chat/team/sub_team_view.h"

#include <memory>

#include "common/debug_log.h"
#include "common/main_window_messages.h"
#include "common/team_line_messages.h"
#include "common/text_convert.h"
#include "common/window_openers.h"
#include "platform/window/owned_post.h"
#include "storage/note_messages.h"
#include "storage/talk_record.h"

namespace {

constexpr UINT kEditId = 1001;

}  // namespace

void CSubTeamView::AppendHandedLine(WPARAM record) {
  // The record is owned from here on, so it is freed on return even when there is no edit to show
  // it.
  const std::unique_ptr<TALK_RECORD> line = qv::TakePosted<TALK_RECORD>(record);
  if (line && edit_.GetSafeHwnd() != 0)
    edit_.AppendChannelEntry(line->talkerId, line->talkerName, line->content, line->chatId);
}

LRESULT CSubTeamView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      const LRESULT created = CNaviTabView::WindowProc(message, wParam, lParam);
      if (created == -1) return created;
      if (!edit_.Create(CRect(0, 0, 0, 0), this, kEditId, RGB(255, 255, 255))) return -1;
      RegisterWindowHandle(RegisteredWindow::kTeamTab, m_hWnd);
      return created;
    }
    case WM_SIZE: {
      const LRESULT result = CNaviTabView::WindowProc(message, wParam, lParam);
      if (edit_.GetSafeHwnd() != 0) {
        CRect client;
        GetClientRect(&client);
        edit_.MoveWindow(client, TRUE);
      }
      return result;
    }
    case WM_DESTROY:
      // Clears the entry only while it still names this window, so a page registered later keeps
      // its own.
      if (RegisteredWindowHandle(RegisteredWindow::kTeamTab) == m_hWnd)
        RegisterWindowHandle(RegisteredWindow::kTeamTab, 0);
      break;
    case UM_NEW_TEAM_TALK:
    case UM_NEW_BROADCAST_TALK:
      AppendHandedLine(wParam);
      return 0;
    case UM_TEAM_LINE_DELETED:
      // Taken only so that the posted text is freed; the lines on show stay as they are.
      qv::TakePosted<CString>(wParam);
      return 0;
    case UM_TEAM_RESULT_SET:
      return 0;
    case UM_TEAM_TAB_SEND_EMOTICON:
      DebugLog("team: sending from the team tab is not built; emoticon %s dropped\n",
               qv::TakePostedValue<CString>(wParam));
      return 0;
    default:
      break;
  }
  return CNaviTabView::WindowProc(message, wParam, lParam);
}

CNaviTabView* CreateTeamTalkPage(CWnd* parent) {
  auto page = std::make_unique<CSubTeamView>();
  // A failed creation deletes the page here; after success release() lets it outlive this
  // function.
  if (!page->CreateTabPage(parent)) return nullptr;
  page->ShowWindow(SW_HIDE);
  return page.release();
}
