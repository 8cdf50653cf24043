#pragma once
// A second, private connection to a database file, used to write the fresh file of a
// repair. Its own lock serialises its statements.
#include <mutex>

#include "platform/win_types.h"
#include "storage/sqlite_wrapper.h"

class DatabaseInterface;

class Database {
 public:
  // Opens (creating) the file with the database key and the connection pragmas.
  // Raises CppSQLite3Exception when the file cannot be opened.
  explicit Database(const CString& filePath);
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;
  virtual ~Database();

  bool ExecuteSql(const CString& sql);
  // One row through a statement with "?" placeholders. errorCode, when given, gets
  // the SQLite result of a failed row (SQLITE_CONSTRAINT for a duplicate).
  bool InsertRow(const CString& sql, const CStringArray& values, int* errorCode = nullptr);
  // The version table and every statement of every schema step, failures ignored.
  void CreateSchema();

  struct CopyResult {
    bool ok = true;
    int rowsRead = 0;
    int rowsCopied = 0;
    int rowsSkipped = 0;  // rows the fresh schema refuses (duplicate key, NULL in NOT NULL)
    int unreadable = 0;   // damaged pages, rows or definitions that could not be read
    CString error;
  };
  // Copies every row of the table that can be read from the source connection into
  // this file; ok is false only when a row could not be written for another reason
  // than the fresh schema refusing it.
  CopyResult CopyTable(const CString& tableName, DatabaseInterface& source);

 private:
  std::mutex lock_;
  CppSQLite3DB db_;
};

// An identifier as SQL text: in double quotes, inner quotes doubled.
CString QuoteSqlIdentifier(const CString& name);
