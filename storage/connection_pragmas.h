#pragma once
// The settings every connection to a local database file runs with: full syncs, the
// write-ahead journal, a larger page cache and temporary tables in memory.
#include "storage/sqlite_wrapper.h"

// Applies each setting on its own; a connection that cannot take one still works
// with SQLite's default for it.
void ApplyConnectionPragmas(CppSQLite3DB& db);
