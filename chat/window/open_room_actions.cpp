#include "chat/window/open_room_actions.h"

#include <memory>

#include "chat/window/talk_view.h"
#include "chat/window/talk_window.h"
#include "common/open_window_list.h"
#include "common/user_ids_and_names.h"
#include "platform/window/owned_post.h"

namespace {

CTalkWindow* OpenRoomWindow(const CString& roomId) {
  return roomId.isEmpty() ? nullptr : dynamic_cast<CTalkWindow*>(FindTalkWindow(roomId));
}

}  // namespace

int OpenRoomKindOf(const CString& roomId) {
  const CTalkWindow* chat = OpenRoomWindow(roomId);
  return chat != nullptr ? chat->RoomKind() : -1;
}

bool InviteIntoOpenRoomWindow(const CString& roomId, const CString& ids, const CString& names) {
  CTalkWindow* chat = OpenRoomWindow(roomId);
  CWnd* view = chat != nullptr && chat->View() != nullptr ? chat->View()->Window() : nullptr;
  if (view == nullptr || view->GetSafeHwnd() == 0) return false;
  qv::SendOwned(view->GetSafeHwnd(), UM_INVITE_USER_LISTS, std::make_unique<UserIdsAndNames>(UserIdsAndNames{ids, names}));
  return true;
}
