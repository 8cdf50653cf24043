#pragma once
// Where team lines go: a team id is "T" or "A" followed by the team or channel id.
// The lines of the two broadcast channels (SITE11 only: "_ENTERPRISE_" and
// "_ENTERPRISE2_"; elsewhere there are none) go to their open channel window, and are
// dropped while it is closed; every other line goes to the team tab, with a toast
// when someone else wrote it. Deleted lines and the end of a team list go the same way.
#include <memory>

#include "platform/win_types.h"
#include "storage/talk_record.h"

// The windows lines can go to (0 = not open) and the channel ids they show.
struct TeamLineTargets {
  CString firstChannelId;
  CString secondChannelId;
  HWND firstChannel = 0;
  HWND secondChannel = 0;
  HWND teamTab = 0;
};

CString FirstTeamChannelId();
CString SecondTeamChannelId();
// The channel ids with their open windows (open frames of WINDOW_KIND_TRIBUNE) and
// the given team tab.
TeamLineTargets CurrentTeamLineTargets(HWND teamTab);

// A stored line (UM_NEW_TEAM_TALK for "T" ids with toast kind 17, UM_NEW_BROADCAST_TALK
// for "A" ids with kind 18), its room id the team id, posted on or dropped.
LRESULT RouteStoredTeamLine(UINT message, std::unique_ptr<TALK_RECORD> line, const TeamLineTargets& targets);
// A deleted line of the team: the chat id goes (as an owned copy) to the channel window
// of the team id without its prefix, else to the team tab.
void RouteTeamLineDeletion(const CString& teamId, const CString& chatId, const TeamLineTargets& targets);
// The end of a team list ("TTLIST" + channel id): sent to the channel's window, or to
// the team tab for any other id.
void RouteTeamResultSet(const CString& resultSet, LPARAM value, const TeamLineTargets& targets);
