#include "storage/sqlite_wrapper.h"

#include <utility>

#include "storage/database_key.h"
#include "storage/owner_only_file.h"

namespace {

const char* const kPrimaryCodeNames[] = {
    "SQLITE_OK",       "SQLITE_ERROR",    "SQLITE_INTERNAL", "SQLITE_PERM",     "SQLITE_ABORT",
    "SQLITE_BUSY",     "SQLITE_LOCKED",   "SQLITE_NOMEM",    "SQLITE_READONLY", "SQLITE_INTERRUPT",
    "SQLITE_IOERR",    "SQLITE_CORRUPT",  "SQLITE_NOTFOUND", "SQLITE_FULL",     "SQLITE_CANTOPEN",
    "SQLITE_PROTOCOL", "SQLITE_EMPTY",    "SQLITE_SCHEMA",   "SQLITE_TOOBIG",   "SQLITE_CONSTRAINT",
    "SQLITE_MISMATCH", "SQLITE_MISUSE",   "SQLITE_NOLFS",    "SQLITE_AUTH",     "SQLITE_FORMAT",
    "SQLITE_RANGE"};

const char* const kNotOpen = "Database not open";
const char* const kNoStatement = "Null Virtual Machine pointer";
const char* const kBadIndex = "Invalid field index requested";

}  // namespace

// ---- CppSQLite3Exception ----

CppSQLite3Exception::CppSQLite3Exception(int code, const char* detail)
    : code_(code), detail_(detail ? detail : "") {
  message_ = std::string(CodeName(code)) + "[" + std::to_string(code) + "]: " + detail_;
}

const char* CppSQLite3Exception::CodeName(int code) {
  constexpr int count = static_cast<int>(sizeof(kPrimaryCodeNames) / sizeof(kPrimaryCodeNames[0]));
  if (code >= 0 && code < count) return kPrimaryCodeNames[code];
  switch (code) {
    case SQLITE_ROW: return "SQLITE_ROW";
    case SQLITE_DONE: return "SQLITE_DONE";
    case kWrapperError: return "CPPSQLITE_ERROR";
    default: return "UNKNOWN_ERROR";
  }
}

// ---- CppSQLite3Query ----

CppSQLite3Query::CppSQLite3Query(sqlite3* db, sqlite3_stmt* statement, bool atEnd)
    : db_(db), statement_(statement), atEnd_(atEnd),
      columnCount_(sqlite3_column_count(statement)), ownsStatement_(true) {}

CppSQLite3Query::CppSQLite3Query(CppSQLite3Query&& other) noexcept { *this = std::move(other); }

CppSQLite3Query& CppSQLite3Query::operator=(CppSQLite3Query&& other) noexcept {
  if (this != &other) {
    try {
      ReleaseStatement();
    } catch (const CppSQLite3Exception&) {
    }
    db_ = std::exchange(other.db_, nullptr);
    statement_ = std::exchange(other.statement_, nullptr);
    atEnd_ = std::exchange(other.atEnd_, true);
    columnCount_ = std::exchange(other.columnCount_, 0);
    ownsStatement_ = std::exchange(other.ownsStatement_, false);
  }
  return *this;
}

CppSQLite3Query::~CppSQLite3Query() {
  try {
    ReleaseStatement();
  } catch (const CppSQLite3Exception&) {
    // A failing finalise has nothing left to clean up; destruction must not raise.
  }
}

void CppSQLite3Query::CheckStatement() const {
  if (!statement_) throw CppSQLite3Exception(CppSQLite3Exception::kWrapperError, kNoStatement);
}

bool CppSQLite3Query::AtEnd() const {
  CheckStatement();
  return atEnd_;
}

int CppSQLite3Query::Advance() {
  CheckStatement();
  const int rc = sqlite3_step(statement_);
  if (rc == SQLITE_DONE) {
    atEnd_ = true;
    return rc;
  }
  if (rc == SQLITE_ROW) return rc;
  const int finalizeRc = sqlite3_finalize(statement_);
  statement_ = nullptr;
  throw CppSQLite3Exception(finalizeRc, sqlite3_errmsg(db_));
}

const char* CppSQLite3Query::ColumnText(int index) const {
  CheckStatement();
  if (index < 0 || index > columnCount_ - 1)
    throw CppSQLite3Exception(CppSQLite3Exception::kWrapperError, kBadIndex);
  return reinterpret_cast<const char*>(sqlite3_column_text(statement_, index));
}

int CppSQLite3Query::ColumnCount() const {
  CheckStatement();
  return columnCount_;
}

void CppSQLite3Query::ReleaseStatement() {
  if (!ownsStatement_ || !statement_) return;
  const int rc = sqlite3_finalize(statement_);
  statement_ = nullptr;
  if (rc != SQLITE_OK) throw CppSQLite3Exception(rc, sqlite3_errmsg(db_));
}

// ---- CppSQLite3DB ----

CppSQLite3DB::~CppSQLite3DB() { Close(); }

void CppSQLite3DB::Open(const char* utf8Path) { Open(utf8Path, qv::DatabaseKey()); }

void CppSQLite3DB::Open(const char* utf8Path, const std::string& key) {
  if (utf8Path != nullptr) PrepareOwnerOnlyDatabaseFile(utf8Path);
  int rc = sqlite3_open(utf8Path, &db_);
  if (rc != SQLITE_OK) ThrowLastError(rc);
  // The key goes to the library as bytes rather than pasted into a PRAGMA text, so a
  // configured key with a quote in it cannot change the statement. For a passphrase
  // this is what "PRAGMA key = '...'" does, so files stay compatible.
  rc = sqlite3_key(db_, key.data(), static_cast<int>(key.size()));
  if (rc != SQLITE_OK) ThrowLastError(rc);
  rc = sqlite3_busy_timeout(db_, busyTimeoutMs_);
  if (rc != SQLITE_OK) ThrowLastError(rc);
}

void CppSQLite3DB::CheckOpen() const {
  if (!db_) throw CppSQLite3Exception(CppSQLite3Exception::kWrapperError, kNotOpen);
}

void CppSQLite3DB::ThrowLastError(int code) const {
  throw CppSQLite3Exception(code, db_ ? sqlite3_errmsg(db_) : "");
}

int CppSQLite3DB::ExecuteStatement(const char* sql) {
  CheckOpen();
  char* error = nullptr;
  const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &error);
  if (rc != SQLITE_OK) {
    CppSQLite3Exception e(rc, error);
    sqlite3_free(error);
    throw e;
  }
  return sqlite3_changes(db_);
}

sqlite3_stmt* CppSQLite3DB::Prepare(const char* sql) {
  CheckOpen();
  sqlite3_stmt* statement = nullptr;
  const int rc = sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr);
  if (rc != SQLITE_OK) throw CppSQLite3Exception(rc, nullptr);
  return statement;
}

sqlite3_stmt* CppSQLite3DB::PrepareChecked(const char* sql) {
  CheckOpen();
  return Prepare(sql);
}

CppSQLite3Query CppSQLite3DB::RunQuery(const char* sql) {
  sqlite3_stmt* statement = Prepare(sql);
  if (!statement) {
    // Only blanks or a comment: there is no statement to step.
    throw CppSQLite3Exception(SQLITE_MISUSE, "empty statement");
  }
  const int rc = sqlite3_step(statement);
  if (rc == SQLITE_DONE) return CppSQLite3Query(db_, statement, true);
  if (rc == SQLITE_ROW) return CppSQLite3Query(db_, statement, false);
  const int finalizeRc = sqlite3_finalize(statement);
  throw CppSQLite3Exception(finalizeRc, sqlite3_errmsg(db_));
}

void CppSQLite3DB::Close() {
  if (!db_) return;
  // A statement someone still holds keeps the file open until it is finalised,
  // instead of leaving the connection half closed.
  sqlite3_close_v2(db_);
  db_ = nullptr;
}
