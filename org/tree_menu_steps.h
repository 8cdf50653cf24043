#pragma once
// TreeMenuSteps: the shared steps of the tree's menus. It owns where a menu opens (the
// point packed in a message), the row it opens on (selected unless it is part of a
// wider selection), the menus of the site's rule table, the skinned popup itself and
// the menu of a selection that mixes groups in. It records the menu's row in the menu
// state it is handed, and acts through the tree.
#include "org/tree_menu_state.h"
#include "platform/geometry.h"

class CUTreeView;
class CMenu;

class TreeMenuSteps {
 public:
  TreeMenuSteps(CUTreeView& tree, TreeMenuState& menuState) : tree_(tree), menuState_(menuState) {}

  // The menu of a selection that mixes groups in: false when it has no item.
  bool BuildSelectionNoteMenu(CMenu* menu);
  UINT TrackTreeMenu(CMenu* menu, CPoint at, const CString& title);
  CPoint MenuPoint(LPARAM point);
  void SelectRowForMenu(int row);
  bool ShowRuleMenu(int row, bool userMenu, const CString& userId, const CString& name);

 private:
  CUTreeView& tree_;
  TreeMenuState& menuState_;
};
