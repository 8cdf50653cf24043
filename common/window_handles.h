#pragma once
// Process-wide handles of the views that the local store, the protocol handlers and
// the main window tell about changed rows. Each view stores its handle when it is
// created and clears it (0) when it is destroyed; senders post only while it is set
// (a post to 0 is refused anyway). Any thread may read them.
#include "platform/win_types.h"

// The note tab of the main view (either generation).
HWND GetNoteTabWindow();
void SetNoteTabWindow(HWND hwnd);

// The note box's view; 0 while the note box is closed.
HWND GetNoteBoxWindow();
void SetNoteBoxWindow(HWND hwnd);

// The alarm tab, when the alarms have a tab of their own.
HWND GetAlarmTabWindow();
void SetAlarmTabWindow(HWND hwnd);

// The users tab view: the target of user-information changes.
HWND GetUsersTabWindow();
void SetUsersTabWindow(HWND hwnd);

// The video-conference tab: told of each video room record received.
HWND GetVideoTabWindow();
void SetVideoTabWindow(HWND hwnd);

// The groupware web view of the main view: runs page scripts the server asks for.
HWND GetGroupwareWebViewWindow();
void SetGroupwareWebViewWindow(HWND hwnd);

// The main view: the target of UM_SELECT_TAB and the other main-view messages.
HWND GetMainViewWindow();
void SetMainViewWindow(HWND hwnd);
