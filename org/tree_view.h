#pragma once
// CUTreeView: the organisation chart, the own buddy list ("내목록") and the common and
// agency group trees, drawn as one flat list of rows over the owner-drawn list. A
// group's rows exist only while it is open; the tree keeps its own copies of the
// groups and users it knows (the cache's records are never kept), asks for a group's
// children once in its life, carries check marks down to every descendant and relays
// what is added to the picker trees linked to it, and what is removed before the
// record goes. On the buddy list it edits groups and members: each change is sent to
// the server and applied at once to the rows and the cache, without waiting for an
// answer. What differs between the kinds of tree sits in its strategy (tree_strategy.h).
//
// Server data may hold a group that is its own parent or a cycle of parents: every
// walk over parent or child links carries the set of groups it has been through and
// ends where it would come back.
//
// The tree's state and steps sit in named parts, each in its own header beside this
// one: the record copies and their walks (tree_record_copies), the selection
// (tree_selection), the linked trees (tree_linked_trees), the photos
// (tree_photo_cache), the look (tree_look, loaded by tree_look_loading), the order
// modes with their stored values (tree_order_modes), the pending targets, the drag
// state and the painter's hit areas; the row painter with the row marks, the click
// chain, the drags and drops, the buddy removals, the group moves, row building, the
// lookups over rows and copies, the order keys of new records, the menus with their
// shared steps, the calls, the notes, the keyboard actions and the user and group menu
// commands; and the parts that handle the tree's messages: the directory's changes,
// the hub's presence changes, the small requests of owners and other trees, and the
// answers of pickers and confirm boxes. The message map binds each message to the part
// that handles it. The tree keeps the members other windows call as its interface,
// hands each to its part, and opens a part to callers by one accessor.
#include <QImage>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "common/broadcaster.h"
#include "org/hit_area_pool.h"
#include "org/picker_records.h"
#include "org/tree_action_messages.h"
#include "org/tree_answers.h"
#include "org/tree_buddy_removals.h"
#include "org/tree_call_steps.h"
#include "org/tree_directory_changes.h"
#include "org/tree_drag_state.h"
#include "org/tree_drops.h"
#include "org/tree_group_commands.h"
#include "org/tree_group_moves.h"
#include "org/tree_hit_areas.h"
#include "org/tree_hot_keys.h"
#include "org/tree_keyboard_actions.h"
#include "org/tree_linked_trees.h"
#include "org/tree_look.h"
#include "org/tree_look_loading.h"
#include "org/tree_lookups.h"
#include "org/tree_menu_state.h"
#include "org/tree_menu_steps.h"
#include "org/tree_messages.h"
#include "org/tree_mouse_clicks.h"
#include "org/tree_notes.h"
#include "org/tree_order_modes.h"
#include "org/tree_pending_targets.h"
#include "org/tree_photo_cache.h"
#include "org/tree_presence.h"
#include "org/tree_record_copies.h"
#include "org/tree_record_ordering.h"
#include "org/tree_records.h"
#include "org/tree_row_building.h"
#include "org/tree_row_painter.h"
#include "org/tree_selection.h"
#include "org/tree_small_requests.h"
#include "org/tree_user_commands.h"
#include "platform/drag_drop.h"
#include "ui/list/list_ctrl.h"
#include "ui/skin/skin_tooltip.h"

class CTreeViewStrategy;
class CMenu;
class CBrush;
class CUFont;
struct drawStyleTreeView;
class CBrowserPopup;
class CMoveGroupWindow;

class CUTreeView : public CUListCtrl, public CHotKeyObserver {
 public:
  CUTreeView();
  ~CUTreeView() override;

  // ---- creation and the whole tree ----
  // Makes the strategy for the kind (any unknown kind is the organisation chart) and
  // the list window named after it.
  virtual BOOL CreateTree(const RECT& rect, CWnd* parent, UINT id, COLORREF backColour, const CString& fontValue,
                          BOOL layoutFlag, const CString& name1, const CString& name2, const CString& kind);
  // Deletes every record, row, selection record and cached photo (for a reload).
  virtual void ClearTree();
  CString GetTreeKind() const { return kind_; }
  CTreeViewStrategy* GetStrategy() const { return strategy_.get(); }
  const TreeRecordCopies::GroupArray& GetGroupArray() const { return records_.groups; }
  const TreeRecordCopies::UserArray& GetUserArray() const { return records_.users; }

  // ---- records and rows ----
  // A new group copy placed among its siblings by order key, with its row when its
  // parent is open; relayed to the linked trees. Null for an id the tree holds.
  Part* AddGroup(const CString& id, const CString& parentId, const CString& name, const CString& order,
                 const CString& kind, int expanded, int loaded, BOOL atFront);
  // A new user copy under a group, with its row when the group is open; relayed to
  // the linked trees. Null when the tree has that user in that group.
  User* AddUser(const CString& id, const CString& groupId, const CString& name, const CString& order,
                const CString& nickname, const CString& status, const CString& tooltip, const CString& mobile,
                const CString& extra, const CString& picture, const CString& siteText1, const CString& siteText2);
  // One user's row at its sorted place, unless the user has a row in that group.
  virtual void showUser(User* user);
  // Rows for the users from `start` on, one below the other.
  virtual void AddUserRows(const std::vector<User*>& users, int start);
  // Whether buddy members keep the server's sort key rather than sorting by name.
  virtual bool KeepsServerUserOrder() const { return false; }
  // Whether a user just added to the group gets a row now (its group is open).
  virtual bool ShowsAddedUser(const CString& groupId);
  // The users of a group in the order they are shown (honouring the online-top mode).
  virtual void CollectSortedGroupUsers(const CString& groupId, std::vector<User*>& out);
  Part* FindGroup(const CString& id) const;
  // The copy with the id (and the parent when given); with `all`, every copy with the id.
  User* FindUsers(const CString& id, std::vector<User*>* all, const CString& parentId = CString()) const;
  void RemoveUserRow(const User* user);
  int FindRowById(const CString& id) const;
  // The row of the group (not a user of that id), or -1.
  int FindGroupRowById(const CString& id) const;
  bool IsGroupExpanded(const CString& id) const;
  bool IsGroupRow(int row) const;
  bool IsRoomRow(int row) const;
  // True when either id is a root ("1", "9999") or the parent chain reaches one; a
  // chain that reaches a group the tree lacks, or comes back on itself, reaches none.
  bool HasRootGroupChain(const CString& groupId, const CString& parentId) const;
  bool HasReservedGroupChain(const CString& groupId, const CString& parentId) const;
  // The ids of every group below the group, each after its own sub-groups.
  void CollectSubGroups(const CString& groupId, CStringArray& out) const;
  // The ids and names of a group's users (with its sub-groups when asked).
  void CollectGroupUsers(const CString& groupId, CStringArray& ids, CStringArray& names, bool withSubGroups) const;

  // ---- buddy-list lookups (every walk ends where it would come back) ----
  // The root ("1" or "9999") that the group is or that its chain of parents reaches;
  // empty when none.
  CString GetRootGroupId(const CString& groupId) const;

  // ---- buddy-list removals: linked trees are told (sent) before a record goes ----
  // The folder's row and records, from the tree and the cache; with members, its
  // members ("UserDel") and sub-folders ("GroupDel", depth first) on the server too.
  void DeleteGroup(const CString& groupId, BOOL withMembers, BOOL redraw);
  // One member's row and copies; the folder's count drops by one.
  void RemoveUser(const CString& userId, const CString& groupId, BOOL redraw);
  // Moving a buddy group, its order keys and its row.
  TreeGroupMoves& GroupMoves() { return groupMoves_; }

  // ---- drag and drop ----
  // The drag's data, the drag-over answer, the drop and the move picker.
  TreeDrops& Drops() { return drops_; }

  // ---- notes and mails ----
  // The notes and mails the tree opens, to users, groups, lists and its marked rows.
  TreeNotes& Notes() { return notes_; }

  // Where later steps go: the group users picked later are added to, and the
  // department path that opens by itself after sign-in or a search.
  TreePendingTargets& PendingTargets() { return later_; }
  // Set while a department path opens by itself, with the department it ends at.
  void SetPathOpening(bool on) { later_.pathOpening = on; }
  void SetPathTarget(const CString& departmentId) { later_.pathDepartment = departmentId; }

  // ---- opening, closing, marks ----
  void ExpandGroup(int row, CString groupId);
  // How records become rows: a group's row, the place of a new row, the connector lines.
  TreeRowBuilding& Rows() { return rowBuilding_; }
  void UpdateAllTreeLines();
  void RemoveGroupRows(int row, const CString& groupId, int collapse);
  void SetRowChecked(int row, int value);
  void SetGroupChecked(const CString& groupId, int value);
  // USE_TREE_CHECKBOX "Y": the marked groups not loaded and the marked users;
  // otherwise the focus row's group, to which a note is opened.
  void GetCheckedItems(std::vector<Part*>& groups, std::vector<User*>& users);
  // New copies for a picker tree, appended to the caller's arrays (placed in their blocks).
  void CopyItemsForPicker(PickerRecords<Part>& groups, PickerRecords<User>& users) const;
  void AddLinkedTree(CWnd* tree) { linkedTrees_.Add(tree); }
  void RemoveLinkedTree(CWnd* tree) { linkedTrees_.Remove(tree); }

  // ---- modes and sorting ----
  int GetUserShowType() const { return order_.showType; }
  // The mode another tree of the page chose: kept and drawn, nothing told.
  void ApplyUserShowType(int showType);
  // The "<kind>ONLINE_TOP" order (0 by order key, 1 online first, 2 online only,
  // 3 by name); the chart and the buddy tree re-sort 100 ms later, others at once.
  virtual void SetOnlineTopMode(int mode, BOOL save);
  int GetOnlineTopMode();
  // Reloads the stored display mode and the tree's order ("<kind>ONLINE_TOP", else the
  // site's default order) and applies the order (timer 4444 runs it).
  virtual void ApplySortOrder();

  // ---- selection ----
  virtual void SelectRow(int row);
  int GetFocusRow() const { return selection_.focusRow; }
  const TreeSelection::Records& GetSelectionRecords() const { return selection_.records(); }
  const CStringArray& GetSelectedIds() const { return selection_.userIds(); }
  void ClearSelection() override;
  BOOL AddToSelection(int row) override;
  BOOL RemoveFromSelection(int row) override;
  // With an id: whether a selection record has it. With an empty id: whether one has
  // the row's id, its parent's id and its kind (user or group); false for no row.
  bool IsItemSelected(int row, const CString& id);

  // ---- set-up and rules ----
  void OnInitialUpdate() override;
  BOOL OnSelecting(int row, LPARAM second) override;
  BOOL OnListKeyDown(UINT key) override { return OnKey(key); }
  virtual BOOL OnKey(UINT key);
  int DrawRow(Gdiplus::Graphics* graphics, CDC* dc, int row, int left, int top, int width, int bottom,
              BOOL selected, BOOL hover, BOOL noBackgroundPicture) override;
  int GetRowHeight(CDC*, int row) override;
  BOOL GetCheckBoxesOn() const { return look_.checkBoxesOn; }
  BOOL GetPhotosHidden() const { return look_.photosHidden; }
  const CStringArray& GetPresenceNames() const { return look_.presenceNames; }
  CUFont* GetTreeFont(int index) const { return look_.fonts[static_cast<size_t>(index)]; }
  CUToolTip& GetTreeTooltip() { return tooltip_; }
  // What the painter recorded in its last pass for the mouse (list client coordinates).
  TreeHitAreas& HitAreas() { return hits_; }
  // The "TREEVIEW" look read at the initial update, with its pictures and switches.
  const TreeLook& Look() const { return look_; }
  // The photos by id, with the shared default one standing in for a missing photo.
  const TreePhotoCache& Photos() const { return photos_; }

  // ---- group actions (tree_group_actions.cpp) ----
  // A chat or note (action "CHAT", "MESSAGE" or "MAIL") with the members of groups:
  // groups not loaded yet are asked for first, one request at a time, and the
  // action runs when their members have arrived. The request is the ids joined by
  // ",", then the site's argument separator and a marker ("group"). 0, or kGroupActionRefused
  // while another group action waits or for an empty request.
  virtual int StartGroupsAction(const CString& request, const CString& text, const CString& action);
  // The same for one group (the first id); refused also for a group the tree lacks.
  virtual int StartGroupAction(const CString& request, const CString& text, const CString& action);
  // The members of the groups of the request (ids, the separator and the kind) join
  // the room (mode "CHAT"), with or without their sub-departments; an empty room
  // starts a chat. Refused with a notice while another group action waits.
  virtual int AddGroupMembersWithSub(const CString& request, const CString& roomId, const CString& mode);
  virtual int AddGroupMembers(const CString& request, const CString& roomId, const CString& mode);

  // ---- user row texts and the row hit test ----
  // The name line of a user row from its directory text in the tree's display mode;
  // `second` comes in as the nickname and leaves as the second line; `extra` gets
  // the SITE11 position of mode 32856. Users who are not public show "****".
  CString FormatUserName(const CString& userId, const CString& text, CString& second, CString& extra);
  // The work status is shown: the value (or with an empty value Client.ini [TREE]
  // USE_WORK_STATUS) is "Y" and the tree is of a work-status kind of the site.
  bool UseWorkStatus(const CString& value) const;
  // A y on the border of two rows belongs to the upper one; SITE11 group rows answer
  // from 7 pixels below their top.
  int HitTestRow(int x, int y) override;
  // The row under a y whatever part of it, and its top in content pixels; -1 below the rows.
  int RowUnder(int y, int* top);
  // How a row is painted: its counts and name line as drawn.
  TreeRowPainter& Painter() { return painter_; }

  // ---- building: favourite rooms and the own row ----
  // The favourite-room rows (group "-1") again from the store's favourite rooms.
  void LoadFavoriteRooms();

  // ---- lookups (every walk over parents ends where it would come back) ----
  // The walks over rows and copies that the tree's steps and parts ask.
  const TreeLookups& Lookups() const { return lookups_; }
  // The members of a group as ids and display names: with sub-groups, the members of
  // each sub-group (deepest first) before the group's own; the signed-in user only
  // with includeSelf.
  void CollectGroupUsers(const CString& groupId, CStringArray& ids, CStringArray& names, bool includeSelf,
                         bool withSubGroups) const;
  // The same, appended to two texts joined by ",".
  void GetGroupUserIdsAndNames(const CString& groupId, CString& ids, CString& names, bool includeSelf,
                               bool withSubGroups) const;
  // Marks every copy of the group loaded (a picker loaded its members) and redraws.
  void MarkGroupLoaded(const CString& groupId);

  // ---- screen reader and small user actions ----
  // Speaks a group row by the kind's word, a user row by name, position and presence.
  void SpeakRow(int row);
  // The positions of a department: from the cache (posted back) or asked of the server.
  // False while the user list is rebuilt (the user is told) or for an unknown group.
  bool RequestPartPositions(const CString& departments, const CString& name, const CString& kind);

  // ---- the user order ----
  // Makes the pending order current, keeps it, and rebuilds the open groups when the
  // order changed (always for online first).
  virtual void ApplyShowType();
  // Re-reads the stored order now, or 100 ms after the last of several requests.
  void RequestShowTypeReload(BOOL now);
  // Starts the timer again at the tree's 100 ms delay, so a burst of changes acts once.
  void RestartTimer(UINT_PTR id);


  // ---- right-click menus and their commands ----
  // The empty area's menu, in the buddy list only.
  LRESULT OnSpaceMenu(WPARAM, LPARAM);
  // 1 when the cursor lies on an own presence icon (the status menu was shown).
  int ShowStatusMenu();
  void OpenStatusMenu();
  void ShowUserMenu(const CString& userId, const CString& groupId, const CString& name, const CString& groupKind,
                    int x, int y, int row);
  // The built-in menus as they would open and their shared steps; the commands of the
  // user, group, room and status menus (the menu row is the row the menu opened on).
  TreeMenuSteps& MenuSteps() { return menuSteps_; }
  TreeUserCommands& UserCommands() { return userCommands_; }
  TreeGroupCommands& GroupCommands() { return groupCommands_; }
  TreeCallSteps& CallSteps() { return callSteps_; }
  // The painter's record of an own presence icon (client coordinates).
  const TreeMenuState& GetMenuState() const { return menuState_; }
  int GetRClickMenuContext() override;
  BOOL IsRClickMenuItemAllowed(const RClickMenu* rule, int context) override;

  // ---- picks of the companion user list (org/tree_list_picks.cpp) ----
  // A user the list picked in a group: an entry marked as the list's, the id among
  // the selected ids, the tree's first copy of the user among the process's selected users.
  void AddListPick(const CString& userId, const CString& groupId);
  // The list's entry of the user in the group goes, and the first equal selected id.
  void RemoveListPick(const CString& userId, const CString& groupId);
  // Every entry of the list goes, the process's selected users are emptied and the
  // tree's own selection is cleared.
  void ClearListPicks();

  // ---- hot keys (HotKey.ini [TREE]) ----
  // Binds the context-menu key, then the table's keys in order (the first binding
  // of a combination wins); run at the initial update and on every change notice.
  void RegisterHotKeys();
  void ReloadHotKeys() override;

  // ---- keyboard actions on the focus row (tree_keyboard_actions.cpp) ----
  // What the bound keys do on the focus row, the buddy-group editing by key with it.
  TreeKeyboardActions& Keys() { return keys_; }
  // The next menu comes from the keyboard (the companion list's menu key).
  void MarkKeyboardMenu() { menuState_.fromKeyboard = true; }
  // Speaks the row for the screen reader.
  void AnnounceRow(int row);
  // The row menu at a point packed as y high, x low; the context menus fill it in.
  virtual void OnRowMenu(int row, LPARAM point);

  // ---- calls (tree_phone_calls.cpp) ----
  // A call to the user's office phone: through the login module's "CallPhone" or the
  // web call service.
  static void CallUser(const CString& userId);

  // ---- the mouse (tree_mouse_handlers.cpp) ----
  // The file a downloaded phone book goes to (the proposed name, the filter); a save
  // dialog when not set, empty for none.
  std::function<CString(const CString& proposed, const CString& filter)> chooseSavePath;

 protected:
  DECLARE_MESSAGE_MAP()
 protected:
  void OnDestroy();
  void OnTimer(UINT_PTR id);
  // Each paint pass records its hit areas afresh.
  void BeginRedraw() override;
  // A copy of the record to each linked tree (UM_TREE_PART_ADDED, UM_TREE_USER_ADDED).
  void PostToLinkedTrees(const Part& added) { linkedTrees_.PostCopy(added); }
  void PostToLinkedTrees(const User& added) { linkedTrees_.PostCopy(added); }
  // What a bound key starts; the tree kinds and the keyboard rules fill it in.
  virtual void RunTreeHotKeyAction(TreeHotKeyAction action);

  // The subclasses pass these on after their own handling.
  LRESULT OnChangeUser(WPARAM wParam, LPARAM lParam) { return changes_.OnChangeUser(wParam, lParam); }
  void ShowUserIcon(const UserChange& change) { presence_.ShowUserIcon(change); }
  void ShowUserMobileIcon(const UserChange& change) { presence_.ShowUserMobileIcon(change); }
  void ShowUserNickname(const UserChange& change) { presence_.ShowUserNickname(change); }
  void ApplyConfirmAnswer(WPARAM answer, const CStringArray& request) { answers_.ApplyConfirmAnswer(answer, request); }

 private:
  // Row building puts rows in through the list's own insertion.
  friend class TreeRowBuilding;

  TreeMenuState menuState_;
  std::unique_ptr<CTreeViewStrategy> strategy_;
  CString kind_;
  CString name1_, name2_;
  TreeRecordCopies records_;
  TreeSelection selection_;
  TreeLinkedTrees linkedTrees_;
  TreePhotoCache photos_;
  TreeLook look_;
  TreeOrderModes order_;
  TreePendingTargets later_;
  TreeDragState drag_;
  TreeHitAreas hits_;
  TreeRowBuilding rowBuilding_{*this, records_, selection_};
  TreeRecordOrdering ordering_{*this};
  TreeUserCommands userCommands_{*this};
  TreeGroupCommands groupCommands_{*this, menuState_, selection_, ordering_};
  TreeRowPainter painter_{*this, look_, hits_, photos_, selection_};
  TreeMouseClicks clicks_{*this, hits_, selection_, look_};
  TreeBuddyRemovals removals_{*this, records_, linkedTrees_, selection_};
  TreeAnswers answers_{*this, menuState_, later_, removals_};
  TreeDrops drops_{*this, drag_, selection_, rowBuilding_, answers_};
  TreeMenuSteps menuSteps_{*this, menuState_, selection_};
  TreeLookLoading lookLoading_{*this, look_};
  TreeCallSteps callSteps_{*this};
  TreeDirectoryChanges changes_{*this, records_, photos_, look_};
  TreeSmallRequests requests_{*this, selection_};
  TreePresence presence_{*this, records_};
  TreeLookups lookups_{*this, records_};
  TreeNotes notes_{*this};
  TreeGroupMoves groupMoves_{*this, records_, rowBuilding_};
  TreeKeyboardActions keys_{*this, selection_, menuState_, records_, ordering_, later_};
  BOOL registered_ = FALSE;
  CUToolTip tooltip_;
};

// The display-mode commands the tree's menus switch the same way (13 ids); the other
// display modes take their own paths.
bool IsShowTypeCommand(int commandId);
