#include "chat/transcript/talk_read_mark.h"

#include "common/session_state.h"
#include "platform/window/wnd.h"
#include "storage/db_emulator.h"

namespace {

// The opening's read-mark row is written this long after the last page load: its
// write holds the store's one connection until it is on disk, and a page read behind
// it would stall the frame the user is scrolling in.
constexpr UINT kSettleMs = 500;

}  // namespace

void TalkReadMark::HoldUntilSettled(CWnd& window, const CString& timeKey) {
  waiting_ = timeKey;
  Postpone(window);
}

void TalkReadMark::Postpone(CWnd& window) const {
  if (IsWaiting() && window.m_hWnd != 0) window.SetTimer(kSettleTimer, kSettleMs);
}

void TalkReadMark::HandOver(CWnd& window, const CString& roomId) {
  if (window.m_hWnd != 0) window.KillTimer(kSettleTimer);
  if (!IsWaiting()) return;
  CDBEmulator::GetInstance().QueueSaveReadComplete(GetMyUserId(), roomId, std::exchange(waiting_, CString()));
}
