#pragma once
// TreeHitAreas: what the tree's painter recorded in its last pass for the mouse. It
// owns every click and tooltip area of the rows (check boxes, edit marks, phone and
// mobile-line marks, photos and names, own presence icons, device icons, cut texts),
// the plain areas of the click rule (home links, group icons, check boxes), the home
// links with their addresses, the header strip's buttons, and whether the cursor is
// over something a click acts on. Each paint pass starts the row areas afresh.
#include <vector>

#include "org/hit_area_pool.h"

struct TreeHitAreas {
  // A department's home link as painted: the link, the row's name, the icon.
  struct HomeLink {
    CString url;
    CString rowName;
    CRect rect;
  };

  // The row areas go (the pools keep their records for the next pass).
  void BeginPass();
  // The plain areas of the click rule go (the tree is torn down).
  void ClearPlainAreas();
  // The records a pool handed out in the last pass.
  template <typename T>
  static std::vector<T> Used(const CHitAreaPool<T>& pool) {
    std::vector<T> areas;
    areas.reserve(pool.UsedCount());
    for (size_t i = 0; i < pool.UsedCount(); ++i) areas.push_back(pool.At(i));
    return areas;
  }

  std::vector<CRect> homeLinkAreas, groupAreas, checkBoxAreas;
  CHitAreaPool<TreeHitArea> checkBoxHits;
  CHitAreaPool<TreeMarkArea> editMarkHits;
  CHitAreaPool<TreeUserArea> phoneHits, mobileLineHits;
  CHitAreaPool<TreeHitArea> ownPresenceHits, userHits, deviceHits, photoHits;
  CHitAreaPool<TreeTooltipArea> tooltipHits;
  std::vector<HomeLink> homeLinks;
  // The header strip's buttons (the first switches the tree, the second the side panel).
  std::vector<CRect> headerButtons;
  bool handCursor = false;
};
