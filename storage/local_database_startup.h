#pragma once
// Bringing up the client's local database at start-up: the connection (which moves an
// outdated file aside, applies the key and offers the repair), the schema steps, and
// the settings table lent to the settings readers.
#include "platform/win_types.h"

// False with the reason when the database cannot be used; the client then runs
// without its local history rather than on a file it might damage further.
bool OpenLocalDatabase(CString* error = nullptr);
