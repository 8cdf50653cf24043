#pragma once
// What the menu-building steps (rclick_menu_build.h) ask of the right-click rules
// while they walk a rule list: whether a rule's named conditions hold for the
// selected rows, its check mark, the title taken from the selection and the dynamic
// sub-menus. The rules read the cells of the lists and trees and the store, so they
// live above them (org/rclick_menu_rules.h) and the start-up installs them. While
// none are installed every condition holds, no check mark is ticked, the title stays
// and every dynamic sub-menu is left out. User-interface thread only.
#include <map>
#include <vector>

#include "common/rclick_menu.h"
#include "platform/menu.h"

// A row of an owner-drawn list (ui/list/list_cell.h); the steps only pass rows on.
struct ULRow;

// The selected rows of a list or view, in selection order.
using RClickRows = std::vector<const ULRow*>;
// Per action name, the ids of the folders or groups its items stand for, by position.
using RClickCommandData = std::map<CString, CStringArray>;

class IRClickRuleChecks {
 public:
  virtual ~IRClickRuleChecks() = default;
  // Forgets the answers kept while one menu is built.
  virtual void ClearConditionCache() = 0;
  // 1 when every named condition of the rule holds, else 0.
  virtual int EvaluateConditions(const RClickMenu& rule, const RClickRows& rows) = 0;
  // MF_CHECKED when the rule's check action ticks it, else 0.
  virtual int CheckExtraCondition(const RClickMenu& rule, const RClickRows& rows) = 0;
  // The title of a title source from the selection; other sources leave it.
  virtual void CheckSelectName(CString* title, const CString& titleSource, const RClickRows& rows) = 0;
  // Fills a dynamic sub-menu; below 1 the caller leaves the sub-menu out.
  virtual int FillDynamicMenu(CMenu* menu, const CString& action, const RClickRows& rows,
                              RClickCommandData* data) = 0;
};

// Null removes them; the checks outlive every menu built while they are installed.
void SetRClickRuleChecks(IRClickRuleChecks* checks);
IRClickRuleChecks* GetRClickRuleChecks();
