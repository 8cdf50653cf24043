#pragma once
// The user's backup and restore of the local database (chats and notes). A backup is
// one complete database file at the chosen path, taken through the live connection
// so that writes of the store's threads during the copy cannot leave it between two
// states, with its settings table emptied; a failed backup leaves no partial file. A
// restore puts a backup over the database when the client exits (after a safety copy
// of the present file beside it) and restarts the client; it takes only a backup that
// really opens, and none without the safety copy.
#include "platform/win_types.h"

class DatabaseInterface;

// The backup without questions: true when the path now holds the whole copy.
bool WriteDatabaseBackup(DatabaseInterface& database, const CString& path);
// A restore source must end in ".bak" (any case); a path without an extension after
// its first character is taken as it is.
bool IsBackupFilePath(const CString& path);
// A restore source must be a database that opens with the database key and passes
// SQLite's integrity check; anything else would replace the user's data at exit.
bool IsRestorableBackup(const CString& path);
// The restore without questions: the safety copy "<database>.backup" and the
// replacement at exit. False, with nothing arranged, when the safety copy failed.
bool ArrangeDatabaseRestore(DatabaseInterface& database, const CString& path);

// The user's commands over the process's database, with their questions and notices
// owned by the main window.
void BackupLocalDatabase(const CString& path);
void RestoreLocalDatabase(const CString& path);
