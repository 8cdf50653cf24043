/*
 * Keeps the window state the stores ask about in atomics, so one thread can set a value while
 * another reads it without a lock, and passes other questions on to the window list and the
 * messenger manager.
 */
#include "storage/store_neighbours.h"

#include <atomic>

#include "common/messenger_mgr.h"
#include "common/open_window_list.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"

namespace {
std::atomic<bool> g_connected{false};
std::atomic<HWND> g_chatRoomTab{0};
std::atomic<bool> g_secondGenerationNoteTab{false};
}  // namespace

void SetMainWindowConnected(bool connected) { g_connected = connected; }
bool IsMainWindowConnected() { return g_connected.load(); }
void SetChatRoomTabWindow(HWND hwnd) { g_chatRoomTab = hwnd; }
HWND GetChatRoomTabWindow() { return g_chatRoomTab.load(); }
void SetSecondGenerationNoteTab(bool on) { g_secondGenerationNoteTab = on; }
bool IsSecondGenerationNoteTab() { return g_secondGenerationNoteTab.load(); }

HWND StoreMainWindow() { return CMessengerMgr::GetInstance().GetMainWnd(); }

TalkWindowState StoreFindTalkWindow(const CString& roomId) {
  TalkWindowState state;
  state.window = FindTalkWindowState(roomId, state.active);
  return state;
}

void PostStoreText(HWND window, UINT message, const CString& text, LPARAM lParam) {
  // Leaves before the copy is made; otherwise the message gets its own copy, so the caller's text
  // may go right after the call.
  if (window == 0) return;
  qv::PostOwned(window, message, std::make_unique<CString>(text), lParam);
}
