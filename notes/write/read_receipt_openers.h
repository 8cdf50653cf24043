#pragma once
// The openers of a sent note's read receipts: the read-receipt list window, or in
// the editions that keep it the older read-status dialog. An open one of the same
// note is brought forward (the list) or replaced (the dialog).
#include "common/window_openers.h"

// Beside the owner (0: the main window), with the receivers' ids.
HWND ShowMessageResultDialogFull(HWND owner, const CString& noteId, const CStringArray& names,
                                 const CStringArray& readTimes, const CStringArray& receiverIds, bool recalled);
// Centred on the owner, without ids.
HWND ShowMessageResultDialogShort(HWND owner, const CString& noteId, const CStringArray& names,
                                  const CStringArray& readTimes, bool recalled);

void FillReadReceiptOpeners(WindowOpeners& openers);
