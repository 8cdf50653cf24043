#pragma once
// Where the room settings window and the background pickers go, from the work area.
#include "platform/geometry.h"
#include "platform/win_types.h"

inline constexpr int kPickerCellWidth = 72;
inline constexpr int kPickerCellHeight = 88;
inline constexpr int kPickerSwatches = 15;

// Right of the owner by 10, or left of it by 10 when it does not fit (an exact fit
// does not), never left of the work area; the owner's top is kept as it is.
CRect PlaceTalkSettingWindow(const CRect& owner, const CRect& workArea, bool popupStyle);

// The colour picker is rows x 88 + 6 high, the pattern picker 446; both 220 wide, or
// the last 216 pixels of the work area at its right edge; moved up to the work
// area's bottom they are 6 shorter.
CRect PlaceColourPicker(CPoint point, const CRect& workArea, int rows);
CRect PlacePatternPicker(CPoint point, const CRect& workArea);

// Cell i of the three-column grid (client coordinates).
CRect PickerCellRect(int index);
// The first cell that holds point, -1 for none.
int PickerCellAt(CPoint point);
