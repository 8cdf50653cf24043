#pragma once
// The settings' restore command puts a copy over the database at exit. The copy goes
// to a temporary file beside the database first and then takes the database's name in
// one rename, so a missing or unreadable source, or a full disk, leaves the database as
// it was (and says so in the debug log).
#include "platform/win_types.h"

// True when target now holds source's bytes. The target's journal files, which belong
// to the replaced file, are removed with it.
bool ReplaceDatabaseFile(const CString& sourcePath, const CString& targetPath);
