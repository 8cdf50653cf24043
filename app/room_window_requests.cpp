#include "app/room_window_requests.h"

#include "app/main_window.h"
#include "common/messenger_mgr.h"
#include "common/text_convert.h"
#include "common/window_openers.h"
#include "storage/room_info.h"

namespace {

constexpr int kPopUpMode = 7;

}  // namespace

void PopUpRoomWindow(HWND mainWindow, const CString& roomId) {
  if (GETSINGLE(CMessengerMgr).IsLockMode()) return;
  const CRoomInfo* room = CRoomInfoMgr::GetInstance().FindRoom(roomId);
  if (room == nullptr) return;
  TALK_WINDOW_REQUEST request;
  request.roomId = roomId;
  request.memberIds = room->GetUserIds();
  request.memberNames = room->GetUserNames();
  request.roomName = room->GetRoomName();
  request.parent = mainWindow;
  // Room requests pass their position in the opener's first two places; a pop-up's
  // is 0, 0.
  request.width = 0;
  request.height = 0;
  request.left = -1;
  request.top = -1;
  request.values[0] = 1;
  request.mode = kPopUpMode;
  OpenTalkWindow(request);
}

LRESULT CMainWindow::OnPopUpRoomWindow(WPARAM wParam, LPARAM) {
  PopUpRoomWindow(m_hWnd, TakeHeapStringCopy(wParam));
  return 0;
}
