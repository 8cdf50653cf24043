#include "app/room_window_requests.h"

#include "app/main_window.h"
#include "common/messenger_mgr.h"
#include "common/window_openers.h"
#include "platform/window/owned_post.h"
#include "storage/room_info.h"

namespace {

constexpr int kPopUpMode = 7;

}  // namespace

void PopUpRoomWindow(const CString& roomId) {
  if (GETSINGLE(CMessengerMgr).IsLockMode()) return;
  const CRoomInfo* room = CRoomInfoMgr::GetInstance().FindRoom(roomId);
  if (room == nullptr) return;
  TALK_WINDOW_REQUEST request;
  request.roomId = roomId;
  request.memberIds = room->GetUserIds();
  request.memberNames = room->GetUserNames();
  request.roomName = room->GetRoomName();
  request.skipReuse = 1;
  request.showCommand = kPopUpMode;
  OpenTalkWindow(request);
}

LRESULT CMainWindow::OnPopUpRoomWindow(WPARAM wParam, LPARAM) {
  PopUpRoomWindow(qv::TakePostedValue<CString>(wParam));
  return 0;
}
