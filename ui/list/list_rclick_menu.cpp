// The list's right-click menus from the rules of its menu name.
#include "common/text_resources.h"
#include "ui/list/list_ctrl.h"

RClickRows CUListCtrl::GetRClickRows() const {
  RClickRows rows;
  const int count = rows_.GetSize();
  for (const int index : selected_)
    if (index >= 0 && index < count) rows.push_back(rows_.GetAt(index));
  return rows;
}

int CUListCtrl::AppendRClickMenuItem(int index, CMenu* menu, const RClickMenu* rule, RClickSubMenus* subMenus,
                                     BOOL allowed, int context, RClickCommandData* commandData, CString* textOut) {
  if (menu == nullptr || rule == nullptr) return 0;
  rclickBuild_.rules = CResourceMgr::GetInstance().GetRClickMenu(rclickMenuName_);
  if (rclickBuild_.rules == nullptr || index < 0 || index >= static_cast<int>(rclickBuild_.rules->size()) ||
      &(*rclickBuild_.rules)[static_cast<size_t>(index)] != rule) {
    return menu->GetMenuItemCount();  // the rule is not the list's own
  }
  rclickBuild_.rows = GetRClickRows();
  rclickBuild_.context = context;
  rclickBuild_.commandData = commandData;
  rclickBuild_.isAllowed = [this](const RClickMenu& child, int childContext) {
    return IsRClickMenuItemAllowed(&child, childContext);
  };
  AppendRClickRule(rclickBuild_, index, menu, subMenus, allowed, textOut);
  return menu->GetMenuItemCount();
}

BOOL CUListCtrl::BuildRClickMenu(CMenu* menu, RClickSubMenus* subMenus, RClickCommandData* commandData,
                                 CString* title) {
  rclickBuild_ = RClickMenuBuild{};
  rclickBuild_.rules = CResourceMgr::GetInstance().GetRClickMenu(rclickMenuName_);
  rclickBuild_.context = GetRClickMenuContext();
  rclickBuild_.isAllowed = [this](const RClickMenu& rule, int context) { return IsRClickMenuItemAllowed(&rule, context); };
  const int context = rclickBuild_.context;
  const RClickMenuList* rules = rclickBuild_.rules;
  return BuildRuleMenu(rclickBuild_, menu, subMenus, title,
                       [this, context, commandData, rules](int index, CMenu* target, RClickSubMenus* subs, BOOL allowed,
                                                           CString* text) {
                         AppendRClickMenuItem(index, target, &(*rules)[static_cast<size_t>(index)], subs, allowed,
                                              context, commandData, text);
                       });
}
