// TreeHitAreas: starting a paint pass's areas afresh, and the cursor test over them.
#include "org/tree_hit_areas.h"

#include "platform/window/window_api.h"
#include "platform/window/wnd.h"

bool TreeHitAreas::CursorIn(CWnd* rows, const std::vector<CRect>& areas) {
  if (areas.empty()) return false;
  POINT cursor{};
  GetCursorPos(&cursor);
  rows->ScreenToClient(&cursor);
  for (const CRect& area : areas) {
    if (area.PtInRect(cursor)) return true;
  }
  return false;
}

void TreeHitAreas::BeginPass() {
  homeLinkAreas.clear();
  homeLinks.clear();
  groupAreas.clear();
  checkBoxAreas.clear();
  checkBoxHits.Restart();
  editMarkHits.Restart();
  phoneHits.Restart();
  mobileLineHits.Restart();
  ownPresenceHits.Restart();
  userHits.Restart();
  deviceHits.Restart();
  photoHits.Restart();
  tooltipHits.Restart();
}

void TreeHitAreas::ClearPlainAreas() {
  homeLinkAreas.clear();
  groupAreas.clear();
  checkBoxAreas.clear();
}
