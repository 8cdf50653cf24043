#pragma once
// The client's one connection to the signed-in user's encrypted database file.
// Every other part of the local store reaches SQLite through this object: statements
// with values bound as text (with a cache of prepared statements), statements without
// values, queries whose rows arrive as texts (or, streamed, are handed on one by one
// as their bytes), and explicit transactions. One lock serialises every use of the
// connection, so it is safe from any thread.
//
// Opening finds the file, moves an outdated file aside, applies the database key,
// checks the file's integrity (offering the repair when it is damaged), sets the
// journal pragmas and starts the update thread that applies queued changes.
#include <json/value.h>
#include <sqlite3.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include "common/string_table.h"
#include "platform/win_types.h"
#include "storage/sqlite_wrapper.h"
#include "storage/statement_cache.h"

class CWaitEvent;

// The current row of a streamed query: each column's text as the file holds it
// (UTF-8, cut at its first NUL as the texts of a table are; NULL as empty), valid
// only until the visitor returns.
class StreamedRow {
 public:
  explicit StreamedRow(sqlite3_stmt* statement) : statement_(statement) {}
  std::string_view Text(int column) const;

 private:
  sqlite3_stmt* statement_;
};
// Called for each row in turn; false stops the query there. It runs under the
// connection's lock with the statement open, so it must not use the store itself.
using RowVisitor = std::function<bool(const StreamedRow& row)>;

// One queued change for the update thread.
struct DATABASE_UPDATE_ITEM {
  CString statement;
  CStringArray values;
  Json::Value request;      // server-database request of the JSON mirroring mode, or null
  Json::Value typedRecord;  // {"sChatId", "sOwnerId", ...} of the typed-record mode, or null
};

// Where a change goes before it is applied locally; installed by the server
// connection. Without it changes are only applied locally.
using UpdateMirror = std::function<void(const DATABASE_UPDATE_ITEM& item)>;
void SetUpdateMirror(UpdateMirror mirror);

class DatabaseInterface {
 public:
  struct OpenOptions {
    // Move the file aside when the installed database version changed. Only the
    // client's own file (GetInstance) does this.
    bool moveOnVersionChange = false;
    bool startUpdateThread = true;
  };

  // The process-wide connection to the file named by Client.ini [SETTING]
  // DB_FILENAME in the per-user data folder; made on first use.
  static DatabaseInterface& GetInstance();
  // Full path of a file in the per-user data folder (the folder is created).
  static CString GetDataFilePath(const CString& fileName);
  // Client.ini [SETTING] DB_FILENAME, default "QuorvexChat.db".
  static CString DatabaseFileName();

  explicit DatabaseInterface(const CString& databasePath);
  DatabaseInterface(const CString& databasePath, const OpenOptions& options);
  DatabaseInterface(const DatabaseInterface&) = delete;
  DatabaseInterface& operator=(const DatabaseInterface&) = delete;
  ~DatabaseInterface();

  // False when the file could not be opened or read (wrong key, damaged header);
  // OpenError() then says why and every statement fails.
  bool IsUsable() const { return usable_.load(); }
  CString OpenError() const;
  CString DatabasePath() const { return path_; }

  // A statement with "?" placeholders; value i binds to parameter i + 1 as text.
  // True only when the statement ran to its end (a SELECT giving a row is false).
  bool Execute(const CString& sql, const CStringArray& values);
  // The same, giving the number of rows the statement changed, or -1 when it failed.
  int ExecuteCountingChanges(const CString& sql, const CStringArray& values);
  // Statements without values; true unless SQLite reported an error.
  bool ExecuteSql(const CString& sql);
  // The rows of a query as texts (NULL as an empty text). The table is emptied
  // first, unless the statement does not prepare; then it is left as it was.
  // error, when given, receives the wrapper's message of a failure.
  bool Query(const CString& sql, CStringTable& table, CString* error = nullptr);
  // The same with values bound to "?" placeholders.
  bool QueryBound(const CString& sql, const CStringArray& values, CStringTable& table, CString* error = nullptr);
  // The same, the rows handed to visit one by one as they are read, so that a long
  // result is neither copied into a table nor converted. True when every row was
  // read (or the visitor stopped early).
  bool QueryEachRow(const CString& sql, const CStringArray& values, const RowVisitor& visit,
                    CString* error = nullptr);
  // Whether the stored table has a column spelt exactly so. A notice asks it for every
  // room it shows: the statement that lists the names is prepared once and reads no row.
  bool HasColumn(const CString& table, const CString& column);

  bool BeginTransaction();
  bool EndTransaction();
  // Runs the task at once when no transaction is open, else once the open one has
  // ended, so that what follows a batch of changes (a recount) runs once for the
  // batch and sees all of it. Tasks run in the order given, outside the lock.
  void RunAfterTransaction(std::function<void()> task);
  // Runs the steps under the connection lock inside a savepoint: when they report
  // false, everything they changed is undone. Works inside an open transaction too.
  bool RunAtomically(const std::function<bool()>& steps);
  CString LastErrorText() const;
  // Rows inserted, changed or deleted through the connection since it opened (any
  // table, any thread), so a reader can tell whether what it read earlier may have
  // changed since; -1 while closed.
  long long ChangeCount() const;

  // Finalises the cached statements and closes the connection; later statements fail.
  void Close();

  // A consistent copy of the database as "QuorvexChat_<stamp>.db" in the data
  // folder, made with SQLite's backup API (the live WAL is part of what is copied),
  // with the settings table of the copy emptied. Returns the copy's path, or empty.
  CString MakeDatedCopy();
  CString MakeDatedCopy(const CString& targetFolder, const CString& stamp);
  // A consistent copy of the live database at target (SQLite's backup API through the
  // live connection), written beside it first and then renamed over it, so a failed
  // copy leaves no partial file and target as it was. withoutSettings empties the
  // copy's tblConfig.
  bool CopyDatabaseTo(const CString& target, bool withoutSettings);

  // Queues a change for the update thread. False once the connection is closing.
  bool PushUpdate(const CString& sql, const CStringArray& values, const Json::Value& request,
                  const Json::Value& typedRecord);
  size_t PendingUpdates() const;

  // The shared stop flag of the update and complex job threads.
  void RequestStop();
  bool IsStopRequested() const { return stop_.load(); }

  // Settings' restore command: copy source over the database file at exit.
  void SetRestoreOnExit(const CString& sourcePath);

  // Rows of the damaged file go through this raw handle during the repair.
  CppSQLite3DB& Connection() { return db_; }

 private:
  void OpenFile();
  bool ProbeReadable(CString& error);
  void CheckIntegrityAndOfferRepair();
  void ApplyConnectionPragmas();
  void StartUpdateThread();
  void StopUpdateThread();
  void UpdateThreadProc();
  // The update thread's work on the changes at the front of the queue: applied in one
  // transaction, then the ones the file took mirrored in their order.
  void ApplyUpdateBatch(const std::vector<const DATABASE_UPDATE_ITEM*>& batch);
  std::vector<const DATABASE_UPDATE_ITEM*> ApplyInOneTransaction(const std::vector<const DATABASE_UPDATE_ITEM*>& batch);
  // BEGIN when no transaction is open; false when one was (the work joins it).
  bool BeginOwnTransaction();
  void FinalizeCachedStatements();
  bool RunQueryLocked(const CString& sql, const CStringArray* values, CStringTable& table, CString* error);
  // Runs a fixed statement; on failure the wrapper's message becomes the last error.
  bool ExecuteRecordingError(const char* sql);
  // The tasks waiting for the end of a transaction, once none is open any more.
  void RunFinishedTransactionTasks();
  StatementCache::Lease CachedStatement(const CString& sql);
  static constexpr size_t kMostCachedStatements = 256;
  static constexpr size_t kMostUpdatesPerBatch = 500;
  friend class DatabaseRepair;
  void ReopenAfterRepair();

  CString path_;
  OpenOptions options_;
  mutable std::recursive_mutex lock_;
  CppSQLite3DB db_;
  StatementCache statements_{kMostCachedStatements};
  CString lastError_;
  CString openError_;
  std::vector<std::function<void()>> afterTransaction_;  // under lock_
  std::atomic<bool> usable_{false};

  std::atomic<bool> stop_{false};
  mutable std::mutex queueLock_;
  std::deque<std::unique_ptr<DATABASE_UPDATE_ITEM>> queue_;
  bool intakeClosed_ = false;
  std::atomic<CWaitEvent*> wakeEvent_{nullptr};
  std::thread updateThread_;

  bool restoreOnExit_ = false;
  CString restoreSource_;
};
