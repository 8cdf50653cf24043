/*
 * Deletes the files, hidden ones included, directly in the user's PhotoTemp folder; subfolders
 * stay.
 */
#include "app/temp_files.h"

#include <QDir>

#include "common/user_folders.h"

void ClearPhotoTempFolder() {
  QDir folder(GetUserDataFolder() + "PhotoTemp");
  if (!folder.exists()) return;
  for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden)) folder.remove(name);
}
