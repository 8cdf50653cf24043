/*
 * Edits and tests a note's comma-joined folder list by whole items: taking 3 out of "3,13,7"
 * leaves "13,7".
 */
#include "storage/note_folder_list.h"

CString RemoveFolderFromList(const CString& list, const CString& folderId) {
  QStringList items = list.split(QLatin1Char(','));
  const qsizetype at = items.indexOf(folderId);
  if (at < 0) return list;
  items.removeAt(at);
  return items.join(QLatin1Char(','));
}

bool HoldsSeveralFolders(const CString& list) { return list.contains(QLatin1Char(',')); }
