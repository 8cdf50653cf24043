#pragma once
// What the search result lists' row menus share about their call items: finding and
// greying a command, and greying the calls and transfers by both users' phone states.
#include "platform/menu.h"
#include "storage/org_records.h"

// The position of the command in the menu (its top level), or -1.
int PositionOfMenuCommand(CMenu* menu, UINT id);
void GreyMenuCommand(CMenu* menu, UINT id);
// A call needs both phones free (or the server's USE_CALL_PHONE_WITHOUT_CONDITIONS
// "Y", which keeps the office call whatever the states); while the own phone is busy
// ("3") the call can still be passed on. `ownStatusTwoBusy`: the own status "2" counts
// as busy too (the user search dialog's list).
void GreyCallItemsByPhoneStates(CMenu* menu, const User& own, const User& target, const CString& office,
                                bool ownStatusTwoBusy);
