#pragma once
// TreeUserCommands: the commands of a tree's user menu, each its own member found by
// its command id through the table, acting on the users selected in the tree or else
// on the row the menu opened on: chat, note, video, SMS and mail, details, the buddy
// list (add, remove, the editor), blocking, remote control, the own profile, the chat
// rooms and notes of a user, the file box, nicknames, conferences and the request to
// be added to other users' buddy lists. It keeps no state: it works through the tree
// it serves.
#include <vector>

#include "platform/win_types.h"

class CUTreeView;

class TreeUserCommands {
 public:
  explicit TreeUserCommands(CUTreeView& tree) : tree_(tree) {}

  struct UserCommandTargets {
    CString userId, name;     // the row the menu opened on
    CStringArray ids, names;  // the users acted on, with their display names
  };
  using UserCommand = void (TreeUserCommands::*)(const UserCommandTargets&);
  struct UserCommandEntry {
    UINT id;
    UserCommand run;
  };
  static const std::vector<UserCommandEntry>& UserCommandTable();
  // Runs the table's command of the id; false for an id the table lacks.
  bool Run(UINT id, const CString& userId, const CString& name);

  void UserMenuChat(const UserCommandTargets& targets);
  void UserMenuNote(const UserCommandTargets& targets);
  void UserMenuVideo(const UserCommandTargets& targets);
  void UserMenuSms(const UserCommandTargets& targets);
  void UserMenuMail(const UserCommandTargets& targets);
  void UserMenuRemoteControl(const UserCommandTargets& targets);
  void UserMenuRemoteSupport(const UserCommandTargets& targets);
  void UserMenuDetails(const UserCommandTargets& targets);
  void UserMenuAddBuddy(const UserCommandTargets& targets);
  void UserMenuRemoveBuddy(const UserCommandTargets& targets);
  void UserMenuBlockNotes(const UserCommandTargets& targets);
  void UserMenuBlockChats(const UserCommandTargets& targets);
  void UserMenuOwnProfile(const UserCommandTargets& targets);
  void UserMenuProfileFromTree(const UserCommandTargets& targets);
  void UserMenuChatRoomsWithUser(const UserCommandTargets& targets);
  void UserMenuNotesFromUser(const UserCommandTargets& targets);
  void UserMenuNotesToUser(const UserCommandTargets& targets);
  void UserMenuCrateview(const UserCommandTargets& targets);
  void UserMenuCustomNickname(const UserCommandTargets& targets);
  void UserMenuBuddyEditor(const UserCommandTargets& targets);
  void UserMenuApprovalPage(const UserCommandTargets& targets);
  void UserMenuVideoConference(const UserCommandTargets& targets);
  void UserMenuAudioConference(const UserCommandTargets& targets);
  void UserMenuAddMeRequest(const UserCommandTargets& targets);

  // The user menu's command of the id, and the removal of the selected buddies.
  void RunUserCommand(UINT id, const CString& userId, const CString& name);
  void RemoveSelectedFromBuddyList();

 private:
  UserCommandTargets UserMenuTargets(const CString& userId, const CString& name) const;
  void ShowNotesOfUser(const UserCommandTargets& targets, bool received);
  void ToggleBlock(const CString& type, const CStringArray& ids, const CStringArray& names);
  void RequestRemoteControl(bool request, const CString& userId, const CString& name);
  void StartConference(bool video, const CStringArray& selected);
  void RequestAddMe(const CStringArray& selected);

  CUTreeView& tree_;
};
