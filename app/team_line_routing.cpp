/*
 * Picks the window for a stored team line, a deletion or the end of a team list, and hands it
 * over. The caller takes a snapshot of channel ids and window handles with CurrentTeamLineTargets;
 * the three routing functions work from that snapshot and look up no windows themselves. Lines and
 * deletions are posted with a payload of their own, while the end of a list is sent, since it
 * passes a pointer to the caller's string. Outside SITE11 both channel ids are empty, so an empty
 * id must never count as a match.
 */
#include "app/team_line_routing.h"

#include <memory>

#include "common/id_list.h"
#include "common/open_window_list.h"
#include "common/site_code.h"
#include "common/team_line_messages.h"
#include "common/toast_notification.h"
#include "common/window_kinds.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"
#include "storage/note_messages.h"
#include "storage/talk_record.h"

namespace {

constexpr WORD kTeamToastKind = 17;
constexpr WORD kBroadcastToastKind = 18;
constexpr int kResultSetPrefix = 6;  // "TTLIST"

HWND OpenChannelWindow(const CString& channelId) {
  // An empty id is not looked up; it gives 0, the same answer as a closed window.
  return channelId.isEmpty() ? HWND(0) : FindOpenWindowHandle(WINDOW_KIND_TRIBUNE, CStringArray{channelId});
}

// Posts the line on; a closed channel window drops its lines.
void PostLine(HWND target, UINT message, std::unique_ptr<TALK_RECORD> line) {
  qv::PostOwned(target, message, std::move(line));
}

}  // namespace

CString FirstTeamChannelId() { return IsSite11Edition() ? QStringLiteral("_ENTERPRISE_") : CString(); }
CString SecondTeamChannelId() { return IsSite11Edition() ? QStringLiteral("_ENTERPRISE2_") : CString(); }

TeamLineTargets CurrentTeamLineTargets(HWND teamTab) {
  TeamLineTargets targets;
  targets.firstChannelId = FirstTeamChannelId();
  targets.secondChannelId = SecondTeamChannelId();
  targets.firstChannel = OpenChannelWindow(targets.firstChannelId);
  targets.secondChannel = OpenChannelWindow(targets.secondChannelId);
  targets.teamTab = teamTab;
  return targets;
}

LRESULT RouteStoredTeamLine(UINT message, std::unique_ptr<TALK_RECORD> line, const TeamLineTargets& targets) {
  const CString teamId = line != nullptr ? line->roomId : CString();
  const bool broadcast = message == UM_NEW_BROADCAST_TALK;
  // The letter must fit the message: a broadcast matches "A_ENTERPRISE_", while "T_ENTERPRISE_"
  // under the same message goes on to the team tab.
  const QLatin1Char prefix(broadcast ? 'A' : 'T');
  if (!targets.firstChannelId.isEmpty() && teamId == prefix + targets.firstChannelId) {
    PostLine(targets.firstChannel, message, std::move(line));
    return 0;
  }
  if (!targets.secondChannelId.isEmpty() && teamId == prefix + targets.secondChannelId) {
    PostLine(targets.secondChannel, message, std::move(line));
    return 0;
  }
  // What the toast shows is copied first: the record belongs to the team tab once it
  // is posted.
  const bool toast = line != nullptr && !IsSameUserId(line->talkerId);
  const TALK_RECORD copy = line != nullptr ? *line : TALK_RECORD();
  PostLine(targets.teamTab, message, std::move(line));
  if (toast) {
    PostToastNotification(broadcast ? kBroadcastToastKind : kTeamToastKind, copy.content, teamId, copy.talkerId,
                          copy.talkerName, CString(), CString(), 1, 1, 0);
  }
  return 0;
}

void RouteTeamLineDeletion(const CString& teamId, const CString& chatId, const TeamLineTargets& targets) {
  // Drops the prefix whichever letter it is: "T_ENTERPRISE2_" and "A_ENTERPRISE2_" both give
  // "_ENTERPRISE2_".
  const CString channelId = teamId.mid(1);
  // The team tab is the fallback, so a deletion for a closed channel goes there, where a new line
  // would be dropped.
  HWND target = targets.teamTab;
  if (targets.secondChannel != 0 && !channelId.isEmpty() && channelId == targets.secondChannelId) {
    target = targets.secondChannel;
  } else if (targets.firstChannel != 0 && !channelId.isEmpty() && channelId == targets.firstChannelId) {
    target = targets.firstChannel;
  }
  if (target == 0) return;
  qv::PostOwned(target, UM_TEAM_LINE_DELETED, std::make_unique<CString>(chatId));
}

void RouteTeamResultSet(const CString& resultSet, LPARAM value, const TeamLineTargets& targets) {
  // "TTLIST_ENTERPRISE_" leaves "_ENTERPRISE_" after the six prefix characters.
  const CString channelId = resultSet.mid(kResultSetPrefix);
  HWND target = 0;
  if (!targets.firstChannelId.isEmpty() && channelId == targets.firstChannelId) {
    target = targets.firstChannel;
  } else if (targets.secondChannelId.isEmpty() || channelId != targets.secondChannelId) {
    target = targets.teamTab;
  } else {
    target = targets.secondChannel;
  }
  // SendMessage returns only after the window has handled the message, so the address of the
  // caller's string stays valid for the handler; posting it would not give that. A closed
  // channel's result is dropped.
  if (target != 0) ::SendMessage(target, UM_TEAM_RESULT_SET, reinterpret_cast<WPARAM>(&resultSet), value);
}
