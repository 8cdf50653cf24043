#include "mainview/main_view.h"

#include "common/call_controller.h"
#include "common/explorer_entries.h"
#include "login/gpki_register.h"
#include "mainview/lock_messages.h"
#include "net/net_messages.h"
#include "storage/store_messages.h"

BEGIN_MESSAGE_MAP(CMainView, CUSkinView)
  ON_MESSAGE(UM_ROOM_LIST_CHANGED, &CMainView::OnRoomListChanged)
  ON_MESSAGE(UM_SELECT_TAB, &CMainView::OnSelectTabMessage)
  ON_MESSAGE(UM_UNLOCK, &CMainView::OnUnlock)
  ON_MESSAGE(UM_UNLOCK_RESULT, &CMainView::OnUnlockChecked)
  ON_WM_TIMER()
  ON_WM_SYSKEYDOWN()
  ON_WM_SIZE()
  ON_MESSAGE(UM_PROCESS_LOGIN_MAINVIEW, &CMainView::OnAfterLogin)
  ON_COMMAND(ID_MENU_GPKI_REGIST, &CMainView::OnGpkiRegisterCommand)
END_MESSAGE_MAP()

BOOL CMainView::CreateView(CWnd* parent, const RECT& rect, COLORREF backColour) {
  if (!CUSkinView::CreateView(rect, parent, backColour, 1, TRUE)) return FALSE;
  CreateTabPages();
  return TRUE;
}

void CMainView::ResetForLogout() {
  quickMenuState_ = 0;
  StopIdleWatch();
  StopCallController();
  if (lockMode_) SetLockMode(false);
  RemoveExplorerMenuEntries();
  afterLoginRuns_ = 0;
  if (restoreLoginFields_) restoreLoginFields_();
}

// The room tab takes the change once it exists; the heap room id is the receiver's.
LRESULT CMainView::OnRoomListChanged(WPARAM wParam, LPARAM) {
  delete[] reinterpret_cast<char16_t*>(wParam);
  return 0;
}
