#pragma once
// The note tab's messages that windows below notes/ send it: the trees' and the search
// results' "notes of a user" commands reach the tab of either generation through
// GetNoteTabWindow() and tell it by these numbers, which both generations' maps take.
#include "platform/win_types.h"

// Sent or posted: lParam a list code below. wParam 0 or a const CString* lent for a
// send, the list's caption: the second generation takes this number as its tab strip's
// choice (UM_TAB_SELECTED) and reads the caption before the code; the first reads the
// code alone. The main view sends it to the alarm page too, which takes it as being
// brought to the front.
inline constexpr UINT UM_NOTE_TAB_SELECT_LIST = WM_USER + 257;
// wParam an owned UserIdsAndNames (qv::PostOwned or qv::SendOwned): the received notes
// of that sender, its names put into the search. The first generation searches by
// sender; the second searches its received list for the names.
inline constexpr UINT UM_NOTE_TAB_SEARCH_SENDER = WM_USER + 549;
// The second generation runs its search box's search again (the first has no handler).
inline constexpr UINT UM_NOTE_TAB_REPEAT_SEARCH = WM_USER + 660;

// The list codes of UM_NOTE_TAB_SELECT_LIST (also the tab's current list, FIRST_TAB).
inline constexpr int NOTE_TAB_ALARMS = 1;
inline constexpr int NOTE_TAB_RECEIVED = 4;
inline constexpr int NOTE_TAB_SENT = 8;
