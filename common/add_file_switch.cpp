/*
 * Asks the server's table first and Client.ini when that is empty; a lower-case "n" still counts
 * as on.
 */
#include "common/add_file_switch.h"

#include "common/settings_reader.h"

bool IsAddFileSwitchOn() {
  CString useAddFile = ReadConfigTable(QStringLiteral("USE_ADD_FILE"));
  if (useAddFile.isEmpty())
    useAddFile = ReadIniCached(QStringLiteral("CLIENT"), QStringLiteral("USE_ADD_FILE"), CString(), QStringLiteral("Y"));
  return useAddFile != QLatin1String("N");
}
