#pragma once
// The tab band of the user pickers: equal slots side by side from the band's left
// edge, each slotWidth wide, the last one ending at lastRight. A press or release
// counts for a slot only inside it: the band's left edge belongs to the first slot,
// a boundary between two slots to neither. The pickers draw the band, its tabs and
// their dividing lines in the colours below.
#include "platform/win_types.h"

inline constexpr COLORREF kPickerLine = RGB(0xDB, 0xDB, 0xDB);
inline constexpr COLORREF kPickerBand = RGB(0xF2, 0xF2, 0xF2);
inline constexpr COLORREF kPickerCurrentLabel = RGB(0x33, 0x33, 0x33);
inline constexpr COLORREF kPickerOtherLabel = RGB(0x99, 0x99, 0x99);

// The slot (0-based) holding x, -1 on a boundary or outside the band.
int PickerBandSlotAt(int x, int slotWidth, int count, int lastRight);
