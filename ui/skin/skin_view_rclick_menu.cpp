// The skinned view's right-click menus from the rules of its menu name.
#include "ui/skin/skin_view.h"

void CUSkinView::BuildRClickMenu(int index, CMenu* menu, const RClickMenu* rule, RClickSubMenus* subMenus,
                                 BOOL allowed, int context, RClickCommandData* commandData, CString* title) {
  if (menu == nullptr) return;
  const auto isAllowed = [this](const RClickMenu& r, int c) { return IsRClickMenuItemAllowed(&r, c); };
  // The base view hands the rules no selected rows.
  if (PrepareRClickStep(rclickBuild_, rclickMenuName_, index, rule, RClickRows(), context, commandData, isAllowed))
    AppendRClickRule(rclickBuild_, index, menu, subMenus, allowed, title);
}

BOOL CUSkinView::BuildRuleMenu(CMenu* menu, RClickSubMenus* subMenus, RClickCommandData* commandData,
                               CString* title) {
  return BuildNamedRuleMenu(
      rclickBuild_, rclickMenuName_, GetRClickMenuContext(),
      [this](const RClickMenu& r, int c) { return IsRClickMenuItemAllowed(&r, c); }, menu, subMenus, commandData,
      title,
      [this](int index, CMenu* target, const RClickMenu* rule, RClickSubMenus* subs, BOOL allowed, int context,
             RClickCommandData* data, CString* text) {
        BuildRClickMenu(index, target, rule, subs, allowed, context, data, text);
      });
}
