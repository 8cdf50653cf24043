#pragma once
// The class of the signed-in user's own record in the organisation cache: field 10 of
// its "#"-separated information text. Users of the classes "FC" and "FM" see the
// buddy list in place of the organisation chart and may not open the chart or search.
#include "platform/win_types.h"

class CDBEmulator;

// False when the own record is not in the cache or has no such field.
bool IsMyUserClassFcOrFm(CDBEmulator& store);
bool IsMyUserClassFcOrFm();
