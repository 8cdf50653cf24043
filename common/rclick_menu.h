#pragma once
// One rule of a site's right-click menus and a menu's rule list, as the text module
// supplies them. A rule list is made once per menu name and kept for the run.
#include <vector>

#include "platform/win_types.h"

// Flags of a rule beyond the menu item flags it hands to AppendMenu.
inline constexpr int RCLICK_TITLE_RULE = 0x1000000;  // yields no item: the menu's title
// Target-mask bit that asks for the rule's named conditions.
inline constexpr int RCLICK_NEEDS_CONDITIONS = 0x200;

struct RClickMenu {
  int flags = 0;             // 0x2 disabled, 0x8 check mark, 0x10 pop-up, 0x800 separator
  CString text;              // the caption
  CString titleSource;       // title rules: empty (the caption) or "SELECT_NAME"
  int targetMask = 0;        // context bits the view requires; 0x200 asks for the conditions
  int commandId = 0;
  int parentId = 0;          // 0 top level, else the command id of the pop-up rule holding it
  CString action;            // pop-ups: a dynamic filler; check-mark rules: a check condition
  CString conditions;        // comma-separated condition names that must all hold
};

using RClickMenuList = std::vector<RClickMenu>;

// The eight arrays a text module fills for one menu name, in the order it fills
// them; entry i of each describes rule i. An array shorter than the flags reads as
// empty (0) from its end on.
struct RClickMenuArrays {
  std::vector<long> flags;
  CStringArray texts;
  std::vector<int> targetMasks;
  std::vector<long> commandIds;
  std::vector<int> parentIds;
  CStringArray actions;
  CStringArray conditions;
  CStringArray titleSources;
};

// One rule list from the arrays, a rule for each entry of the flags array.
RClickMenuList BuildMenuRules(const RClickMenuArrays& arrays);
