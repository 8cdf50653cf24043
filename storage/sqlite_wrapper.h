#pragma once
// A thin object layer over the SQLite (SQLCipher) C interface. Every failure of the
// library is raised as one exception type that names the result code, so callers can
// turn any database error into a false result or a repair step in one place.
#include <sqlite3.h>

#include <string>

class CppSQLite3Exception {
 public:
  // The wrapper's own errors (closed connection, bad column index) use this code,
  // which SQLite itself never reports.
  static constexpr int kWrapperError = 1000;

  CppSQLite3Exception(int code, const char* detail);
  virtual ~CppSQLite3Exception() = default;

  int ErrorCode() const { return code_; }
  // "<code name>[<code>]: <detail>"
  const std::string& ErrorMessage() const { return message_; }
  // The detail text alone, as SQLite or the wrapper gave it.
  const std::string& Detail() const { return detail_; }

  static const char* CodeName(int code);

 private:
  int code_;
  std::string detail_;
  std::string message_;
};

class CppSQLite3Query {
 public:
  CppSQLite3Query() = default;
  CppSQLite3Query(sqlite3* db, sqlite3_stmt* statement, bool atEnd);
  CppSQLite3Query(CppSQLite3Query&& other) noexcept;
  CppSQLite3Query& operator=(CppSQLite3Query&& other) noexcept;
  CppSQLite3Query(const CppSQLite3Query&) = delete;
  CppSQLite3Query& operator=(const CppSQLite3Query&) = delete;
  virtual ~CppSQLite3Query();

  bool AtEnd() const;
  // Steps to the next row; returns SQLITE_ROW or SQLITE_DONE, raises on anything else
  // (the statement is then released and the cursor unusable).
  int Advance();
  // The column's UTF-8 text of the current row; nullptr for an SQL NULL.
  const char* ColumnText(int index) const;
  int ColumnCount() const;
  void ReleaseStatement();

 private:
  void CheckStatement() const;

  sqlite3* db_ = nullptr;
  sqlite3_stmt* statement_ = nullptr;
  bool atEnd_ = true;
  int columnCount_ = 0;
  bool ownsStatement_ = false;
};

class CppSQLite3DB {
 public:
  static constexpr int kBusyTimeoutMs = 60000;

  CppSQLite3DB() = default;
  CppSQLite3DB(const CppSQLite3DB&) = delete;
  CppSQLite3DB& operator=(const CppSQLite3DB&) = delete;
  virtual ~CppSQLite3DB();

  // Opens (creating when missing) the file at the UTF-8 path and applies the database
  // key. Raises on failure; the handle the library set stays until Close.
  void Open(const char* utf8Path);
  void Open(const char* utf8Path, const std::string& key);
  // Runs one or more statements; returns the rows changed by the last one.
  int ExecuteStatement(const char* sql);
  // Prepares the text; the caller owns (finalises) the handle.
  sqlite3_stmt* Prepare(const char* sql);
  sqlite3_stmt* PrepareChecked(const char* sql);
  CppSQLite3Query RunQuery(const char* sql);
  void Close();
  bool IsOpen() const { return db_ != nullptr; }
  sqlite3* Handle() const { return db_; }

 private:
  void CheckOpen() const;
  [[noreturn]] void ThrowLastError(int code) const;

  sqlite3* db_ = nullptr;
  int busyTimeoutMs_ = kBusyTimeoutMs;
};
