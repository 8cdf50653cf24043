/*
 * Turns a list of menu rules into menu items, asking an installable checker about conditions,
 * ticks, titles and dynamic sub-menus. BuildRuleMenu walks the top-level rules and gives each to
 * an append step; AppendRClickRule does the usual work of that step and calls itself through
 * FillChildren for the children of a pop-up. RClickMenuBuild carries the rules, rows and separator
 * counts from step to step, so one build object has to serve the whole menu.
 */
#include "ui/skin/rclick_menu_build.h"

#include <atomic>

#include "common/text_resources.h"
#include "common/upward_hooks.h"

namespace {

// Not owned: an installed checker has to stay alive until it is replaced or set back to null.
std::atomic<IRClickRuleChecks*> g_ruleChecks{nullptr};

// The answers while no rules are installed.
class CNoRuleChecks : public IRClickRuleChecks {
 public:
  void ClearConditionCache() override {}
  // 1 lets rules with named conditions pass, while the zeros below leave check marks unticked and
  // dynamic pop-ups out.
  int EvaluateConditions(const RClickMenu&, const RClickRows&) override { return 1; }
  int CheckExtraCondition(const RClickMenu&, const RClickRows&) override { return 0; }
  void CheckSelectName(CString*, const CString&, const RClickRows&) override {}
  int FillDynamicMenu(CMenu*, const CString&, const RClickRows&, RClickCommandData*) override { return 0; }
};

IRClickRuleChecks& RuleChecks() {
  static CNoRuleChecks none;
  // Loaded once, so the pointer tested is the one used even if another thread changes it
  // meanwhile.
  IRClickRuleChecks* installed = g_ruleChecks.load();
  return installed != nullptr ? *installed : none;
}

BOOL IsAllowed(const RClickMenuBuild& build, const RClickMenu& rule) {
  return build.isAllowed ? build.isAllowed(rule, build.context) : TRUE;
}

void AppendSeparator(RClickMenuBuild& build, CMenu* menu) {
  const int count = menu->GetMenuItemCount();
  const auto last = build.lastSeparatorCount.find(menu->m_hMenu);
  // With 2 items a separator is added and 3 is recorded. Another separator rule then finds 3 items
  // and is skipped; after one more item the count is 4 and a separator may follow.
  const int recorded = last == build.lastSeparatorCount.end() ? -1 : last->second;
  if (count == 0 || count == recorded) return;
  menu->AppendMenu(MF_SEPARATOR);
  build.lastSeparatorCount[menu->m_hMenu] = count + 1;
}

// The children of a pop-up rule: every later rule that names it as parent.
int FillChildren(RClickMenuBuild& build, int index, CMenu* popup) {
  const RClickMenu& parent = (*build.rules)[static_cast<size_t>(index)];
  // The search starts after the parent, so a child listed before its pop-up is not added to it.
  for (size_t i = static_cast<size_t>(index) + 1; i < build.rules->size(); ++i) {
    const RClickMenu& child = (*build.rules)[i];
    if (child.parentId != parent.commandId) continue;
    AppendRClickRule(build, static_cast<int>(i), popup, nullptr, IsAllowed(build, child), nullptr);
  }
  return popup->GetMenuItemCount();
}

}  // namespace

void SetRClickRuleChecks(IRClickRuleChecks* checks) { g_ruleChecks.store(checks); }
IRClickRuleChecks* GetRClickRuleChecks() { return g_ruleChecks.load(); }

QV_UPWARD_HOOK("RClickRuleChecks", [] { return GetRClickRuleChecks() != nullptr; });

BOOL IsRClickRuleAllowed(const RClickMenu& rule, int context, int comparedBits, const RClickRows& rows) {
  // Bits outside comparedBits are ignored: a target mask of 6 compared on 3 requires only bit 2,
  // so a context of 2 passes and a context of 1 fails.
  const int required = rule.targetMask & comparedBits;
  if ((context & required) != required) return FALSE;
  if ((rule.targetMask & RCLICK_NEEDS_CONDITIONS) == 0) return TRUE;
  return RuleChecks().EvaluateConditions(rule, rows) != 0 ? TRUE : FALSE;
}

void AppendRClickRule(RClickMenuBuild& build, int index, CMenu* menu, RClickSubMenus* subMenus, BOOL allowed,
                      CString* title) {
  if (build.rules == nullptr || index < 0 || index >= static_cast<int>(build.rules->size())) return;
  const RClickMenu& rule = (*build.rules)[static_cast<size_t>(index)];
  IRClickRuleChecks& rules = RuleChecks();
  if ((rule.flags & RCLICK_TITLE_RULE) != 0) {
    if (title == nullptr) return;  // titles count only at the top level
    if (rule.titleSource.isEmpty()) *title = rule.text;
    else rules.CheckSelectName(title, rule.titleSource, build.rows);
    return;
  }
  UINT flags = static_cast<UINT>(rule.flags);
  // With a target mask above 0, MF_DISABLED means "grey when refused" and is removed for an
  // allowed rule. With a mask of 0 it stays, so the item is always disabled when allowed, and is
  // left out when refused.
  const bool greyedWhenRefused = (flags & MF_DISABLED) != 0 && rule.targetMask > 0;
  if (greyedWhenRefused) flags &= ~MF_DISABLED;
  // MF_CHECKED marks the rule as one that can have a tick; whether it shows is decided further
  // down.
  const bool checkMark = (flags & MF_CHECKED) != 0;
  flags &= ~MF_CHECKED;

  if (!allowed) {
    // Shown greyed with its own flags; a refused pop-up is a plain greyed item.
    if (greyedWhenRefused)
      menu->AppendMenu(static_cast<UINT>(rule.flags) & ~(MF_POPUP | RCLICK_TITLE_RULE), rule.commandId, rule.text);
    return;
  }
  if ((flags & MF_POPUP) != 0) {
    if (subMenus == nullptr) return;  // pop-ups nest one level
    auto popup = std::make_unique<CMenu>();
    popup->CreatePopupMenu();
    CMenu* filling = popup.get();
    // Stored before filling, so the sub-menu outlives this call. Moving the unique_ptr does not
    // move the CMenu, so filling stays valid. A pop-up that ends up empty stays in the list but is
    // not attached to the menu.
    subMenus->push_back(std::move(popup));
    const int added = rule.action.isEmpty()
                          ? FillChildren(build, index, filling)
                          : rules.FillDynamicMenu(filling, rule.action, build.rows, build.commandData);
    if (added < 1) return;
    menu->AppendMenu(flags | MF_POPUP, reinterpret_cast<UINT_PTR>(filling->m_hMenu), rule.text);
    return;
  }
  if (checkMark) {
    // The checker's answer is merged in as menu flags, so it has to be MF_CHECKED for a tick and 0
    // for none. A rule without an action is always ticked.
    const UINT tick = rule.action.isEmpty() ? MF_CHECKED : static_cast<UINT>(rules.CheckExtraCondition(rule, build.rows));
    menu->AppendMenu(flags | tick, rule.commandId, rule.text);
    return;
  }
  // Only flags exactly equal to MF_SEPARATOR take the path that drops leading and repeated
  // separators.
  if (static_cast<UINT>(rule.flags) == MF_SEPARATOR) {
    AppendSeparator(build, menu);
    return;
  }
  menu->AppendMenu(flags, rule.commandId, rule.text);
}

BOOL BuildRuleMenu(RClickMenuBuild& build, CMenu* menu, RClickSubMenus* subMenus, CString* title,
                   const RClickAppendStep& append) {
  RuleChecks().ClearConditionCache();
  if (build.rules == nullptr || build.rules->empty()) return FALSE;
  for (size_t i = 0; i < build.rules->size(); ++i) {
    const RClickMenu& rule = (*build.rules)[i];
    // A child rule is added by its pop-up's own step, not here.
    if (rule.parentId != 0) continue;
    append(static_cast<int>(i), menu, subMenus, IsAllowed(build, rule), title);
  }
  return TRUE;
}

bool PrepareRClickStep(RClickMenuBuild& build, const CString& menuName, int index, const RClickMenu* rule,
                       RClickRows rows, int context, RClickCommandData* commandData, RClickAllowedCheck isAllowed) {
  build.rules = CResourceMgr::GetInstance().GetRClickMenu(menuName);
  // Compares addresses, not contents: an equal copy of the rule is refused. On failure build.rules
  // has already been changed, but the other fields have not.
  if (build.rules == nullptr || index < 0 || index >= static_cast<int>(build.rules->size()) ||
      &(*build.rules)[static_cast<size_t>(index)] != rule) {
    return false;
  }
  // lastSeparatorCount is left alone, so separators are still tracked across the single steps of
  // one menu.
  build.rows = std::move(rows);
  build.context = context;
  build.commandData = commandData;
  build.isAllowed = std::move(isAllowed);
  return true;
}

BOOL BuildNamedRuleMenu(RClickMenuBuild& build, const CString& menuName, int context, RClickAllowedCheck isAllowed,
                        CMenu* menu, RClickSubMenus* subMenus, RClickCommandData* commandData, CString* title,
                        const RClickOneRuleStep& appendOne) {
  // Starts with no separator counts from an earlier menu. The rows are emptied too, so isAllowed
  // has to bring any rows it needs.
  build = RClickMenuBuild{};
  build.rules = CResourceMgr::GetInstance().GetRClickMenu(menuName);
  build.context = context;
  build.isAllowed = std::move(isAllowed);
  // Kept apart from build, which appendOne may point at a list again through PrepareRClickStep.
  const RClickMenuList* rules = build.rules;
  return BuildRuleMenu(build, menu, subMenus, title,
                       [&](int index, CMenu* target, RClickSubMenus* subs, BOOL allowed, CString* text) {
                         appendOne(index, target, &(*rules)[static_cast<size_t>(index)], subs, allowed, context,
                                   commandData, text);
                       });
}
