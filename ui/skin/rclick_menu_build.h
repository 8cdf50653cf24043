#pragma once
// The steps by which a list or a view builds a right-click menu from its rule list
// (every rule-driven menu follows them): title rules set the title, a rule the view
// refuses is left out or, when it is greyed when refused (disabled flag and a target
// mask above 0), shown greyed; pop-ups get their child rules (one level) or a
// dynamic filler and are left out when nothing was added; check marks are decided by
// the rule's check action; separators never start a menu nor follow one another.
//
//   RClickMenuBuild build{rules, rows, context, &commandData, [this](const RClickMenu& r, int c) {...}};
//   CMenu menu; menu.CreatePopupMenu();
//   if (BuildRuleMenu(build, &menu, &subMenus, &title)) ... track it ... else built-in menu
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "ui/skin/rclick_rule_checks.h"

// The sub-menus made while building; the caller keeps them until the menu closes.
using RClickSubMenus = std::vector<std::unique_ptr<CMenu>>;

struct RClickMenuBuild {
  const RClickMenuList* rules = nullptr;
  RClickRows rows;
  int context = 0;
  RClickCommandData* commandData = nullptr;
  // The view's check of a rule against its context (IsRClickMenuItemAllowed).
  std::function<BOOL(const RClickMenu& rule, int context)> isAllowed;
  // Item count after the last separator appended, per menu.
  std::map<HMENU, int> lastSeparatorCount;
};

// The usual check of a rule against a view's context: every bit of the target mask
// among the bits the view compares must be in the context; a mask with 0x200 also
// asks for the rule's named conditions on the rows.
BOOL IsRClickRuleAllowed(const RClickMenu& rule, int context, int comparedBits, const RClickRows& rows);

// Appends one rule (index in the list) to the menu. Without a sub-menu list (the
// children of a pop-up) pop-ups and titles are not added.
void AppendRClickRule(RClickMenuBuild& build, int index, CMenu* menu, RClickSubMenus* subMenus, BOOL allowed,
                      CString* title);

// Clears the condition cache and appends every top-level rule through `append`
// (the view's own override of the one-rule step). FALSE when the list is missing
// or empty: the view shows its built-in menu.
using RClickAppendStep = std::function<void(int index, CMenu* menu, RClickSubMenus* subMenus, BOOL allowed,
                                            CString* title)>;
BOOL BuildRuleMenu(RClickMenuBuild& build, CMenu* menu, RClickSubMenus* subMenus, CString* title,
                   const RClickAppendStep& append);

// What a list or view hands the steps: its menu name, context and allowed check.
using RClickAllowedCheck = std::function<BOOL(const RClickMenu& rule, int context)>;
// Points the build at one rule of the named menu; false when `rule` is not rule
// `index` of that menu's list.
bool PrepareRClickStep(RClickMenuBuild& build, const CString& menuName, int index, const RClickMenu* rule,
                       RClickRows rows, int context, RClickCommandData* commandData, RClickAllowedCheck isAllowed);
// The whole named menu, each top-level rule through the list's or view's own
// one-rule step.
using RClickOneRuleStep = std::function<void(int index, CMenu* menu, const RClickMenu* rule, RClickSubMenus* subMenus,
                                             BOOL allowed, int context, RClickCommandData* commandData, CString* title)>;
BOOL BuildNamedRuleMenu(RClickMenuBuild& build, const CString& menuName, int context, RClickAllowedCheck isAllowed,
                        CMenu* menu, RClickSubMenus* subMenus, RClickCommandData* commandData, CString* title,
                        const RClickOneRuleStep& appendOne);
