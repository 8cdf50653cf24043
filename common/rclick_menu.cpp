#include "common/rclick_menu.h"

namespace {

template <typename T>
T At(const std::vector<T>& values, size_t i) {
  return i < values.size() ? values[i] : T{};
}

CString At(const CStringArray& values, size_t i) {
  return i < static_cast<size_t>(values.size()) ? values[static_cast<qsizetype>(i)] : CString();
}

}  // namespace

RClickMenuList BuildMenuRules(const RClickMenuArrays& arrays) {
  RClickMenuList rules;
  for (size_t i = 0; i < arrays.flags.size(); ++i) {
    RClickMenu rule;
    rule.flags = static_cast<int>(arrays.flags[i]);
    rule.text = At(arrays.texts, i);
    rule.targetMask = At(arrays.targetMasks, i);
    rule.commandId = static_cast<int>(At(arrays.commandIds, i));
    rule.parentId = At(arrays.parentIds, i);
    rule.action = At(arrays.actions, i);
    rule.conditions = At(arrays.conditions, i);
    rule.titleSource = At(arrays.titleSources, i);
    rules.push_back(rule);
  }
  return rules;
}
