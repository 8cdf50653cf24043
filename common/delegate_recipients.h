#pragma once
// Before a note goes out, absent recipients who named a delegate get the delegate
// added as a recipient, and the sender is told who receives it in their place.
#include "platform/win_types.h"

// To the main window, sent: wParam a CStringArray* of user ids (the sender's), lParam
// a wait count n; the main window asks the server for their information and waits
// (n + 1) x 10 ms before it returns, so that the answer can reach the cache.
constexpr UINT UM_REQUEST_USER_INFO = WM_USER + 328;

// Copies the recipients to the outputs and appends each absent recipient's delegate
// once (not the user, not one missing from the cache even after asking the server).
// When delegates were found a message box owned by owner (or the main window) names
// them. Returns the number of output ids. User-interface thread.
int AddDelegateRecipients(HWND owner, const CStringArray& ids, const CStringArray& names, CStringArray& outIds,
                          CStringArray& outNames);
