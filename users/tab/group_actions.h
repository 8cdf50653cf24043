#pragma once
// What a department or group chosen in a tree of the users tab becomes: the trees
// post the group ids with a word of flags (and, from the common- and agency-group
// trees, a kind: "MESSAGE" a note, "MAIL" web mail, else a chat), the tab gathers
// the members from the tree and opens the note, the mail page or a chat, or hands
// them to the chat window of the room waiting for an invitation once the
// information barrier (CHINESS_WALL) and the blocked users let them all in. Every
// completed action empties the waiting room. User-interface thread only.
#include "platform/win_types.h"

class CUTreeView;
struct DepartmentInvite;

// The flags' bits.
inline constexpr int kGroupActionNewConversation = 1;
inline constexpr int kGroupActionWithSubGroups = 2;
inline constexpr int kGroupActionBuddyGroups = 4;
inline constexpr int kGroupActionGatherOnly = 8;
inline constexpr int kGroupActionAgencyGroups = 32;

// "KIND||ids" counts its kind only when it splits into exactly two; otherwise the
// whole text is the id list and the kind is empty (a chat).
struct UsersGroupActionText {
  CString kind;
  CString ids;
};
UsersGroupActionText SplitGroupActionText(const CString& text);

// The trees of the tab a department action may gather from (null where the tab has
// none).
struct UsersGroupTrees {
  CUTreeView* org = nullptr;
  CUTreeView* myList = nullptr;
  CUTreeView* common = nullptr;
  CUTreeView* agency = nullptr;
};

// A common- or agency-group tree's action with its text; the tree may be null.
// True when something was opened or the users were invited.
bool RunGroupTextAction(CUTreeView* tree, const CString& actionText, int flags, HWND noticeOwner);
// A department or buddy-group action, which only ever opens or joins chats.
bool RunDepartmentAction(const UsersGroupTrees& trees, const CString& groupIds, int flags, HWND noticeOwner);

// A shortcut dropped on a chat window ("type=<kind>" and "id=<ids>" at the site's
// separator): a personal group's members join the room with their sub-groups at
// once; for any other kind the room's chat window asks whether sub-departments come
// too, its answer reaching answerWindow with "INVITE_MEMBERS", kind, request, room.
void InviteShortcutMembers(const DepartmentInvite& invite, const UsersGroupTrees& trees, HWND answerWindow);
// That answer (1 yes, else no) on the tree its kind names; any other context does nothing.
void ApplyInvitationAnswer(const CStringArray& context, WPARAM answer, const UsersGroupTrees& trees);
