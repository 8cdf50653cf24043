#pragma once
// A cloud shortcut dragged out of the list has landed in a local folder: its items are
// downloaded there and the shortcut goes. Only type "cloud"; an item whose drag-out
// download already runs is not fetched twice (its new shortcut is deleted). A file
// never replaces one of the user's: it takes the first free "name(n).ext". Names from
// the shortcut become local names only when plain; other items are skipped.
#include "platform/win_types.h"

void DownloadLandedCloudShortcut(const CString& shortcutPath);
