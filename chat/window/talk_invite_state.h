#pragma once
// TalkInviteState: inviting users into a chat room. It owns the conference's member
// limit, whether the selection replaces the members, and a selection past its checks
// that waits for the information barrier's answer (with its time-out timer); the
// limits and the local barrier by which an invitation is refused; the paths users
// come in by (the picker of command 1020, its answer, the users dropped from the trees
// and the users tab, the barrier's refusal) and the member lists the frame hands on;
// and the steps that apply an accepted selection: the store's member list, the room's
// texts, the members shown in the member panels, or a new room when the room cannot
// grow. It changes the room it is handed, shows members through the panels it is
// handed and acts on the window through the view (talk_view_invite.cpp).
#include "chat/window/talk_member_panels.h"
#include "chat/window/talk_room_identity.h"
#include "chat/window/talk_view_children.h"
#include "platform/win_types.h"

class CWnd;
class CTalkView;

// The view's timer for the time-out of an invitation's barrier check.
inline constexpr UINT_PTR kTalkInviteBarrierTimer = 4101;

struct TalkInviteState {
  TalkInviteState(CTalkView& view, TalkRoomIdentity& room, TalkViewChildren& children, TalkMemberPanels& panels)
      : view_(view), room_(room), children_(children), panels_(panels) {}

  struct Pending {
    unsigned check = 0;  // the barrier check waited for; 0 none
    CString ids;
    CString names;
  };
  Pending pending;
  int conferenceLimit = 0;  // 0: none
  bool replaceMembers = false;

  // The limits of an invitation, count the members with the new users (a drop refuses
  // at the limit itself); a refusal is told over the owner, or the main window.
  bool LimitRefuses(const TalkRoomIdentity& room, int count, bool drag, CWnd* owner) const;
  // With the barrier on, a user the store marks unavailable for chats is refused.
  bool LocalBarrierRefuses(const CStringArray& ids, CWnd* owner) const;

  // Command 1020: the picker with the members preset and fixed.
  void OnInviteButton();
  // The picker's answer, an owned UserIdsAndNames (UM_ADD_SELECTED_USERS).
  LRESULT OnAddSelectedUsers(WPARAM wParam, LPARAM lParam);
  // Users dropped from a tree or a member list: wParam and lParam arrays the sender owns.
  LRESULT OnInviteUsers(WPARAM wParam, LPARAM lParam);
  // Users from the users tab, an owned UserIdsAndNames: they and the members, each id once.
  LRESULT OnInviteUserLists(WPARAM wParam, LPARAM lParam);
  // The barrier refused an invitation (UM_INVITE_BARRIER_NOTICE).
  LRESULT OnChineseWallRefused(WPARAM wParam, LPARAM lParam);
  // A member list changed outside, an owned UserIdsAndNames: the displays follow.
  LRESULT OnMembersChanged(WPARAM wParam, LPARAM lParam);

  // The refusal (E_FAIL) or 0; an accepted selection may wait for the barrier's answer.
  LRESULT AddSelectedUsers(const CString& ids, const CString& names);
  LRESULT ApplyInvitation(const CString& ids, const CString& names);
  // The barrier's answer to the waiting selection (UM_INFO_BARRIER_ANSWER).
  LRESULT OnInfoBarrierAnswer(WPARAM wParam, LPARAM lParam);
  // The time-out of the waiting selection; false for another timer.
  bool TakeTimer(UINT_PTR id);
  // A joined or a departed member in the SITE11 panel, else in the frame's member panel.
  void ShowAddedMember(const CString& id, const CString& name);
  void RemoveShownMember(const CString& id);

 private:
  CTalkView& view_;
  TalkRoomIdentity& room_;
  TalkViewChildren& children_;
  TalkMemberPanels& panels_;
};

// The information barrier is on (CHINESS_WALL).
bool TalkInviteBarrierOn();
