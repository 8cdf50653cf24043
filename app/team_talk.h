#pragma once
// Team-channel lines the server sends ("TTTalk", handed to the main window as
// UM_TEAM_TALK_LINE): a line from someone else with a picture waits for its preview
// (talk_preview), a deletion replaces the stored line's text and goes to the window
// that shows the line, and every line goes into the team-line table. The store's
// notice of a stored line (UM_NEW_TEAM_TALK, UM_NEW_BROADCAST_TALK) goes on to its
// channel window or the team tab (team_line_routing).
#include <memory>

#include "app/team_line_routing.h"
#include "platform/win_types.h"
#include "storage/talk_record.h"

class CDBEmulator;

// The line the message carried (its owned TALK_RECORD).
LRESULT StoreReceivedTeamLine(CDBEmulator& store, HWND mainWindow, std::unique_ptr<TALK_RECORD> line,
                              const TeamLineTargets& targets);

// UM_OPEN_TRIBUNE: raises the second channel's window, or creates it at the lower
// right of the work area (640 x 750, "퇴직연금 Tribune") and shows it.
void OpenSecondTribuneWindow();
