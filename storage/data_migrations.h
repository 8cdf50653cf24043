#pragma once
// One-time data migrations of the local database: changes too slow for a schema step
// (building indexes, filling the read marks from the stored lines). Each runs once
// per database, on a worker thread, while the progress window covers the disabled
// main window; a migration is done when its marker key has a value in tblConfig. A
// new file gets both markers from its first schema step and runs neither.
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "common/string_table.h"
#include "platform/threads.h"
#include "platform/win_types.h"

class CDBEmulator;
class DatabaseInterface;
class CWaitEvent;

// Sent by a running migration to the progress window: wParam the units done within
// the current migration, lParam that migration's total.
inline constexpr UINT UM_MIGRATION_PROGRESS = WM_USER + 4096;

inline constexpr const char* kMigrationIndexKey = "MIGRATION_INDEX";
inline constexpr const char* kMigrationReadCompleteKey = "MIGRATION_READCOMPLETE";

// What the worker needs of the progress window. The setters may be called from the
// worker: the window keeps its counters under its own lock and does its drawing
// and closing on its own thread.
class IMigrationProgress {
 public:
  virtual ~IMigrationProgress() = default;
  virtual HWND GetProgressHwnd() const = 0;
  virtual void SetTitle(const CString& title) = 0;
  virtual void SetTotal(int total) = 0;
  virtual void AddDone(int units) = 0;
  virtual void Finish() = 0;
};

class CDataMigrationInterface {
 public:
  explicit CDataMigrationInterface(DatabaseInterface& db) : db_(db) {}
  virtual ~CDataMigrationInterface() = default;
  virtual CString GetTitle();  // "업데이트 중입니다."
  virtual CString GetConfigKey();
  virtual int GetTotal();
  // The worker passes the progress window and an event of its own (not used here).
  virtual void Run(HWND window, CWaitEvent* event);

  HWND window = 0;
  int total = 0;

 protected:
  // Tells the progress window how far this migration is (sent: the worker waits).
  void SendProgress(int done);
  DatabaseInterface& db_;
};

// Builds the indexes of the owner and time columns.
class DataIndexMigration : public CDataMigrationInterface {
 public:
  explicit DataIndexMigration(DatabaseInterface& db);
  CString GetTitle() override;
  CString GetConfigKey() override;
  void Run(HWND window, CWaitEvent* event) override;
};

// Fills each owner's read marks (tblReadComplete) with the newest line of each room
// the owner has read; the total is the number of owners, -1 until they are counted.
class CReadCompleteMigration : public CDataMigrationInterface {
 public:
  explicit CReadCompleteMigration(DatabaseInterface& db);
  CString GetTitle() override;
  CString GetConfigKey() override;
  int GetTotal() override;
  void Run(HWND window, CWaitEvent* event) override;

 private:
  CStringTable owners_;
};

class CDataMigrationList {
 public:
  // A list with the index migration and then the read-complete migration.
  explicit CDataMigrationList(DatabaseInterface& db);
  CDataMigrationList(const CDataMigrationList&) = delete;
  CDataMigrationList& operator=(const CDataMigrationList&) = delete;

  // Deletes the migrations whose marker has a value; true when any remain.
  bool DropDoneMigrations(CDBEmulator& store);
  bool IsEmpty() const;
  size_t Count() const;
  bool IsRunning() const { return running_.load() != 0; }

  void SetWindow(IMigrationProgress* window);
  IMigrationProgress* GetWindow() const;

  // The worker's body: runs every migration in order with the window told.
  void RunAll();

 private:
  std::unique_ptr<CDataMigrationInterface> TakeFirst();

  mutable std::mutex lock_;
  std::vector<std::unique_ptr<CDataMigrationInterface>> migrations_;
  IMigrationProgress* window_ = nullptr;
  std::atomic<int> running_{0};
};

// The process-wide list, over the client's database.
CDataMigrationList& GetDataMigrationList();
// Starts the worker thread over the list (the progress window's timer does); the
// caller keeps the handle, which waits for the worker when it goes.
qv::WorkerThread DataMigrationThreadProc(CDataMigrationList& list);
// Stores a time key under each marker still empty, so an interrupted migration is
// not repeated (the main window, right after it started the migrations).
void MarkDataMigrationsStarted(CDBEmulator& store, const CDataMigrationList& list);
// Before the main window exists: a dated copy of the file when the read-complete
// migration is still to run. Returns the copy's path, or "".
CString CopyDatabaseBeforeMigrations(DatabaseInterface& db, CDBEmulator& store);
