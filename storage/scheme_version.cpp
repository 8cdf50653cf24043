#include "storage/scheme_version.h"

#include <algorithm>

#include "common/debug_log.h"
#include "common/string_table.h"
#include "storage/database_interface.h"
#include "storage/scheme_steps.h"

namespace {

const char* const kInsertZeroVersion = "INSERT INTO TBL_SCHEME (VERSION) VALUES ('0');";
const CString kPendingRebuildKey = QStringLiteral("SCHEME_REBUILD_PENDING");

bool IsNoSuchTable(const CString& error) { return error.contains(QLatin1String("no such table")); }

bool StartsWithDigit(const CString& text) { return !text.isEmpty() && text[0].isDigit() && text[0].unicode() < 128; }

// Whether the file has the table, asked of the catalogue: a statement naming a missing
// table fails by throwing inside the store's wrapper, and the first throw of a run pages
// in the program's unwinding tables (some 600 KB that stay resident), which a new
// user's first start would otherwise pay twice. A catalogue that cannot be read says
// yes, so that the statement itself runs and reports what is wrong.
bool MayHaveTable(DatabaseInterface& db, const CString& name) {
  CStringTable result;
  if (!db.QueryBound("SELECT count(*) FROM sqlite_master WHERE type='table' AND name=? COLLATE NOCASE;", {name},
                     result)) {
    return true;
  }
  return result.GetSize() > 0 && result.GetCell(0, 0).toInt() > 0;
}

bool FileHasClientTables(DatabaseInterface& db) {
  CStringTable result;
  if (!db.Query("SELECT count(*) FROM sqlite_master WHERE type='table' AND name <> 'TBL_SCHEME';", result)) return true;
  return result.GetSize() > 0 && result.GetCell(0, 0).toInt() > 0;
}

}  // namespace

int ParseSchemeVersion(const CString& text) {
  int value = 0;
  for (const QChar c : text) {
    if (c.unicode() < '0' || c.unicode() > '9') break;
    value = value * 10 + (c.unicode() - '0');
    if (value > 100000000) break;  // far beyond any step; keeps the number in range
  }
  return value;
}

SchemeVersionRead ReadSchemeVersion(DatabaseInterface& db) {
  SchemeVersionRead read;
  CStringTable result;
  CString error;
  const bool present = MayHaveTable(db, QStringLiteral("TBL_SCHEME"));
  if (present && db.Query("SELECT VERSION FROM TBL_SCHEME;", result, &error)) {
    if (result.GetSize() > 0 && result.GetRowSize(0) > 0) {
      read.state = SchemeVersionRead::State::Stored;
      read.text = result.GetCell(0, 0);
      return read;
    }
    read.state = db.ExecuteSql(kInsertZeroVersion) ? SchemeVersionRead::State::Missing : SchemeVersionRead::State::Failed;
    read.text = QStringLiteral("0");
    if (read.state == SchemeVersionRead::State::Failed) read.error = QStringLiteral("cannot store the schema version");
    return read;
  }
  if (present && !IsNoSuchTable(error)) {
    read.error = error;
    return read;
  }
  if (!db.ExecuteSql(SchemeTableCreateStatement()) || !db.ExecuteSql(kInsertZeroVersion)) {
    read.error = QStringLiteral("cannot create the schema version table");
    return read;
  }
  read.state = SchemeVersionRead::State::Created;
  read.text = QStringLiteral("0");
  return read;
}

CString GetSchemeVersion() {
  const SchemeVersionRead read = ReadSchemeVersion(DatabaseInterface::GetInstance());
  return read.state == SchemeVersionRead::State::Failed ? CString() : read.text;
}

// Rebuilds that were rolled back: the version still moves on (holding it back would
// run the destructive steps again at every start), so each is remembered in tblConfig
// and run again, alone, at the next start until it succeeds.
std::vector<int> PendingRebuilds(DatabaseInterface& db) {
  CStringTable result;
  std::vector<int> versions;
  if (!MayHaveTable(db, QStringLiteral("tblConfig"))) return versions;
  if (!db.QueryBound("SELECT sVALUE FROM tblConfig WHERE sKEY=?;", {kPendingRebuildKey}, result)) return versions;
  for (int row = 0; row < result.GetSize(); ++row) {
    for (const CString& piece : result.GetCell(row, 0).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
      versions.push_back(ParseSchemeVersion(piece));
    }
  }
  return versions;
}

void RememberPendingRebuilds(DatabaseInterface& db, const std::vector<int>& versions) {
  db.Execute("DELETE FROM tblConfig WHERE sKEY=?;", {kPendingRebuildKey});
  if (versions.empty()) return;
  QStringList list;
  for (const int version : versions) list << QString::number(version);
  db.Execute("INSERT INTO tblConfig (sKEY, sVALUE) VALUES (?, ?);", {kPendingRebuildKey, list.join(QLatin1Char(','))});
}

int StoredSchemeVersion(const CString& text) {
  const int version = ParseSchemeVersion(text);
  return version == kRetiredSchemeVersion ? kCurrentSchemeVersion : version;
}

bool ApplySchemeSteps(DatabaseInterface& db, const CString& storedVersion, bool skipDestructive) {
  const int stored = StoredSchemeVersion(storedVersion);
  const std::vector<int> retry = PendingRebuilds(db);
  int highest = stored;
  const auto exec = [&db](const CString& sql) { return db.ExecuteSql(sql); };
  std::vector<int> failed;
  for (const SCHEME& step : GetSchemeList()) {
    const bool due = stored < step.version && !(skipDestructive && step.destructive);
    const bool retried = step.rebuild && std::find(retry.begin(), retry.end(), step.version) != retry.end();
    if ((due || retried) && !RunSchemeStep(step, exec)) {
      failed.push_back(step.version);
      DebugLog("DB scheme step %d rolled back; it runs again at the next start\n", step.version);
    }
    highest = std::max(highest, step.version);
  }
  if (!failed.empty() || !retry.empty()) RememberPendingRebuilds(db, failed);
  // A row already at the version is left alone: rewriting the same value would be a
  // write transaction, and a synced commit, at every start.
  return db.ExecuteSql(QStringLiteral("UPDATE TBL_SCHEME SET VERSION=%1 WHERE VERSION IS NOT %1").arg(highest)) &&
         failed.empty();
}

void ApplySchemeSteps(const CString& storedVersion) {
  ApplySchemeSteps(DatabaseInterface::GetInstance(), storedVersion);
}

bool UpgradeSchema(DatabaseInterface& db, CString* error) {
  const SchemeVersionRead read = ReadSchemeVersion(db);
  if (read.state == SchemeVersionRead::State::Failed) {
    const CString message = QStringLiteral("데이터베이스 스키마 버전을 읽을 수 없습니다. (%1)").arg(read.error);
    DebugLog("DB scheme : %s\n", message);
    if (error) *error = message;
    return false;
  }
  // A version that says nothing reliable (no row, not a number, 0) on a file that has
  // tables must not drop or empty them again.
  const bool versionUnknown = read.state != SchemeVersionRead::State::Stored || !StartsWithDigit(read.text) ||
                              ParseSchemeVersion(read.text) == 0;
  const bool skipDestructive = versionUnknown && FileHasClientTables(db);
  ApplySchemeSteps(db, read.text, skipDestructive);
  CreateOpenTimeIndexes([&db](const CString& sql) { return db.ExecuteSql(sql); });
  return true;
}
