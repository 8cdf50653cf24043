// The main window's keys and notices: F5 activates the oldest toast (it also sees the
// F5 of the client's other windows last); while a user is signed in F1
// speaks the unread counts, Ctrl+Tab and Ctrl+Shift+Tab step through the tabs, and
// the view's current page hears of the window being shown and hidden, and the end
// of the notes' server-database sync lets the note lists load once.
#include "app/main_window.h"
#include "alerts/notice_window.h"
#include "common/site_code.h"
#include "common/launch_values.h"
#include "platform/window/virtual_keys.h"

BOOL CMainWindow::PreTranslateMessage(MSG* msg) {
  // F5 opens what the oldest toast announces, from any of the client's windows.
  if (msg->message == WM_KEYDOWN && msg->wParam == VK_F(5) && !IsSite11Edition()) {
    CNoticeWindow::ActivateOldest();
    return TRUE;
  }
  if (msg->message == WM_KEYDOWN && IsMainViewShownFlag()) {
    if (msg->wParam == VK_F1) {
      mainView_.SpeakUnreadSummary();
      return TRUE;
    }
    if (msg->wParam == VK_TAB && GetKeyState(VK_CONTROL) < 0) {
      mainView_.StepNavigation(GetKeyState(VK_SHIFT) >= 0);
      return TRUE;
    }
  }
  return CUSkinFrameWnd::PreTranslateMessage(msg);
}

void CMainWindow::OnShowWindow(BOOL show, UINT status) {
  CUSkinFrameWnd::OnShowWindow(show, status);
  mainView_.NotifyShown(show != FALSE);
}

LRESULT CMainWindow::OnReloadNoteLists(WPARAM, LPARAM) {
  mainView_.ReloadNoteListsOnce();
  return 0;
}
