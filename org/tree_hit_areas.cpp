// TreeHitAreas: starting a paint pass's areas afresh.
#include "org/tree_hit_areas.h"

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
