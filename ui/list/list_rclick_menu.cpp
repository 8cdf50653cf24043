// The list's right-click menus from the rules of its menu name.
#include "ui/list/list_ctrl.h"

// Selected indexes that fall outside the current table are left out, so a selection that outlived
// its rows gives fewer rows, or none.
RClickRows CUListCtrl::GetRClickRows() const {
  RClickRows rows;
  const int count = rows_.GetSize();
  for (const int index : selected_)
    if (index >= 0 && index < count) rows.push_back(rows_.GetAt(index));
  return rows;
}

// Takes one rule through two stages that share rclickBuild_: PrepareRClickStep weighs the rows,
// context and permission test, and the rule is appended only when it answers yes.
int CUListCtrl::AppendRClickMenuItem(int index, CMenu* menu, const RClickMenu* rule, RClickSubMenus* subMenus,
                                     BOOL allowed, int context, RClickCommandData* commandData, CString* textOut) {
  if (menu == nullptr) return 0;
  const auto isAllowed = [this](const RClickMenu& r, int c) { return IsRClickMenuItemAllowed(&r, c); };
  if (PrepareRClickStep(rclickBuild_, rclickMenuName_, index, rule, GetRClickRows(), context, commandData, isAllowed))
    AppendRClickRule(rclickBuild_, index, menu, subMenus, allowed, textOut);
  // This is the menu's whole length, so it does not tell whether this rule added anything.
  return menu->GetMenuItemCount();
}

BOOL CUListCtrl::BuildRClickMenu(CMenu* menu, RClickSubMenus* subMenus, RClickCommandData* commandData,
                                 CString* title) {
  // The last lambda leads back into AppendRClickMenuItem and drops its count, so both ways in
  // share one permission test and one build state.
  return BuildNamedRuleMenu(
      rclickBuild_, rclickMenuName_, GetRClickMenuContext(),
      [this](const RClickMenu& r, int c) { return IsRClickMenuItemAllowed(&r, c); }, menu, subMenus, commandData,
      title,
      [this](int index, CMenu* target, const RClickMenu* rule, RClickSubMenus* subs, BOOL allowed, int context,
             RClickCommandData* data, CString* text) {
        AppendRClickMenuItem(index, target, rule, subs, allowed, context, data, text);
      });
}
