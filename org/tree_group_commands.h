#pragma once
// TreeGroupCommands: the commands of a tree's group menu, each its own member found by
// its command id through the table, on the group row the menu opened on: notes,
// chats, video meetings and SMS to the group's users, the buddy group's creation,
// renaming, deletion and transfer, the kind's own notes and mail, the group's
// information, the approval page and the department link; also the favourite room
// menu's and a mixed selection's commands. It keeps no state: it works through the
// tree it serves, notes the group whose buddy list is being sent in the menu state it
// is handed, lets the menu row stand in for the selection's focus row while a rename
// asks, and gives new folders their order keys through the ordering it is handed.
#include <vector>

#include "org/tree_menu_state.h"
#include "org/tree_record_ordering.h"
#include "org/tree_selection.h"
#include "platform/win_types.h"

class CUTreeView;

class TreeGroupCommands {
 public:
  // The body of the tree's group actions: the groups not loaded yet are asked for one
  // at a time before the action runs; withSubGroups sets the sub-department bit.
  int StartMembersAction(const CString& request, const CString& text, const CString& action, bool withSubGroups);
  TreeGroupCommands(CUTreeView& tree, TreeMenuState& menuState, TreeSelection& selection,
                    TreeRecordOrdering& ordering)
      : tree_(tree), menuState_(menuState), selection_(selection), ordering_(ordering) {}

  struct GroupCommandTarget {
    int row;
    CString id, name;
    bool chart;  // the organisation chart (no chats, video or SMS to a department)
  };
  using GroupCommand = LRESULT (TreeGroupCommands::*)(const GroupCommandTarget&);
  struct GroupCommandEntry {
    UINT id;
    GroupCommand run;
  };
  static const std::vector<GroupCommandEntry>& GroupCommandTable();
  // Runs the table's command of the id; 0 for an id the table lacks.
  LRESULT Run(UINT id, const GroupCommandTarget& group);

  LRESULT GroupMenuNoteToAll(const GroupCommandTarget& group);
  LRESULT GroupMenuNoteWithoutSubGroups(const GroupCommandTarget& group);
  LRESULT GroupMenuChatWithAll(const GroupCommandTarget& group);
  LRESULT GroupMenuVideoChat(const GroupCommandTarget& group);
  LRESULT GroupMenuSms(const GroupCommandTarget& group);
  LRESULT GroupMenuDelete(const GroupCommandTarget& group);
  LRESULT GroupMenuAddSubGroup(const GroupCommandTarget& group);
  LRESULT GroupMenuAddTopGroup(const GroupCommandTarget& group);
  LRESULT GroupMenuRename(const GroupCommandTarget& group);
  LRESULT GroupMenuTransfer(const GroupCommandTarget& group);
  LRESULT GroupMenuAddUser(const GroupCommandTarget& group);
  LRESULT GroupMenuNoteByPosition(const GroupCommandTarget& group);
  LRESULT GroupMenuChatWithSubGroups(const GroupCommandTarget& group);
  LRESULT GroupMenuGroupNote(const GroupCommandTarget& group);
  LRESULT GroupMenuChatWithoutSubGroups(const GroupCommandTarget& group);
  LRESULT GroupMenuGroupMail(const GroupCommandTarget& group);
  LRESULT GroupMenuSmsWithSubGroups(const GroupCommandTarget& group);
  LRESULT GroupMenuSmsWithoutSubGroups(const GroupCommandTarget& group);
  LRESULT GroupMenuKindsNote(const GroupCommandTarget& group);
  LRESULT GroupMenuKindsMail(const GroupCommandTarget& group);
  LRESULT GroupMenuInformation(const GroupCommandTarget& group);
  LRESULT GroupMenuApprovalPage(const GroupCommandTarget& group);
  LRESULT GroupMenuAddLink(const GroupCommandTarget& group);

  // The group, room and selection menus' commands (the row the menu opened on).
  LRESULT RunGroupCommand(UINT id, int row);
  void RunRoomCommand(UINT id, int row);
  void RunSelectionNote();
  LRESULT CreateGroupFromMenu(const CString& parentId, bool refuseBlankStart);
  void RenameGroupFromMenu(int row, LRESULT& result);
  void ChatWithGroup(const CString& groupId);
  void OpenGroupLink(int index, const CString& groupId, const CString& groupName);

 private:
  LRESULT NoteToGroup(const GroupCommandTarget& group, bool withSubGroups);

  CUTreeView& tree_;
  TreeMenuState& menuState_;
  TreeSelection& selection_;
  TreeRecordOrdering& ordering_;
};
