#pragma once
// Team-channel lines the server sends ("TTTalk", handed to the main window as
// UM_TEAM_TALK_LINE). Until the team tab and the broadcast-channel windows exist the
// main window only keeps them: a line from someone else with a picture waits for its
// preview (talk_preview), a deletion replaces the stored line's text, and every line
// goes into the team-line table. The store's notice of a stored line
// (UM_NEW_TEAM_TALK, UM_NEW_BROADCAST_TALK) has no window to go to yet and is freed.
#include "platform/win_types.h"

class CDBEmulator;

// wParam the line's TALK_RECORD, lParam a heap copy of its team id; frees both.
LRESULT StoreReceivedTeamLine(CDBEmulator& store, HWND mainWindow, WPARAM record, LPARAM teamId);
// wParam the stored line's TALK_RECORD, lParam its heap team id; frees both.
LRESULT ForgetStoredTeamLine(WPARAM record, LPARAM teamId);
