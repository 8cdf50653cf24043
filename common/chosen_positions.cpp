#include "common/chosen_positions.h"

#include "common/guarded_value.h"

namespace {
qv::CGuardedValue<std::vector<ChosenPosition>>& Positions() {
  static qv::CGuardedValue<std::vector<ChosenPosition>> positions;
  return positions;
}
}  // namespace

void SetChosenPositions(const std::vector<ChosenPosition>& positions) {
  Positions().With([&](std::vector<ChosenPosition>& kept) { kept = positions; });
}

std::vector<ChosenPosition> GetChosenPositions() {
  return Positions().Get();
}
