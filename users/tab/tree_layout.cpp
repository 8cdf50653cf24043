#include "users/tab/tree_layout.h"

CRect UsersTreeArea(int width, int height, int reserve) {
  return CRect(0, kUsersHeaderBand, width, height - reserve);
}

UsersSplitPlacement PlaceUsersSplit(const CRect& area, int& offset) {
  const int available = area.Height();
  if (offset < 0) offset = (available - kUsersSplitBar) / 2;
  UsersSplitPlacement placed;
  const int barTop = area.top + offset;
  placed.tree = CRect(area.left, area.top, area.right, barTop);
  placed.bar = CRect(area.left, barTop, area.right, barTop + kUsersSplitBar);
  placed.list = CRect(area.left, barTop + kUsersSplitBar, area.right, area.bottom);
  placed.rangeMinimum = kUsersSplitBar - offset;
  placed.rangeMaximum = available - kUsersSplitBar - offset;
  return placed;
}
