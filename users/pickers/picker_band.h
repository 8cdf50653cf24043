#pragma once
// The tab band of the user pickers: equal slots side by side from the band's left
// edge, each slotWidth wide, the last one ending at lastRight. A press or release
// counts for a slot only inside it: the band's left edge belongs to the first slot,
// a boundary between two slots to neither.

// The slot (0-based) holding x, -1 on a boundary or outside the band.
int PickerBandSlotAt(int x, int slotWidth, int count, int lastRight);
