/*
 * Turns groups chosen in a user tree into a conversation, a note, a mail or an invitation. The two
 * Run functions gather the groups' users, report an empty result, and then either start something
 * new or invite into the room whose id waits in PendingGroupAction's second text. Shortcut
 * invitations take another path: my-list groups are added at once, while other kinds go through a
 * confirm box whose answer comes back to ApplyInvitationAnswer with the context strings packed
 * here. The pending room id is shared state, cleared once a conversation has opened, an invitation
 * has succeeded or no users were found.
 */
#include "users/tab/group_actions.h"

#include "common/alert_box.h"
#include "common/id_list.h"
#include "common/main_window_messages.h"
#include "common/open_window_list.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_profile_values.h"
#include "common/site_values.h"
#include "common/text_convert.h"
#include "common/text_resources.h"
#include "common/user_display_names.h"
#include "common/window_openers.h"
#include "net/mail_sms_web.h"
#include "net/pending_group_action.h"
#include "net/processor.h"
#include "org/tree_view.h"
#include "net/server_database_commands.h"
#include "storage/db_emulator.h"

namespace {

// Tested against OpenRoomKind's value: kinds 2 and 3 carry the bit, kinds 0, 1 and 4 do not.
constexpr int kGroupRoomBit = 2;

bool BarrierOn() { return ReadConfigTable(QStringLiteral("CHINESS_WALL")) == QLatin1String("Y"); }

// The site's edition with the barrier asks the server before a new conversation.
bool BarrierEditionOn() { return qv::SiteProfile().Get(&SiteProfileValues::informationBarrier) != 0 && BarrierOn(); }

void ForgetPendingRoom() { PendingGroupAction::Instance().SetSecondText(CString()); }

// An empty or unknown kind gets the conversation text; RunDepartmentAction relies on this by
// passing an empty kind.
CString NoUsersNotice(const CString& kind) {
  if (kind == QLatin1String("MESSAGE")) return QStringLiteral(u"쪽지를 전송할 사용자가 없습니다.");
  if (kind == QLatin1String("MAIL")) return QStringLiteral(u"메일을 전송할 사용자가 없습니다.");
  return QStringLiteral(u"대화에 참여할 사용자가 없습니다.");
}

// The barrier's availability (when CHINESS_WALL is "Y") and then the block list, for
// every invitee but the user; the first refusal tells the user and stops all.
bool EveryInviteeAllowed(const CString& ids, HWND noticeOwner) {
  CDBEmulator& store = ServerDatabaseStore();
  const bool barrier = BarrierOn();
  for (const CString& id : ids.split(QLatin1Char(','))) {
    // The user's own id skips both checks, so it cannot cause a refusal for the whole group.
    if (IsSameUserId(id)) continue;
    if (barrier && store.GetUserTalkAvailability(id) == 0) {
      ShowAlertBox(Text("ST_CHINESS_WALL_CANNOT_TALK_ADD_USER", u"해당 부서의 사용자를 초대할 수 없습니다."), noticeOwner);
      return false;
    }
    if (store.IsBlockedUser(QStringLiteral("T"), id)) {
      ShowAlertBox(QStringLiteral(u"차단된 사용자가 포함되어 있습니다."), noticeOwner);
      return false;
    }
  }
  return true;
}

// The users join the waiting room's chat window.
bool SendToRoom(const CString& room, const CString& ids, const CString& names) {
  // A failed invitation leaves the room id pending.
  if (!InviteIntoOpenRoom(room, ids, names)) return false;
  ForgetPendingRoom();
  return true;
}

// A room that is the user himself takes nobody; the checks come before the room.
bool InviteChecked(const CString& ids, HWND noticeOwner) {
  const CString room = PendingGroupAction::Instance().SecondText();
  // This refusal shows no notice and comes before the per-user checks.
  if (room == StripIdSuffix(GetMyUserId())) return false;
  return EveryInviteeAllowed(ids, noticeOwner);
}

CString JoinedDisplayNames(const CStringArray& names) {
  const CString separator = qv::SiteValues().Get(&SiteEditionValues::nameSeparator);
  CStringArray shown;
  for (const CString& name : names) shown << FormatPositionField(name, separator);
  return shown.join(QLatin1Char(','));
}

void OpenNewConversation(const CString& kind, const CStringArray& ids, const CStringArray& names) {
  if (kind == QLatin1String("MESSAGE")) {
    OpenNoteWindow(OPEN_MESSAGE_PARAM::Write(ids, names));
  } else if (kind == QLatin1String("MAIL")) {
    OpenMailWeb(ids, ReadSetting(QStringLiteral("MAIL"), QStringLiteral("MAIL_SEPARATOR"), QStringLiteral("Client.ini"),
                                 QStringLiteral(",")));
  } else {
    OpenTalkWithUsers(ids.join(QLatin1Char(',')), JoinedDisplayNames(names), 0);
  }
}

}  // namespace

UsersGroupActionText SplitGroupActionText(const CString& text) {
  // "MAIL||g1,g2" gives kind MAIL and ids "g1,g2"; text with no "||", or with more than one, is
  // taken whole as ids with an empty kind.
  const CStringArray parts = text.split(QStringLiteral("||"));
  if (parts.size() == 2) return {parts.at(0), parts.at(1)};
  return {CString(), text};
}

bool RunGroupTextAction(CUTreeView* tree, const CString& actionText, int flags, HWND noticeOwner) {
  const UsersGroupActionText action = SplitGroupActionText(actionText);
  if (action.ids.isEmpty()) return false;
  CStringArray ids, names;
  if (tree != nullptr) {
    for (const CString& group : action.ids.split(QLatin1Char(','))) {
      tree->CollectGroupUsers(group, ids, names, (flags & kGroupActionWithSubGroups) != 0);
    }
  }
  // Gather-only stops here whether or not users were found: no notice appears, nothing opens, the
  // pending room keeps its id and the result is false.
  if ((flags & kGroupActionGatherOnly) != 0) return false;
  if (ids.isEmpty()) {
    ShowAlertBox(NoUsersNotice(action.kind), noticeOwner);
    ForgetPendingRoom();
    return false;
  }
  const CString idText = ids.join(QLatin1Char(','));
  if ((flags & kGroupActionNewConversation) != 0) {
    if (BarrierEditionOn()) {
      // The server answers with the ids the barrier lets through; the room stays.
      CProcessor::GetInstance().RequestChineseWallAvailableFirst(idText);
      return true;
    }
    OpenNewConversation(action.kind, ids, names);
    ForgetPendingRoom();
    return true;
  }
  // Without the new-conversation flag the users go to the pending room; a refused check keeps that
  // room pending.
  if (!InviteChecked(idText, noticeOwner)) return false;
  return SendToRoom(PendingGroupAction::Instance().SecondText(), idText, JoinedDisplayNames(names));
}

void InviteShortcutMembers(const DepartmentInvite& invite, const UsersGroupTrees& trees, HWND answerWindow) {
  const CString separator = qv::SiteProfile().Get(&SiteProfileValues::argumentSeparator);
  const CStringArray fields = invite.shortcutArguments.split(separator);
  if (fields.size() < 2) return;
  // Takes everything after the first "=", so "x=a=b" gives "a=b" and a field without "=" gives an
  // empty text.
  const auto valueOf = [](const CString& field) { return field.section(QLatin1Char('='), 1); };
  const CString kind = valueOf(fields.at(0));
  // The value comes first and the kind last: with "&" as separator, "k=part&v=12" becomes
  // "12&part".
  const CString request = valueOf(fields.at(1)) + separator + kind;
  if (kind == QLatin1String("group")) {
    if (trees.myList != nullptr) trees.myList->AddGroupMembersWithSub(request, invite.roomId, QStringLiteral("CHAT"));
    return;
  }
  // The answer is handled separately, so what it needs travels in the context, in the order
  // ApplyInvitationAnswer reads it: tag, kind, request, room.
  ShowConfirmBox(QStringLiteral(u"하위 부서를 포함해서 추가하시겠습니까?"), FindTalkWindowHandle(invite.roomId),
                 {QStringLiteral("INVITE_MEMBERS"), kind, request, invite.roomId}, answerWindow, QStringLiteral(u"예"),
                 QStringLiteral(u"아니오"));
}

void ApplyInvitationAnswer(const CStringArray& context, WPARAM answer, const UsersGroupTrees& trees) {
  if (context.size() < 4 || context.at(0) != QLatin1String("INVITE_MEMBERS")) return;
  const CString& kind = context.at(1);
  CUTreeView* tree = kind == QLatin1String("part")           ? trees.org
                     : kind == QLatin1String("common_group") ? trees.common
                     : kind == QLatin1String("agency_group") ? trees.agency
                                                             : nullptr;
  // "group" is not mapped, since InviteShortcutMembers adds those without asking; unknown kinds
  // are dropped here too.
  if (tree == nullptr) return;
  // Answer 1 includes sub-groups; any other value adds without them.
  if (answer == 1) tree->AddGroupMembersWithSub(context.at(2), context.at(3), QStringLiteral("CHAT"));
  else tree->AddGroupMembers(context.at(2), context.at(3), QStringLiteral("CHAT"));
}

bool RunDepartmentAction(const UsersGroupTrees& trees, const CString& groupIds, int flags, HWND noticeOwner) {
  if (groupIds.isEmpty()) return false;
  // The buddy flag wins when both flags are set, and the chart is used when neither is.
  CUTreeView* tree = (flags & kGroupActionBuddyGroups) != 0   ? trees.myList
                     : (flags & kGroupActionAgencyGroups) != 0 ? trees.agency
                                                               : trees.org;
  CString ids, names;
  if (tree != nullptr) {
    for (const CString& group : groupIds.split(QLatin1Char(','))) {
      tree->GetGroupUserIdsAndNames(group, ids, names, true, (flags & kGroupActionWithSubGroups) != 0);
    }
  }
  if ((flags & kGroupActionGatherOnly) != 0) return false;
  // A null tree also ends here, because ids then stays empty.
  if (ids.isEmpty()) {
    ShowAlertBox(NoUsersNotice(CString()), noticeOwner);
    ForgetPendingRoom();
    return false;
  }
  if ((flags & kGroupActionNewConversation) != 0) {
    if (BarrierEditionOn()) {
      CProcessor::GetInstance().RequestChineseWallAvailableFirst(ids);
      return true;
    }
    OpenTalkWithUsers(ids, names, 2);
    ForgetPendingRoom();
    return true;
  }
  if (!InviteChecked(ids, noticeOwner)) return false;
  const CString room = PendingGroupAction::Instance().SecondText();
  const int roomKind = OpenRoomKind(room);
  const bool anyRoom = (flags & kGroupActionBuddyGroups) != 0;
  // Kind 1 gives 1 & 2 = 0 and is refused, while kind 3 passes. Buddy groups skip this test, and
  // so does a negative kind, which leaves the outcome to SendToRoom.
  if (roomKind >= 0 && !anyRoom && (roomKind & kGroupRoomBit) == 0) {
    ShowAlertBox(QStringLiteral(u"부서는 단체대화방에만 초대하실 수 있습니다."), FindTalkWindowHandle(room));
    return false;
  }
  return SendToRoom(room, ids, names);
}
