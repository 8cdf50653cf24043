#pragma once
// What the chat and room stores need of the windows above them: the main window
// (CMessengerMgr) and its job queue, the chat windows open per room (the open-window
// list), the room tab, and the note tab, notes box and alarm tab (window_handles).
// The main window installs its queue; until then a main-window job is refused, so
// its record is freed and the line stays stored.
#include <functional>
#include <memory>

#include "platform/win_types.h"
#include "storage/talk_record.h"

struct TalkWindowState {
  HWND window = 0;
  bool active = false;  // the chat window is the active window
};

// Queues a main-window job; the queue takes the record and the text. False when
// there is no queue to take them.
using MainWindowJobQueue =
    std::function<bool(const CString& job, std::unique_ptr<TALK_RECORD> record, const CString& text)>;
void SetMainWindowJobQueue(MainWindowJobQueue queue);
bool PushMainWindowProcess(const CString& job, std::unique_ptr<TALK_RECORD> record, const CString& text);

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
