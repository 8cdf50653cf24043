#pragma once
// What the chat and room stores need of the windows above them: the main window
// (CMessengerMgr), the chat windows open per room (the open-window list), the room
// tab, and the note tab, notes box and alarm tab (window_handles). Stored lines go
// on through storage/line_delivery.h.
#include "platform/win_types.h"

struct TalkWindowState {
  HWND window = 0;
  bool active = false;  // the chat window is the active window
};

// The main window's connected flag: set while the server connection is up.
void SetMainWindowConnected(bool connected);
bool IsMainWindowConnected();

// The chat-room tab, recorded when the tab is created (0 otherwise).
void SetChatRoomTabWindow(HWND hwnd);
HWND GetChatRoomTabWindow();

// The note tab of the second generation reloads itself after a batch.
void SetSecondGenerationNoteTab(bool on);
bool IsSecondGenerationNoteTab();

HWND StoreMainWindow();
TalkWindowState StoreFindTalkWindow(const CString& roomId);

// Posts a message whose wParam is an owned copy of the text (qv::TakePosted<CString>);
// nothing when the window is 0.
void PostStoreText(HWND window, UINT message, const CString& text, LPARAM lParam);
