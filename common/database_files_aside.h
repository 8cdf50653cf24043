#pragma once
// Moving the local database aside under another name, never over a file that is
// already there: the file goes with its -wal and -shm companions, all or none, since
// a journal left behind would be applied to the new, empty file opened under the old
// name.
#include <QDateTime>

#include "platform/win_types.h"

// False, with everything where it was, when any file could not be moved (a target
// name is taken, the folder is read-only, the file does not exist).
bool MoveDatabaseFilesAside(const CString& path, const CString& aside);

// The reset's backup name beside the file: "<name>_back_<yyyyMMddhhmmss>.<ext>", the
// name cut at its first ".".
CString DatabaseBackupPath(const CString& databasePath, const QDateTime& when);
