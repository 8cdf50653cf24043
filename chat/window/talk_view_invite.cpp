// Inviting users into a chat room: the picker (command 1020 and the menu), the users
// it answers, the users dropped from the trees and the users tab, and the changed
// member lists the frame hands on. Every path counts the members with the new users
// against MAX_USER_TALK. The information barrier refuses barred users: the local
// store's availability on every path from outside, and in the editions that ask the
// server, its answer, which the view waits for without blocking (a check not answered
// within the time-out is refused, and its late answer goes nowhere).
#include <memory>

#include "chat/transcript/talk_view.h"
#include "chat/window/talk_input_messages.h"
#include "chat/window/talk_member_list.h"
#include "chat/window/talk_view.h"
#include "chat/window/talk_view_options.h"
#include "chat/window/talk_window.h"
#include "chat/transcript/user_list_view.h"
#include "common/invite_barrier_notice.h"
#include "common/alert_box.h"
#include "common/id_list.h"
#include "common/messenger_mgr.h"
#include "common/session_state.h"
#include "common/site_code.h"
#include "common/text_convert.h"
#include "common/text_resources.h"
#include "common/user_ids_and_names.h"
#include "common/user_record_fields.h"
#include "common/window_openers.h"
#include "net/info_barrier_checks.h"
#include "net/processor.h"
#include "net/window_post.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"
#include "storage/db_emulator.h"
#include "storage/org_records.h"
#include "chat/window/user_list_window.h"

namespace {

// One timer id serves the whole invite check: AddSelectedUsers starts it, OnInfoBarrierAnswer and
// TakeTimer stop it. Starting it again under the same id replaces the running time-out instead of
// adding a second.
constexpr UINT_PTR kBarrierTimer = kTalkInviteBarrierTimer;

// A refusal is told over the view's frame, or the view without one.
CWnd* AlertOwner(CWnd* view) {
  CWnd* frame = view->GetParent();
  return frame != nullptr ? frame : view;
}

// Empty parts are dropped, so "a,,b" gives two entries. That suits ids and counts. Names that are
// looked up by their id's index are split without this helper, because dropping an empty name
// would shift the ones behind it.
CStringArray Split(const CString& text) { return text.split(QLatin1Char(','), Qt::SkipEmptyParts); }

// Both sides are compared without their id suffix, so a member stored with one and a selected user
// without it count as the same person.
bool ContainsId(const CStringArray& ids, const CString& id) {
  const CString bare = StripIdSuffix(id);
  for (const CString& each : ids) {
    if (StripIdSuffix(each) == bare) return true;
  }
  return false;
}

// The names cut before their first '#', joined with ", ".
CString MemberListText(const CStringArray& names) {
  CStringArray shown;
  for (const CString& name : names) shown << name.section(QLatin1Char('#'), 0, 0);
  return shown.join(QStringLiteral(", "));
}

}  // namespace

// ---- the picker ----

void TalkInviteState::OnInviteButton() {
  // The refusals come before the picker is built, so a user who may not invite never sees it.
  // Boxes and picker stand over the frame when there is one, else over the view.
  CWnd* frame = view_.GetParent();
  const HWND over = frame != nullptr ? frame->GetSafeHwnd() : view_.GetSafeHwnd();
  const CString noPermission = Text("ST_NO_PERMISSION", u"해당 권한이 없습니다.");
  if ((GetBlockedPermissionFlags(BLOCKED_PERMISSION_CHAT) & 2) != 0) {
    ShowAlertBox(noPermission, over);
    return;
  }
  if (TalkInviteBarrierOn() && IsSameUserId(room_.id, GetMyUserId())) {
    ShowAlertBox(noPermission, over);
    return;
  }
  // The members come preset and fixed; a room still waiting for its first line keeps
  // the three-user minimum until that line is sent.
  SELECT_USER_REQUEST request = SELECT_USER_REQUEST::WithPresets(QStringLiteral(u"대화 사용자 초대"), room_.memberIds,
                                                                 room_.memberNames, over, view_.GetSafeHwnd());
  request.groupRoomRule = room_.pendingFirstLine ? 1 : 0;
  OpenSelectUserWindow(request);
}

// ---- the selection ----

LRESULT TalkInviteState::OnAddSelectedUsers(WPARAM wParam, LPARAM) {
  const UserIdsAndNames users = qv::TakePostedValue<UserIdsAndNames>(wParam);
  return AddSelectedUsers(users.ids, users.names);
}

// ---- users handed in from outside ----

// Users dropped from a tree or a member list (arrays owned by the sender).
LRESULT TalkInviteState::OnInviteUsers(WPARAM wParam, LPARAM lParam) {
  const auto* ids = reinterpret_cast<const CStringArray*>(wParam);
  const auto* names = reinterpret_cast<const CStringArray*>(lParam);
  // Without ids there is nothing to invite; missing names are tolerated and become empty texts.
  if (ids == nullptr) return 0;
  CStringArray idText, nameText;
  for (qsizetype i = 0; i < ids->size(); ++i) {
    const CString id = StripIdSuffix((*ids)[i]);
    // A skipped id skips its name too, so idText and nameText keep the same indexes. For a
    // repeated id the first name counts.
    if (id.isEmpty() || idText.contains(id)) continue;
    idText << id;
    nameText << (names != nullptr ? names->value(i) : CString());
  }
  CStringArray together = Split(room_.memberIds);
  const int members = static_cast<int>(together.size());
  if (room_.conference) {
    // Only the present members are counted here, not the dropped users: with a limit of 10, a
    // conference of 10 refuses and one of 9 goes on. A limit of 0 or less means no check at this
    // point.
    if (conferenceLimit > 0 && members >= conferenceLimit) {
      ShowAlertBox(QStringLiteral(u"최대 이용자 수를 초과하였습니다."), view_.GetSafeHwnd());
      return 0;
    }
  } else {
    // The union exists for counting only. A room of 3 members that gets 2 users, one of them
    // already a member, is checked as 4.
    for (const CString& id : idText) {
      if (!ContainsId(together, id)) together << id;
    }
    if (LimitRefuses(room_, static_cast<int>(together.size()), true, AlertOwner(&view_))) return 0;
  }
  if (LocalBarrierRefuses(idText, AlertOwner(&view_))) return 0;
  // The message carries its own copy of the lists, since the arrays behind wParam and lParam
  // belong to the sender and may be gone once this handler returns.
  qv::PostOwned(view_.GetSafeHwnd(), UM_ADD_SELECTED_USERS,
                std::make_unique<UserIdsAndNames>(
                    UserIdsAndNames{idText.join(QLatin1Char(',')), nameText.join(QLatin1Char(','))}));
  return 0;
}

// Users from the users tab: they and the members, each id once.
LRESULT TalkInviteState::OnInviteUserLists(WPARAM wParam, LPARAM) {
  const UserIdsAndNames users = qv::TakePostedValue<UserIdsAndNames>(wParam);
  // Empty parts are kept in all four lists so that index i means the same user in ids and names;
  // take() then skips the empty ids.
  const CStringArray ids = users.ids.split(QLatin1Char(','));
  const CStringArray names = users.names.split(QLatin1Char(','));
  const CStringArray memberIds = room_.memberIds.split(QLatin1Char(','));
  const CStringArray memberNames = room_.memberNames.split(QLatin1Char(','));
  CStringArray allIds, allNames;
  // The first entry for an id wins, so a user who is both handed in and a member keeps the name
  // from the users tab. A missing name becomes an empty text.
  auto take = [&](const CStringArray& from, const CStringArray& fromNames) {
    for (qsizetype i = 0; i < from.size(); ++i) {
      if (from[i].isEmpty() || allIds.contains(from[i])) continue;
      allIds << from[i];
      allNames << fromNames.value(i);
    }
  };
  // The handed-in users are taken before the members, so the barrier is asked about them alone;
  // the limit check after the second take() then sees the full number.
  take(ids, names);
  if (LocalBarrierRefuses(allIds, AlertOwner(&view_))) return 0;
  take(memberIds, memberNames);
  if (LimitRefuses(room_, static_cast<int>(allIds.size()), true, AlertOwner(&view_))) return 0;
  // The members travel along in the selection. ApplyInvitation skips those already in the room,
  // and when replaceMembers is set their presence in the selection is what keeps them from being
  // removed.
  qv::PostOwned(view_.GetSafeHwnd(), UM_ADD_SELECTED_USERS,
                std::make_unique<UserIdsAndNames>(
                    UserIdsAndNames{allIds.join(QLatin1Char(',')), allNames.join(QLatin1Char(','))}));
  return 0;
}

LRESULT TalkInviteState::OnChineseWallRefused(WPARAM, LPARAM) {
  ShowInviteBarrierNotice(view_.GetSafeHwnd());
  return 0;
}

// A member list changed outside (the frame hands it on): the displays follow.
LRESULT TalkInviteState::OnMembersChanged(WPARAM wParam, LPARAM) {
  // The old ids must be read before room_ is overwritten, as the displays are changed by the
  // difference: from "a,b" to "b,c", c is added, a is removed and b is left alone.
  const CStringArray oldIds = Split(room_.memberIds);
  UserIdsAndNames members = qv::TakePostedValue<UserIdsAndNames>(wParam);
  room_.memberIds = std::move(members.ids);
  room_.memberNames = std::move(members.names);
  const CStringArray newIds = room_.memberIds.split(QLatin1Char(','));
  const CStringArray newNames = room_.memberNames.split(QLatin1Char(','));
  for (qsizetype i = 0; i < newIds.size(); ++i) {
    if (!newIds[i].isEmpty() && !oldIds.contains(newIds[i])) ShowAddedMember(newIds[i], newNames.value(i));
  }
  for (const CString& id : oldIds) {
    if (!newIds.contains(id)) RemoveShownMember(id);
  }
  room_.memberText = MemberListText(newNames);
  room_.countText =
      room_.id.startsWith(QLatin1String("GROUP_")) ? QStringLiteral("(%1)").arg(newNames.size()) : QStringLiteral(" ");
  if (children_.transcript) children_.transcript->SetRoomMembers(room_.memberIds, room_.memberNames);
  // This has to follow the assignment of room_.memberNames, because UpdateCountText counts the
  // names from there and sets room_.countText itself.
  view_.UpdateCountText(static_cast<int>(Split(room_.memberIds).size()));
  view_.Invalidate(FALSE);
  return 0;
}

// The parameter n reaches only the header of the user list window. The bracketed number comes from
// the non-empty names in room_.memberNames, and a room that is neither a group nor a conference
// shows a blank.
void CTalkView::UpdateCountText(int n) {
  const int names = static_cast<int>(room_.memberNames.split(QLatin1Char(','), Qt::SkipEmptyParts).size());
  room_.countText = room_.id.startsWith(QLatin1String("GROUP_")) || room_.conference ? QStringLiteral("(%1)").arg(names)
                                                                            : QStringLiteral(" ");
  if (panels_.userList) panels_.userList->View().SetHeaderCounts(n);
}

// ---- the inviting part: an accepted selection ----

LRESULT TalkInviteState::AddSelectedUsers(const CString& ids, const CString& names) {
  // The one entry for an accepted selection: limit first, then either a server check or
  // ApplyInvitation at once. A result of 0 can therefore also mean that the check is still running
  // and nobody has been invited yet.
  const CStringArray selected = Split(ids);
  CStringArray together = Split(room_.memberIds);
  for (const CString& id : selected) {
    if (!ContainsId(together, id)) together << id;
  }
  if (LimitRefuses(room_, static_cast<int>(together.size()), false, AlertOwner(&view_)))
    return kTalkRequestRefused;
  if ((IsSite11Edition() || IsSite("SITE35")) && TalkInviteBarrierOn()) {
    // Only one selection can wait at a time. A newer one expires the earlier check and takes its
    // place, and the earlier users are not invited. The ids and names are kept in pending because
    // ApplyInvitation needs them when the answer comes.
    if (pending.check != 0) ExpireInfoBarrierCheck(pending.check);
    pending = {StartInfoBarrierCheck(ids, view_.GetSafeHwnd()), ids, names};
    view_.SetTimer(kBarrierTimer, kInfoBarrierTimeoutMs, nullptr);
    return 0;
  }
  return ApplyInvitation(ids, names);
}

LRESULT TalkInviteState::OnInfoBarrierAnswer(WPARAM wParam, LPARAM lParam) {
  // An answer counts only for the check now waiting; one for a replaced or timed-out check carries
  // another number or finds 0 here, and is ignored.
  if (pending.check == 0 || static_cast<unsigned>(wParam) != pending.check) return 0;
  view_.KillTimer(kBarrierTimer);
  // The selection is copied and pending cleared before the box or the invitation, so nothing they
  // set off can find the same check still waiting and apply it twice.
  const Pending invite = pending;
  pending = {};
  if (lParam == 0) {
    CWnd* frame = view_.GetParent();
    ShowAlertBox(InviteBarrierNoticeText(),
                 frame != nullptr ? frame->GetSafeHwnd() : view_.GetSafeHwnd());
    return 0;
  }
  ApplyInvitation(invite.ids, invite.names);
  return 0;
}

// The result tells the caller whether the timer was this part's own; false leaves it to others.
// The timer would repeat, so it is stopped on its first tick.
bool TalkInviteState::TakeTimer(UINT_PTR id) {
  if (id != kBarrierTimer) return false;
  view_.KillTimer(kBarrierTimer);
  if (pending.check == 0) return true;
  // Answered meanwhile: the answer's message is on its way and decides.
  if (!ExpireInfoBarrierCheck(pending.check)) return true;
  // Reached only when the check really was expired, so the refusal shown here cannot be followed
  // by an invitation from the same check.
  pending = {};
  CWnd* frame = view_.GetParent();
  ShowAlertBox(InviteBarrierNoticeText(), frame != nullptr ? frame->GetSafeHwnd() : view_.GetSafeHwnd());
  return true;
}

// Changes only what is on screen, not room_ or the store. SITE11 lists members in the user list
// window, the other editions in the frame's member panel; if that display is absent, nothing
// happens.
void TalkInviteState::ShowAddedMember(const CString& id, const CString& name) {
  if (IsSite11Edition()) {
    if (panels_.userList) {
      panels_.userList->View().AddMember(id, name);
      panels_.userList->View().UpdateMemberCount();
    }
    return;
  }
  if (auto* frame = dynamic_cast<CTalkWindow*>(view_.GetParent()); frame != nullptr && frame->MemberPanel() != nullptr)
    frame->MemberPanel()->AddJoiner(id, name, name, TRUE);
}

void TalkInviteState::RemoveShownMember(const CString& id) {
  if (IsSite11Edition()) {
    if (panels_.userList) panels_.userList->View().RemoveMember(id);
    return;
  }
  if (auto* frame = dynamic_cast<CTalkWindow*>(view_.GetParent()); frame != nullptr && frame->MemberPanel() != nullptr)
    frame->MemberPanel()->RemoveJoiner(id);
}

// Works out the combined, new and removed users, then takes one of three ways: a conference sends
// invitations, a "GROUP_" room is changed in place, and any other room stays as it is while a new
// one is opened for everybody. The members are read from room_ now, so changes made during a
// server check are counted.
LRESULT TalkInviteState::ApplyInvitation(const CString& ids, const CString& names) {
  CDBEmulator& store = CDBEmulator::GetInstance();
  const CStringArray selectedIds = Split(ids);
  const CStringArray selectedNames = names.split(QLatin1Char(','));
  const CStringArray currentIds = Split(room_.memberIds);
  const CStringArray currentNames = room_.memberNames.split(QLatin1Char(','));
  // The combined list: the members, then the selected users who are not members.
  CStringArray combinedIds, combinedNames;
  for (qsizetype i = 0; i < currentIds.size(); ++i) {
    combinedIds << StripIdSuffix(currentIds[i]);
    combinedNames << currentNames.value(i);
  }
  // Checking combinedIds as well keeps an id that occurs twice in the selection from being added
  // twice. Members a,b with selection b,c give a,b,c.
  for (qsizetype i = 0; i < selectedIds.size(); ++i) {
    if (ContainsId(currentIds, selectedIds[i]) || ContainsId(combinedIds, selectedIds[i])) continue;
    combinedIds << StripIdSuffix(selectedIds[i]);
    combinedNames << selectedNames.value(i);
  }
  CStringArray newIds, newNames, removedIds;
  // The index moves on only when nothing was removed, since removeAt brings the next user to
  // position i. With members a,b, selection b,c and replaceMembers set, a is removed and b,c
  // remain, c being new.
  for (qsizetype i = 0; i < combinedIds.size();) {
    if (!ContainsId(currentIds, combinedIds[i])) {
      newIds << combinedIds[i];
      newNames << combinedNames[i];
    }
    if (replaceMembers && !ContainsId(selectedIds, combinedIds[i])) {
      removedIds << combinedIds[i];
      combinedIds.removeAt(i);
      combinedNames.removeAt(i);
      continue;
    }
    ++i;
  }
  CStringArray normalizedIds = combinedIds, normalizedNames = combinedNames;
  CString idList, nameList;
  store.NormalizeMemberList(normalizedIds, normalizedNames, idList, nameList);

  if (room_.conference) {
    // Each new user gets a separate relay line with tab-separated fields; name and position share
    // one field. The conference's own member list is not touched here.
    for (const CString& id : newIds) {
      CProcessor::GetInstance().SendRelay("CONFERENCE_INVITE\t%s\t%s\t%s %s\t%s\t%s", id, GetMyUserId(), GetMyName(),
                                          GetMyPosition(), room_.id, room_.title);
    }
  } else if (!newIds.isEmpty() || !removedIds.isEmpty()) {
    if (room_.id.startsWith(QLatin1String("GROUP_"))) {
      store.UpdateRoomMembers(room_.id, idList, nameList, false);
      CStringArray joinedIds, joinedNames;
      for (qsizetype i = 0; i < newIds.size(); ++i) {
        ShowAddedMember(newIds[i], newNames[i]);
        if (!removedIds.contains(newIds[i])) {
          joinedIds << newIds[i];
          joinedNames << newNames[i];
        }
      }
      for (const CString& id : removedIds) RemoveShownMember(id);
      // Joiners are announced with the complete new list, but not when the selection replaces the
      // members.
      if (!joinedIds.isEmpty() && !replaceMembers) {
        CProcessor::GetInstance().SendRoomIn(joinedIds.join(QLatin1Char(',')), joinedNames.join(QLatin1Char(',')),
                                             idList, nameList, room_.id);
      }
      room_.memberIds = idList;
      const CStringArray listNames = nameList.split(QLatin1Char(','));
      if (IsSite11Edition()) {
        room_.memberText = MemberListText(listNames);
        room_.countText = QStringLiteral("(%1)").arg(listNames.size() + 1);
      } else if (store.GetRoomInfoField(room_.id, QStringLiteral("sRoomName")).isEmpty()) {
        // Only a room without a stored name gets its title from the members: one name stands
        // alone, while "Kim,Lee,Park" becomes "(3명) Kim,Lee,Park".
        room_.title = listNames.size() < 2 ? nameList
                                          : QString::asprintf("(%d%s) %s", static_cast<int>(listNames.size()),
                                                              "명", qPrintable(nameList));
      }
      room_.memberNames = nameList;
      if (children_.transcript) children_.transcript->SetRoomMembers(room_.memberIds, room_.memberNames);
      view_.Invalidate(FALSE);
    } else if (!newIds.isEmpty()) {
      const CString newRoom = store.MakeRoomId(normalizedIds, false);
      // Asked before anything is stored, so a refusal leaves no new room behind. It applies only
      // if the combined members make a "GROUP_" room.
      if (newRoom.startsWith(QLatin1String("GROUP_")) && IsUserRecordField12One(GetMyUserId())) {
        ShowAlertBox(Text("ST_UN_MESSAGE2", u"사용 권한이 없는 메뉴입니다."), view_.GetSafeHwnd());
        return kTalkRequestRefused;
      }
      store.InsertChatRoomInfo(newRoom, idList, nameList, CString(), CString(), true, false, QStringLiteral("N"));
      TALK_WINDOW_REQUEST request;
      request.roomId = newRoom;
      request.memberIds = idList;
      request.memberNames = nameList;
      request.showCommand = 5;
      OpenTalkWindow(request);
    }
  }
  for (const CString& id : newIds) store.SaveReadCompleteNow(CString(), room_.id, id, CString(), CString());
  view_.Invalidate(FALSE);
  return 0;
}
