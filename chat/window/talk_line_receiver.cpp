/*
 * Registers a view's handle for a room's lines and withdraws that same handle; a repeated
 * withdrawal does nothing.
 */
#include "chat/window/talk_line_receiver.h"

#include "common/room_line_receivers.h"

void TalkLineReceiver::Register(const CString& roomId, HWND view) {
  handle_ = view;
  RegisterRoomLineReceiver(roomId, handle_);
}

void TalkLineReceiver::Withdraw(const CString& roomId) {
  if (handle_ == 0) return;
  UnregisterRoomLineReceiver(roomId, handle_);
  handle_ = 0;
}
