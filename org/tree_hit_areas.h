#pragma once
// TreeHitAreas: what the tree's painter recorded in its last pass for the mouse. It
// owns every click and tooltip area of the rows (check boxes, edit marks, phone and
// mobile-line marks, photos and names, own presence icons, device icons, cut texts),
// the plain areas of the click rule (home links, group icons, check boxes), the home
// links with their addresses, the header strip's buttons, and whether the cursor is
// over something a click acts on. Each paint pass starts the row areas afresh.
#include <vector>

#include "org/hit_area_pool.h"

class CWnd;

struct TreeHitAreas {
  // A department's home link as painted: the link, the row's name, the icon.
  struct HomeLink {
    CString url;
    CString rowName;
    CRect rect;
  };

  // The painter's record of a department's home link.
  void AddHomeLink(const CRect& rect, const CString& url, const CString& rowName) {
    homeLinks.push_back({url, rowName, rect});
    homeLinkAreas.push_back(rect);
  }
  // Whether the cursor lies in one of the areas of the rows' window.
  static bool CursorIn(CWnd* rows, const std::vector<CRect>& areas);
  // The areas of the last paint.
  std::vector<TreeHitArea> CheckBoxHits() const { return Used(checkBoxHits); }
  std::vector<TreeUserArea> PhoneHits() const { return Used(phoneHits); }
  std::vector<TreeUserArea> MobileLineHits() const { return Used(mobileLineHits); }
  std::vector<TreeMarkArea> EditMarkHits() const { return Used(editMarkHits); }
  // The photo and name of each user row, the own presence pictures and the tooltip
  // texts of group rows, as the last paint left them.
  std::vector<TreeHitArea> UserHits() const { return Used(userHits); }
  // The photo of each user row alone (none while photos are hidden).
  std::vector<TreeHitArea> PhotoHits() const { return Used(photoHits); }
  std::vector<TreeHitArea> OwnPresenceHits() const { return Used(ownPresenceHits); }
  // The SITE11 rows' device icons of the last paint.
  std::vector<TreeHitArea> DeviceHits() const { return Used(deviceHits); }
  std::vector<TreeTooltipArea> TooltipHits() const { return Used(tooltipHits); }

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
