/*
 * Reads the configured number of days and, when it is at least 1, clears old files from three
 * download folders. The note folder takes a separate path that first collects the ids of
 * bookmarked notes from the store.
 */
#include "storage/download_purge.h"

#include <set>

#include "common/file_cleanup.h"
#include "common/retention_limits.h"
#include "common/settings_reader.h"
#include "common/user_folders.h"
#include "storage/database_interface.h"
#include "storage/db_emulator.h"
#include "storage/owner_condition.h"

namespace {

std::set<CString> BookmarkedNoteIds(CDBEmulator& store) {
  const OwnerCondition owner = MakeOwnerCondition();
  CStringTable rows;
  std::set<CString> ids;
  if (!store.Database().QueryBound("SELECT sMsgId FROM tblMessage WHERE sBookMark='Y' AND " + owner.sql,
                                   owner.values, rows))
    return ids;
  for (int r = 0; r < rows.GetSize(); ++r) ids.insert(rows.GetCell(r, 0));
  return ids;
}

}  // namespace

int DeleteOldNoteFiles(CDBEmulator& store, const CString& folder, int days) {
  const std::set<CString> bookmarked = BookmarkedNoteIds(store);
  // The callback answers true for a name to be spared, which is a name equal to a bookmarked
  // note's id.
  return DeleteOldFiles(folder, days, [&bookmarked](const CString& name) { return bookmarked.count(name) != 0; });
}

void PurgeOldDownloadedFiles(CDBEmulator& store) {
  // The installed client's value is the fallback for the setting, and "0" is the fallback for that
  // value.
  const CString interval =
      ReadSetting(QStringLiteral("BASE"), QStringLiteral("FILE_AUTO_DELETE_INTERVAL"), CString(),
                  ReadInstalledClientIni(QStringLiteral("CLIENT"), QStringLiteral("FILE_AUTO_DELETE_INTERVAL"),
                                         QStringLiteral("0")));
  int days = 0;
  // "30" goes on with 30 days; "0" or text that does not parse returns before any folder is
  // touched.
  if (!ParseDayCount(interval, days) || days < 1) return;
  DeleteOldFiles(GetTalkDownloadFolder(), days);
  DeleteOldNoteFiles(store, GetMessageDownloadFolder(), days);
  DeleteOldFiles(GetTeamTalkDownloadFolder(), days);
}
