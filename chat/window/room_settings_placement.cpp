#include "chat/window/room_settings_placement.h"

namespace {

constexpr int kPickerWidth = 220;
constexpr int kPickerWidthAtEdge = 216;
constexpr int kPatternHeight = 446;
constexpr int kPatternHeightAtBottom = 440;

void PlaceHorizontally(CPoint point, const CRect& workArea, CRect& rect) {
  rect.left = point.x;
  rect.right = rect.left + kPickerWidth;
  if (workArea.right < rect.left + kPickerWidth) {
    rect.right = workArea.right;
    rect.left = workArea.right - kPickerWidthAtEdge;
  }
}

void PlaceVertically(CPoint point, const CRect& workArea, int height, int heightAtBottom, CRect& rect) {
  rect.top = point.y;
  rect.bottom = rect.top + height;
  if (workArea.bottom < rect.bottom) {
    rect.bottom = workArea.bottom;
    rect.top = rect.bottom - heightAtBottom;
  }
}

}  // namespace

CRect PlaceTalkSettingWindow(const CRect& owner, const CRect& workArea, bool popupStyle) {
  const int width = popupStyle ? 400 : 321;
  const int height = popupStyle ? 360 : 440;
  int left = owner.right + 10;
  if (left + width >= workArea.right) {
    left = owner.left - width - 10;
    if (left < workArea.left) left = workArea.left;
  }
  return CRect(left, owner.top, left + width, owner.top + height);
}

CRect PlaceColourPicker(CPoint point, const CRect& workArea, int rows) {
  CRect rect;
  PlaceHorizontally(point, workArea, rect);
  PlaceVertically(point, workArea, rows * kPickerCellHeight + 6, rows * kPickerCellHeight, rect);
  return rect;
}

CRect PlacePatternPicker(CPoint point, const CRect& workArea) {
  CRect rect;
  PlaceHorizontally(point, workArea, rect);
  PlaceVertically(point, workArea, kPatternHeight, kPatternHeightAtBottom, rect);
  return rect;
}

CRect PickerCellRect(int index) {
  const int x = 1 + 73 * (index % 3);
  const int y = 1 + 89 * (index / 3);
  return CRect(x, y, x + kPickerCellWidth, y + kPickerCellHeight);
}

int PickerCellAt(CPoint point) {
  for (int i = 0; i < kPickerSwatches; ++i)
    if (PickerCellRect(i).PtInRect(point)) return i;
  return -1;
}
