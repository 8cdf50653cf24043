#pragma once
// Site-edition options that the store's deletes follow, set once at start-up by the
// per-site customisation and read from any thread.
#include "platform/win_types.h"

// The search of the "Message" box looks in the fields the caller's bits name instead
// of the four fixed columns (off by default).
void SetNoteSearchFieldSwitch(bool on);
bool IsNoteSearchFieldSwitch();
// The length of the reserved-date key notes carry: 12 (year to minute) by default,
// 18 in the edition that sets the long key.
void SetReservedDateKeyLength(int length);
int GetReservedDateKeyLength();
// Leave notices of group rooms already marked deleted are skipped (on by default).
void SetSkipDeletedRoomOut(bool on);
bool IsSkipDeletedRoomOut();
