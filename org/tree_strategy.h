/*
 * Declares one interface through which a tree reaches the behaviour of its kind, and two full
 * implementations of it: the chart's and the buddy list's. The agency groups derive from the chart
 * and the common groups from the agency groups, so a change in the chart's class reaches both
 * unless they override the method. The base class also holds the helpers for flags, counting and
 * posting. The methods are const and work on the tree, on the menu or on the arguments passed in.
 */
#pragma once
// The part of a tree that differs by its kind: its name, its menus, what a selection
// reports, how a group's users are counted, how a group's children are asked for and
// how a note, chat, mail or SMS to a group becomes the kind's own request. One
// strategy per tree, made by CUTreeView::CreateTree and owned by the tree.
#include <memory>

#include "common/window_openers.h"
#include "platform/win_types.h"

class CMenu;
class CUTreeView;

// Not copyable: each object is bound to the tree it was made for.
class CTreeViewStrategy {
 public:
  // Keeps the pointer without owning it. The methods use it unchecked, so it must not be null and
  // the tree has to outlive the strategy.
  explicit CTreeViewStrategy(CUTreeView* tree) : tree_(tree) {}
  // Virtual because the strategy is destroyed through a pointer to this base.
  virtual ~CTreeViewStrategy() = default;
  CTreeViewStrategy(const CTreeViewStrategy&) = delete;
  CTreeViewStrategy& operator=(const CTreeViewStrategy&) = delete;

  // The implementations ignore the name passed in. The agency and common trees inherit the chart's
  // text.
  virtual CString GetViewName(const CString& name) const = 0;
  virtual void SpeakGroupName(const CString& name) const = 0;
  virtual CString GetMenuName(bool groupMenu) const = 0;
  // Changes the given menu in place. Only the buddy list looks at groupKind.
  virtual void CustomizeGroupMenu(CMenu* menu, const CString& groupId, const CString& groupKind) const = 0;
  // 0 for an empty selection. The bit for a selected group tells the buddy list from the other
  // kinds.
  virtual int GetSelectionFlags() const = 0;
  virtual int CountOnlineUsers(const CString& groupId) const = 0;
  virtual int CountUsers(const CString& groupId) const = 0;
  virtual int CountMembers(const CString& groupId) const = 0;
  // Goes through the tree's parent window, as a posted message that differs by kind.
  virtual void RequestGroupMembers(const CString& groupId) const = 0;
  // Goes straight to CProcessor. Only the agency and common groups pass extra on.
  virtual void RequestGroupFromServer(const CString& groupId, HWND window, const CString& extra) const = 0;
  // The kind word matters to the agency and common groups alone, which put it in front of the ids.
  virtual void PostGroupAction(const CString& groupIds, int flags, const CString& kindWord) const = 0;
  virtual void SendNoteToGroups(const CStringArray& ids, const CStringArray& names) const = 0;
  // Depending on the kind, the request receives either the group keys or the users found in the
  // groups. ids is a comma-separated text.
  virtual void AddGroupRecipients(OPEN_MESSAGE_PARAM& request, const CString& ids, const CString& names,
                                  bool includeSubGroups) const = 0;
  // Both arrays are input and output: the group ids come back either marked with a prefix or
  // replaced by user ids.
  virtual void ExpandGroupRecipients(CStringArray& ids, CStringArray& names, bool includeSubGroups) const = 0;
  virtual void StartGroupConversation(const CStringArray& ids) const = 0;
  virtual void SendMailToGroup(const CString& groupId) const = 0;
  virtual void SendSmsToGroup(const CString& groupId, bool includeSubGroups) const = 0;

 protected:
  CUTreeView* tree_;
  // The flags of the tree's selection with the kind's group bit.
  int SelectionFlagsWith(int groupBit) const;
  // Direct members only; with onlineOnly, users of status "0" are left out.
  int CountGroupUsers(const CString& groupId, bool onlineOnly) const;
  // Posts a heap copy of the text to the tree's parent.
  void PostToParent(UINT message, const CString& text, LPARAM lParam) const;
};

// The organisation chart ("part", and every kind that is not one of the others).
class CPartStrategy : public CTreeViewStrategy {
 public:
  using CTreeViewStrategy::CTreeViewStrategy;
  CString GetViewName(const CString& name) const override;
  void SpeakGroupName(const CString& name) const override;
  CString GetMenuName(bool groupMenu) const override;
  void CustomizeGroupMenu(CMenu* menu, const CString& groupId, const CString& groupKind) const override;
  // The agency and common groups inherit this, so 0x20 stands for a selected group in all three
  // kinds.
  int GetSelectionFlags() const override { return SelectionFlagsWith(0x20); }
  int CountOnlineUsers(const CString& groupId) const override { return CountGroupUsers(groupId, true); }
  int CountUsers(const CString& groupId) const override { return CountGroupUsers(groupId, false); }
  // Calls the virtual CountUsers, so an override of that changes this count as well.
  int CountMembers(const CString& groupId) const override { return CountUsers(groupId); }
  void RequestGroupMembers(const CString& groupId) const override;
  void RequestGroupFromServer(const CString& groupId, HWND window, const CString& extra) const override;
  void PostGroupAction(const CString& groupIds, int flags, const CString& kindWord) const override;
  void SendNoteToGroups(const CStringArray& ids, const CStringArray& names) const override;
  void AddGroupRecipients(OPEN_MESSAGE_PARAM& request, const CString& ids, const CString& names,
                          bool includeSubGroups) const override;
  void ExpandGroupRecipients(CStringArray& ids, CStringArray& names, bool includeSubGroups) const override;
  void StartGroupConversation(const CStringArray& ids) const override;
  void SendMailToGroup(const CString& groupId) const override;
  void SendSmsToGroup(const CString& groupId, bool includeSubGroups) const override;

 protected:
  // Put in front of the SMS key, so a derived kind changes only this and keeps SendSmsToGroup.
  virtual const char* SmsKeyPrefix() const { return ""; }
};

// The own buddy list ("group").
class CGroupStrategy : public CTreeViewStrategy {
 public:
  using CTreeViewStrategy::CTreeViewStrategy;
  CString GetViewName(const CString& name) const override;
  void SpeakGroupName(const CString& name) const override;
  CString GetMenuName(bool groupMenu) const override;
  void CustomizeGroupMenu(CMenu* menu, const CString& groupId, const CString& groupKind) const override;
  // 0x80 where the chart has 0x20; the other bits mean the same.
  int GetSelectionFlags() const override { return SelectionFlagsWith(0x80); }
  int CountOnlineUsers(const CString& groupId) const override;
  int CountUsers(const CString& groupId) const override;
  int CountMembers(const CString& groupId) const override { return CountUsers(groupId); }
  void RequestGroupMembers(const CString& groupId) const override;
  void RequestGroupFromServer(const CString& groupId, HWND window, const CString& extra) const override;
  void PostGroupAction(const CString& groupIds, int flags, const CString& kindWord) const override;
  void SendNoteToGroups(const CStringArray& ids, const CStringArray& names) const override;
  void AddGroupRecipients(OPEN_MESSAGE_PARAM& request, const CString& ids, const CString& names,
                          bool includeSubGroups) const override;
  void ExpandGroupRecipients(CStringArray& ids, CStringArray& names, bool includeSubGroups) const override;
  void StartGroupConversation(const CStringArray& ids) const override;
  void SendMailToGroup(const CString& groupId) const override;
  void SendSmsToGroup(const CString& groupId, bool includeSubGroups) const override;

 private:
  // The group's own users plus those of its sub-groups; the public counts use it on SITE24 only.
  int CountWithSubGroups(const CString& groupId, bool onlineOnly) const;
  // The ids behind a mail or SMS, which the buddy list sends to users and not to a group.
  CStringArray GroupUserIds(const CString& groupId, bool withSubGroups) const;
};

// The agency (department) groups ("agency_group").
class CAgencyGroupStrategy : public CPartStrategy {
 public:
  using CPartStrategy::CPartStrategy;
  CString GetMenuName(bool groupMenu) const override;
  void CustomizeGroupMenu(CMenu* menu, const CString& groupId, const CString& groupKind) const override;
  void RequestGroupMembers(const CString& groupId) const override;
  void RequestGroupFromServer(const CString& groupId, HWND window, const CString& extra) const override;
  void PostGroupAction(const CString& groupIds, int flags, const CString& kindWord) const override;
  void SendNoteToGroups(const CStringArray& ids, const CStringArray& names) const override;
  void StartGroupConversation(const CStringArray& ids) const override;

 protected:
  // The steps the common groups share; the agency tree adds the information item.
  void CustomizeGroupMenuSteps(CMenu* menu, const CString& groupId, bool withInformation) const;
  // Makes the inherited SMS key "AGENCY_GROUP_INCLUDE_SUBGROUP" or
  // "AGENCY_GROUP_EXCLUDE_SUBGROUP".
  const char* SmsKeyPrefix() const override { return "AGENCY_"; }
};

// The common groups published by the organisation ("common_group").
class CCommonGroupStrategy : public CAgencyGroupStrategy {
 public:
  using CAgencyGroupStrategy::CAgencyGroupStrategy;
  CString GetMenuName(bool groupMenu) const override;
  void CustomizeGroupMenu(CMenu* menu, const CString& groupId, const CString& groupKind) const override;
  void RequestGroupMembers(const CString& groupId) const override;
  void RequestGroupFromServer(const CString& groupId, HWND window, const CString& extra) const override;
  void PostGroupAction(const CString& groupIds, int flags, const CString& kindWord) const override;
  // Overridden to go through StartGroupsAction, where the agency groups call StartGroupAction.
  void StartGroupConversation(const CStringArray& ids) const override;

 protected:
  // Replaces the agency prefix, giving for example "COMMON_GROUP_EXCLUDE_SUBGROUP".
  const char* SmsKeyPrefix() const override { return "COMMON_"; }
};

// The strategy for a tree kind text.
std::unique_ptr<CTreeViewStrategy> MakeTreeStrategy(const CString& kind, CUTreeView* tree);
