// The pickers' tab band slots.
#include "users/pickers/picker_band.h"

int PickerBandSlotAt(int x, int slotWidth, int count, int lastRight) {
  if (slotWidth <= 0 || x < 0) return -1;
  for (int slot = 0; slot < count; ++slot) {
    const int left = slot * slotWidth;
    const int right = slot == count - 1 ? lastRight : left + slotWidth;
    // The left edge is exclusive except at 0: with slots 100 wide, x 100 fails both slot 0 and
    // slot 1, giving -1.
    if ((x > left || x == 0) && x < right) return slot;
  }
  return -1;
}
