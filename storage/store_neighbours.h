#pragma once
// What the chat and room stores need of the windows above them: the main window
// and its job queue, the chat windows open per room, the room tab, the note tab,
// the notes box and the alarm tab. The program's start-up installs these; until
// then (and in a store without windows) every handle is 0, no chat window is open
// and a main-window job is refused, so its record is freed and the line stays stored.
#include <functional>
#include <memory>

#include "platform/win_types.h"
#include "storage/talk_record.h"

struct TalkWindowState {
  HWND window = 0;
  bool active = false;  // the chat window is the active window
};

struct StoreNeighbours {
  std::function<HWND()> mainWindow;
  // True while the server connection is up.
  std::function<bool()> connected;
  // The open chat window of the room (window 0 when none is open).
  std::function<TalkWindowState(const CString& roomId)> findTalkWindow;
  // Queues a main-window job; the queue takes both the record and the text. False
  // when there is no queue to take them (the caller then frees them).
  std::function<bool(const CString& job, std::unique_ptr<TALK_RECORD> record, const CString& text)>
      pushMainWindowProcess;
  std::function<HWND()> chatRoomTab;
  std::function<HWND()> noteTab;
  std::function<HWND()> notesBox;
  std::function<HWND()> alarmTab;
  // The note tab of the second generation reloads itself after a batch.
  std::function<bool()> noteTabSecondGeneration;
};

void SetStoreNeighbours(StoreNeighbours neighbours);
StoreNeighbours GetStoreNeighbours();

// Convenience readers over the installed neighbours.
HWND StoreMainWindow();
bool StoreConnected();
TalkWindowState StoreFindTalkWindow(const CString& roomId);

// The stored-delivery batch: set while the server replays stored lines after
// sign-in; the stores post no list messages meanwhile.
void SetReservedSyncActive(bool on);
bool IsReservedSyncActive();

// Posts a message whose wParam is a heap copy of the text (freed here when it cannot
// be delivered); nothing when the window is 0.
void PostStoreText(HWND window, UINT message, const CString& text, LPARAM lParam);
void PostStoreTextPair(HWND window, UINT message, const CString& first, const CString& second);
