#pragma once
// The chat view's registration as its room's line receiver: the handle it registered,
// so that the same one is withdrawn, and only once.
#include "platform/win_types.h"

class TalkLineReceiver {
 public:
  void Register(const CString& roomId, HWND view);
  void Withdraw(const CString& roomId);

 private:
  HWND handle_ = 0;  // while registered
};
