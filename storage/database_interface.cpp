#include "storage/database_interface.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstring>

#include "common/debug_log.h"
#include "common/settings_reader.h"
#include "common/site_code.h"
#include "common/user_folders.h"
#include "common/time_key.h"
#include "common/wait_event.h"
#include "platform/path_util.h"
#include "platform/text_codec.h"
#include "storage/connection_pragmas.h"
#include "storage/database_key.h"
#include "storage/database_recovery.h"
#include "storage/database_restore.h"
#include "storage/database_version_run.h"
#include "storage/update_thread_mirror.h"

namespace {

constexpr int kUpdateWaitMs = 1000;

std::mutex g_mirrorLock;
UpdateMirror g_mirror;

// An installed mirror replaces the switches' own rule (tests watch the items with it).
void MirrorUpdate(DatabaseInterface& db, const DATABASE_UPDATE_ITEM& item) {
  UpdateMirror mirror;
  {
    std::lock_guard<std::mutex> guard(g_mirrorLock);
    mirror = g_mirror;
  }
  if (mirror) {
    mirror(item);
  } else {
    MirrorQueuedUpdate(db, item);
  }
}

QByteArray Utf8(const CString& text) { return qv::ToUtf8(text); }

CString FromWrapper(const CppSQLite3Exception& e) { return QString::fromUtf8(e.ErrorMessage().c_str()); }

// The wrapper leaves the detail of a failed prepare empty; the connection still knows
// why ("no such table: ..."), which callers need to tell failures apart.
CString Describe(const CppSQLite3Exception& e, const CppSQLite3DB& db) {
  CString text = FromWrapper(e);
  if (e.Detail().empty() && db.IsOpen()) text += QString::fromUtf8(sqlite3_errmsg(db.Handle()));
  return text;
}

// The folder of the database: the SITE11 edition keeps it under "Quorvex7" whatever
// the product folder setting says.
CString DatabaseFolderName() { return IsSite11Edition() ? QStringLiteral("Quorvex7") : GetProductFolderName(); }

CString EnsureFolder(const CString& folderName) {
  return MakeUserDataFolder(qv::JoinPath(GetLocalAppDataPath(), folderName)) + QLatin1Char('/');
}

}  // namespace

void SetUpdateMirror(UpdateMirror mirror) {
  std::lock_guard<std::mutex> guard(g_mirrorLock);
  g_mirror = std::move(mirror);
}

// ---- paths ----

CString DatabaseInterface::DatabaseFileName() {
  return ReadSetting("SETTING", "DB_FILENAME", "Client.ini", "QuorvexChat.db");
}

CString DatabaseInterface::GetDataFilePath(const CString& fileName) {
  return EnsureFolder(DatabaseFolderName()) + qv::NativePath(fileName);
}

namespace {

CString ClientDatabasePath() {
  // The deployment's key must be known before the file is first read.
  qv::LoadDatabaseKeySetting();
  return DatabaseInterface::GetDataFilePath(DatabaseInterface::DatabaseFileName());
}

}  // namespace

DatabaseInterface& DatabaseInterface::GetInstance() {
  static DatabaseInterface instance(ClientDatabasePath(), OpenOptions{true, true});
  return instance;
}

// ---- construction ----

DatabaseInterface::DatabaseInterface(const CString& databasePath) : DatabaseInterface(databasePath, OpenOptions{}) {}

DatabaseInterface::DatabaseInterface(const CString& databasePath, const OpenOptions& options)
    : path_(qv::NativePath(databasePath)), options_(options) {
  if (options_.moveOnVersionChange) MoveDatabaseOnVersionChange(path_);
  OpenFile();
  if (db_.IsOpen()) {
    CheckIntegrityAndOfferRepair();
    ApplyConnectionPragmas();
  }
  if (options_.startUpdateThread) StartUpdateThread();
}

DatabaseInterface::~DatabaseInterface() {
  StopUpdateThread();
  Close();
  if (restoreOnExit_ && !restoreSource_.isEmpty()) ReplaceDatabaseFile(restoreSource_, path_);
}

void DatabaseInterface::OpenFile() {
  std::lock_guard<std::recursive_mutex> guard(lock_);
  openError_.clear();
  try {
    db_.Open(Utf8(path_).constData());
  } catch (const CppSQLite3Exception& e) {
    openError_ = QStringLiteral("데이터베이스 파일을 열 수 없습니다. (%1)").arg(FromWrapper(e));
    db_.Close();
    usable_ = false;
    DebugLog("DB Open Fail : %s(%s)\n", path_, openError_);
    return;
  }
  CString error;
  usable_ = ProbeReadable(error);
  if (!usable_) {
    openError_ = QStringLiteral("데이터베이스 파일을 읽을 수 없습니다. 암호 키가 다르거나 파일이 손상되었습니다. (%1)")
                     .arg(error);
    DebugLog("DB Open Fail : %s(%s)\n", path_, openError_);
  }
}

// Opening is lazy in SQLite: a wrong key or a damaged first page shows only at the
// first read, so the file is read once here.
bool DatabaseInterface::ProbeReadable(CString& error) {
  try {
    CppSQLite3Query probe = db_.RunQuery("SELECT count(*) FROM sqlite_master;");
    probe.ReleaseStatement();
    return true;
  } catch (const CppSQLite3Exception& e) {
    error = Describe(e, db_);
    return false;
  }
}

void DatabaseInterface::CheckIntegrityAndOfferRepair() {
  if (!usable_) {
    // The file cannot be read at all: the user still gets the repair offer, which
    // tells them when nothing could be saved.
    DatabaseRepair(*this).OfferRepair();
    return;
  }
  // A damaged page can make the check itself fail after it has listed problems, or
  // before it lists any; either way the file needs the repair offer.
  CStringTable result;
  const bool checked = Query("PRAGMA integrity_check;", result);
  if (checked && result.GetSize() > 0 && result.GetRowSize(0) > 0 && result.GetCell(0, 0) == QLatin1String("ok"))
    return;
  if (checked && result.GetSize() == 0) return;
  DatabaseRepair(*this).OfferRepair();
}

void DatabaseInterface::ApplyConnectionPragmas() {
  std::lock_guard<std::recursive_mutex> guard(lock_);
  ::ApplyConnectionPragmas(db_);
}

void DatabaseInterface::ReopenAfterRepair() {
  OpenFile();
  if (db_.IsOpen()) ApplyConnectionPragmas();
}

CString DatabaseInterface::OpenError() const {
  std::lock_guard<std::recursive_mutex> guard(lock_);
  return openError_;
}

// ---- statements ----

// Statements whose text carries values (a LIMIT, a column name) pass through the
// cache without pushing out the ones every screen repeats.
StatementCache::Lease DatabaseInterface::CachedStatement(const CString& sql) { return statements_.Acquire(db_, sql); }

namespace {

// Binds each value as UTF-16 straight from the caller's strings, which outlive the
// statement's use (it is reset before the call returns), so nothing is converted or
// copied on our side. A value ends at its first NUL, as a C string would.
bool BindTexts(sqlite3_stmt* statement, const CStringArray& values) {
  for (int i = 0; i < values.size(); ++i) {
    const CString& value = values[i];
    const qsizetype nul = value.indexOf(QChar(0));
    const qsizetype length = nul < 0 ? value.size() : nul;
    const int rc = length == 0 ? sqlite3_bind_text(statement, i + 1, "", 0, SQLITE_STATIC)
                               : sqlite3_bind_text16(statement, i + 1, value.utf16(),
                                                     static_cast<int>(length * 2), SQLITE_STATIC);
    if (rc != SQLITE_OK) return false;
  }
  return true;
}

}  // namespace

bool DatabaseInterface::Execute(const CString& sql, const CStringArray& values) {
  return ExecuteCountingChanges(sql, values) >= 0;
}

int DatabaseInterface::ExecuteCountingChanges(const CString& sql, const CStringArray& values) {
  WriteDebugLog(sql);
  std::lock_guard<std::recursive_mutex> guard(lock_);
  try {
    // The lease leaves the statement clean for its next use whatever happens.
    const StatementCache::Lease statement = CachedStatement(sql);
    const bool bound = BindTexts(statement.get(), values);
    const int rc = bound ? sqlite3_step(statement.get()) : SQLITE_RANGE;
    return rc == SQLITE_DONE ? sqlite3_changes(db_.Handle()) : -1;
  } catch (const CppSQLite3Exception& e) {
    DebugLog("DB Fail : %s(%s)\n", sql, Describe(e, db_));
    return -1;
  }
}

long long DatabaseInterface::ChangeCount() const {
  std::lock_guard<std::recursive_mutex> guard(lock_);
  sqlite3* handle = db_.Handle();
  return handle != nullptr ? sqlite3_total_changes(handle) : -1;
}

bool DatabaseInterface::ExecuteSql(const CString& sql) {
  bool ran = true;
  {
    std::lock_guard<std::recursive_mutex> guard(lock_);
    try {
      db_.ExecuteStatement(Utf8(sql).constData());
    } catch (const CppSQLite3Exception&) {
      ran = false;
    }
  }
  RunFinishedTransactionTasks();  // the statement may have ended a transaction
  return ran;
}

bool DatabaseInterface::Query(const CString& sql, CStringTable& table, CString* error) {
  std::lock_guard<std::recursive_mutex> guard(lock_);
  return RunQueryLocked(sql, nullptr, table, error);
}

bool DatabaseInterface::QueryBound(const CString& sql, const CStringArray& values, CStringTable& table,
                                   CString* error) {
  std::lock_guard<std::recursive_mutex> guard(lock_);
  return RunQueryLocked(sql, &values, table, error);
}

namespace {

CStringArray RowTexts(sqlite3_stmt* statement) {
  CStringArray row;
  const int columns = sqlite3_column_count(statement);
  row.reserve(columns);  // a page's rows grew their cell lists a cell at a time
  for (int c = 0; c < columns; ++c) {
    const char* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, c));
    row.append(text ? QString::fromUtf8(text) : CString());
  }
  return row;
}

}  // namespace

bool DatabaseInterface::RunQueryLocked(const CString& sql, const CStringArray* values, CStringTable& table,
                                       CString* error) {
  if (!values) {
    try {
      CppSQLite3Query query = db_.RunQuery(Utf8(sql).constData());
      table.RemoveAllRows();
      while (!query.AtEnd()) {
        CStringArray row;
        for (int c = 0; c < query.ColumnCount(); ++c) {
          const char* text = query.ColumnText(c);
          row.append(text ? QString::fromUtf8(text) : CString());
        }
        table.AddRow(row);
        query.Advance();
      }
      query.ReleaseStatement();
      return true;
    } catch (const CppSQLite3Exception& e) {
      if (error) *error = Describe(e, db_);
      return false;
    }
  }
  StatementCache::Lease lease;
  try {
    // Queries with bound values repeat (a read mark per stored line): they share the
    // prepared-statement cache with Execute.
    lease = CachedStatement(sql);
  } catch (const CppSQLite3Exception& e) {
    if (error) *error = e.Detail() == "empty statement" ? QStringLiteral("empty statement") : Describe(e, db_);
    return false;
  }
  sqlite3_stmt* statement = lease.get();
  if (!BindTexts(statement, *values)) {
    if (error) *error = QString::fromUtf8(sqlite3_errmsg(db_.Handle()));
    return false;
  }
  table.RemoveAllRows();
  int rc;
  while ((rc = sqlite3_step(statement)) == SQLITE_ROW) table.AddRow(RowTexts(statement));
  const bool ok = rc == SQLITE_DONE;
  if (!ok && error) *error = QString::fromUtf8(sqlite3_errmsg(db_.Handle()));
  return ok;
}

bool DatabaseInterface::HasColumn(const CString& table, const CString& column) {
  if (table.isEmpty() || column.isEmpty()) return false;
  std::lock_guard<std::recursive_mutex> guard(lock_);
  CString quoted = table;
  quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
  StatementCache::Lease lease;
  try {
    lease = CachedStatement("SELECT * FROM \"" + quoted + "\" LIMIT 0");
  } catch (const CppSQLite3Exception&) {
    return false;  // no such table
  }
  sqlite3_stmt* statement = lease.get();
  // The step reads no row; it brings a statement prepared before a change of the
  // table up to the table as it is now, so the names below are current.
  if (sqlite3_step(statement) != SQLITE_DONE) return false;
  const QByteArray name = column.toUtf8();
  for (int c = 0; c < sqlite3_column_count(statement); ++c)
    if (name == sqlite3_column_name(statement, c)) return true;
  return false;
}

std::string_view StreamedRow::Text(int column) const {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
  if (text == nullptr) return {};
  const auto size = static_cast<std::size_t>(sqlite3_column_bytes(statement_, column));
  const void* nul = std::memchr(text, '\0', size);
  return {text, nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - text) : size};
}

bool DatabaseInterface::QueryEachRow(const CString& sql, const CStringArray& values, const RowVisitor& visit,
                                     CString* error) {
  std::lock_guard<std::recursive_mutex> guard(lock_);
  StatementCache::Lease lease;
  try {
    lease = CachedStatement(sql);
  } catch (const CppSQLite3Exception& e) {
    if (error) *error = Describe(e, db_);
    return false;
  }
  sqlite3_stmt* statement = lease.get();
  bool ok = BindTexts(statement, values);
  if (ok) {
    const StreamedRow row(statement);
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW && visit(row)) {
    }
    ok = rc == SQLITE_ROW || rc == SQLITE_DONE;  // a row still there: the visitor stopped
  }
  if (!ok && error) *error = QString::fromUtf8(sqlite3_errmsg(db_.Handle()));
  return ok;
}

bool DatabaseInterface::BeginTransaction() { return ExecuteRecordingError("BEGIN IMMEDIATE TRANSACTION;"); }

bool DatabaseInterface::EndTransaction() {
  const bool ended = ExecuteRecordingError("END TRANSACTION;");
  RunFinishedTransactionTasks();
  return ended;
}

bool DatabaseInterface::RunAtomically(const std::function<bool()>& steps) {
  bool kept = false;
  {
    std::lock_guard<std::recursive_mutex> guard(lock_);
    if (!ExecuteRecordingError("SAVEPOINT atomic_steps;")) return false;
    if (steps()) {
      kept = ExecuteRecordingError("RELEASE atomic_steps;");
    } else {
      ExecuteRecordingError("ROLLBACK TO atomic_steps;");
      ExecuteRecordingError("RELEASE atomic_steps;");
    }
  }
  RunFinishedTransactionTasks();  // a savepoint outside a transaction is one
  return kept;
}

void DatabaseInterface::RunAfterTransaction(std::function<void()> task) {
  {
    std::lock_guard<std::recursive_mutex> guard(lock_);
    if (db_.IsOpen() && sqlite3_get_autocommit(db_.Handle()) == 0) {
      afterTransaction_.push_back(std::move(task));
      return;
    }
  }
  task();
}

void DatabaseInterface::RunFinishedTransactionTasks() {
  std::vector<std::function<void()>> tasks;
  {
    std::lock_guard<std::recursive_mutex> guard(lock_);
    if (afterTransaction_.empty()) return;
    if (db_.IsOpen() && sqlite3_get_autocommit(db_.Handle()) == 0) return;
    tasks.swap(afterTransaction_);
  }
  for (const std::function<void()>& task : tasks) task();
}

bool DatabaseInterface::ExecuteRecordingError(const char* sql) {
  std::lock_guard<std::recursive_mutex> guard(lock_);
  try {
    db_.ExecuteStatement(sql);
    return true;
  } catch (const CppSQLite3Exception& e) {
    lastError_ = FromWrapper(e);
    return false;
  }
}

CString DatabaseInterface::LastErrorText() const {
  std::lock_guard<std::recursive_mutex> guard(lock_);
  return lastError_;
}

void DatabaseInterface::FinalizeCachedStatements() { statements_.Clear(); }

void DatabaseInterface::Close() {
  std::lock_guard<std::recursive_mutex> guard(lock_);
  FinalizeCachedStatements();
  db_.Close();
}

// ---- dated copy ----

CString DatabaseInterface::MakeDatedCopy() {
  const CString stamp = MakeTimeKey(14);
  return MakeDatedCopy(EnsureFolder(GetProductFolderName()), stamp);
}

CString DatabaseInterface::MakeDatedCopy(const CString& targetFolder, const CString& stamp) {
  MakeUserDataFolder(targetFolder);
  const CString target = qv::JoinPath(targetFolder, QStringLiteral("QuorvexChat_%1.db").arg(stamp));
  return CopyDatabaseTo(target, true) ? target : CString();
}

bool DatabaseInterface::CopyDatabaseTo(const CString& target, bool withoutSettings) {
  const CString partial = target + QStringLiteral(".partial");
  const auto removeWithCompanions = [](const CString& path) {
    for (const char* suffix : {"", "-shm", "-wal", "-journal"}) QFile::remove(path + QLatin1String(suffix));
  };
  removeWithCompanions(partial);
  CppSQLite3DB copy;
  try {
    copy.Open(Utf8(partial).constData());
    {
      // The backup reads the live file through this connection, WAL included, so the
      // copy is consistent even while other threads write.
      std::lock_guard<std::recursive_mutex> guard(lock_);
      if (!db_.IsOpen()) {
        copy.Close();
        removeWithCompanions(partial);
        return false;
      }
      sqlite3_backup* backup = sqlite3_backup_init(copy.Handle(), "main", db_.Handle(), "main");
      if (!backup) throw CppSQLite3Exception(sqlite3_errcode(copy.Handle()), sqlite3_errmsg(copy.Handle()));
      const int rc = sqlite3_backup_step(backup, -1);
      sqlite3_backup_finish(backup);
      if (rc != SQLITE_DONE) throw CppSQLite3Exception(rc, sqlite3_errmsg(copy.Handle()));
    }
    if (withoutSettings) copy.ExecuteStatement("DELETE FROM tblConfig;");
    copy.Close();
  } catch (const CppSQLite3Exception& e) {
    DebugLog("DB Copy Fail : %s(%s)\n", target, FromWrapper(e));
    copy.Close();
    removeWithCompanions(partial);
    return false;
  }
  removeWithCompanions(target);
  if (!QFile::rename(partial, target)) {
    DebugLog("DB Copy Fail : %s could not take its name\n", target);
    removeWithCompanions(partial);
    return false;
  }
  return true;
}

void DatabaseInterface::SetRestoreOnExit(const CString& sourcePath) {
  restoreOnExit_ = true;
  restoreSource_ = sourcePath;
}

// ---- update queue ----

bool DatabaseInterface::PushUpdate(const CString& sql, const CStringArray& values, const Json::Value& request,
                                   const Json::Value& typedRecord) {
  std::lock_guard<std::mutex> guard(queueLock_);
  if (intakeClosed_) return false;
  queue_.push_back(std::make_unique<DATABASE_UPDATE_ITEM>(DATABASE_UPDATE_ITEM{sql, values, request, typedRecord}));
  if (CWaitEvent* wake = wakeEvent_.load()) wake->Signal();
  return true;
}

size_t DatabaseInterface::PendingUpdates() const {
  std::lock_guard<std::mutex> guard(queueLock_);
  return queue_.size();
}

void DatabaseInterface::RequestStop() {
  std::lock_guard<std::mutex> guard(queueLock_);
  // Intake stops with the flag, so nothing is queued that the thread would never run.
  intakeClosed_ = true;
  stop_ = true;
  if (CWaitEvent* wake = wakeEvent_.load()) wake->Signal();
}

void DatabaseInterface::StartUpdateThread() {
  updateThread_ = std::thread([this] { UpdateThreadProc(); });
}

void DatabaseInterface::StopUpdateThread() {
  RequestStop();
  if (updateThread_.joinable()) updateThread_.join();
}

void DatabaseInterface::UpdateThreadProc() {
  CWaitEvent wake("DatabaseInterface UpdateThread", kUpdateWaitMs, false);
  {
    std::lock_guard<std::mutex> guard(queueLock_);
    wakeEvent_ = &wake;
  }
  for (;;) {
    std::vector<const DATABASE_UPDATE_ITEM*> batch;
    bool stopNow = false;
    {
      // The items stay queued (PendingUpdates counts them) until they are applied.
      std::lock_guard<std::mutex> guard(queueLock_);
      for (size_t i = 0; i < queue_.size() && batch.size() < kMostUpdatesPerBatch; ++i) batch.push_back(queue_[i].get());
      // The stop flag counts only once the queue is empty: queued changes are applied.
      stopNow = batch.empty() && stop_;
    }
    if (stopNow) break;
    if (batch.empty()) {
      wake.WaitDefault();
      continue;
    }
    ApplyUpdateBatch(batch);
    std::lock_guard<std::mutex> guard(queueLock_);
    queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(batch.size()));
  }
  std::lock_guard<std::mutex> guard(queueLock_);
  wakeEvent_ = nullptr;
}

bool DatabaseInterface::BeginOwnTransaction() {
  std::lock_guard<std::recursive_mutex> guard(lock_);
  if (!db_.IsOpen() || sqlite3_get_autocommit(db_.Handle()) == 0) return false;
  return BeginTransaction();
}

std::vector<const DATABASE_UPDATE_ITEM*> DatabaseInterface::ApplyInOneTransaction(
    const std::vector<const DATABASE_UPDATE_ITEM*>& batch) {
  std::vector<const DATABASE_UPDATE_ITEM*> taken;
  std::lock_guard<std::recursive_mutex> guard(lock_);
  const bool own = BeginOwnTransaction();
  for (const DATABASE_UPDATE_ITEM* item : batch) {
    if (Execute(item->statement, item->values)) taken.push_back(item);
  }
  if (own && !EndTransaction()) {
    // The file kept none of them: none may reach the server database.
    ExecuteSql("ROLLBACK;");
    taken.clear();
  }
  return taken;
}

void DatabaseInterface::ApplyUpdateBatch(const std::vector<const DATABASE_UPDATE_ITEM*>& batch) {
  // Only a change the local file took goes to the server database, after its commit.
  const std::vector<const DATABASE_UPDATE_ITEM*> taken = ApplyInOneTransaction(batch);
  if (taken.empty()) return;
  // What the mirror writes back (the version it sent) is one commit for the batch too.
  std::lock_guard<std::recursive_mutex> guard(lock_);
  const bool own = BeginOwnTransaction();
  {
    DatabaseVersionRun versions;  // the version the batch's last change stamped, stored once
    for (const DATABASE_UPDATE_ITEM* item : taken) MirrorUpdate(*this, *item);
  }
  if (own) EndTransaction();
}
