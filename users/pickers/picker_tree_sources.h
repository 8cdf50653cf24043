#pragma once
// CPickerTreeSources: where the trees of a user picker (the user picker and the
// share-target picker) get their groups and users. The organisation tree is a copy
// of the users tab's chart, linked to it so that the chart's changes and department
// loads reach the copy; the my-list tree is a copy of the users tab's buddy list. The
// users tab keeps no agency groups: the agency tree is linked to the users tab the
// first time its tab shows and asks the server for them then, the answers coming to
// the users tab, which hands them on. A tree's rows are built from its copies the
// first time its tab shows.
#include <vector>

#include "org/picker_tree.h"

class CUTreeView;

class CPickerTreeSources {
 public:
  // The picker's trees; the agency tree null when the picker has none.
  CPickerTreeSources(CUTreeCtrl& org, CUTreeCtrl& buddies, CUTreeCtrl* agency);
  ~CPickerTreeSources();
  CPickerTreeSources(const CPickerTreeSources&) = delete;
  CPickerTreeSources& operator=(const CPickerTreeSources&) = delete;

  // Takes the copies now (the buddy list's into the arrays given, for a buddy tree
  // made later) and links the organisation copy to the chart.
  void CopyFromUsersTab(CUTreeCtrl::PartArray& buddyGroups, CUTreeCtrl::UserArray& buddyUsers);
  // The users tab's chart and buddy list copied into a picker tree's arrays; false
  // (nothing copied) while the tab's tree is not there. The trees are found through
  // their registered windows, so a picker works wherever the tab placed them.
  static bool GetOrgTreeItems(CUTreeCtrl::PartArray& parts, CUTreeCtrl::UserArray& users);
  static bool GetBuddyTreeItems(CUTreeCtrl::PartArray& parts, CUTreeCtrl::UserArray& users);
  // Builds the tree's rows the first time (null or built: nothing); the agency tree
  // then asks the server for its groups.
  void ShowRows(CUTreeCtrl* tree);
  // Ends the links to the users tab (the picker is closing).
  void Unlink();

  // A department opened in the organisation copy: the chart marks it requested and
  // asks the server for its members, which reach the copy through the link.
  static void LoadDepartment(const CString& id);
  // An agency group opened in the agency tree: its members, through the users tab.
  static void LoadAgencyGroup(const CString& id);

 private:
  static CUTreeView* UsersTabTree(bool chart);
  static CWnd* UsersTab();

  CUTreeCtrl& org_;
  CUTreeCtrl& buddies_;
  CUTreeCtrl* agency_;
  bool orgLinked_ = false;
  bool agencyLinked_ = false;
  std::vector<CUTreeCtrl*> unbuilt_;
};
