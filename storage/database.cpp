#include "storage/database.h"

#include "common/string_table.h"
#include "platform/text_codec.h"
#include "storage/connection_pragmas.h"
#include "storage/database_interface.h"
#include "storage/readable_rows.h"
#include "storage/scheme_steps.h"

CString QuoteSqlIdentifier(const CString& name) {
  CString quoted = name;
  quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
  return QLatin1Char('"') + quoted + QLatin1Char('"');
}

Database::Database(const CString& filePath) {
  db_.Open(qv::ToUtf8(filePath).constData());
  ApplyConnectionPragmas(db_);
}

Database::~Database() { db_.Close(); }

bool Database::ExecuteSql(const CString& sql) {
  std::lock_guard<std::mutex> guard(lock_);
  try {
    db_.ExecuteStatement(qv::ToUtf8(sql).constData());
    return true;
  } catch (const CppSQLite3Exception&) {
    return false;
  }
}

bool Database::InsertRow(const CString& sql, const CStringArray& values, int* errorCode) {
  std::lock_guard<std::mutex> guard(lock_);
  sqlite3_stmt* statement = nullptr;
  try {
    statement = db_.Prepare(qv::ToUtf8(sql).constData());
  } catch (const CppSQLite3Exception& e) {
    if (errorCode) *errorCode = e.ErrorCode();
    return false;
  }
  int rc = SQLITE_OK;
  for (int i = 0; i < values.size() && rc == SQLITE_OK; ++i) {
    const QByteArray utf8 = qv::ToUtf8(values[i]);
    rc = sqlite3_bind_text(statement, i + 1, utf8.constData(), -1, SQLITE_TRANSIENT);
  }
  if (rc == SQLITE_OK) rc = sqlite3_step(statement);
  sqlite3_finalize(statement);
  if (rc == SQLITE_DONE) return true;
  if (errorCode) *errorCode = rc;
  return false;
}

void Database::CreateSchema() {
  ExecuteSql(SchemeTableCreateStatement());
  const auto exec = [this](const CString& sql) { return ExecuteSql(sql); };
  for (const SCHEME& step : GetSchemeList()) RunSchemeStep(step, exec);
  CreateOpenTimeIndexes(exec);
}

namespace {

struct CopyStatements {
  CString columns;  // the select list
  CString insert;
};

CopyStatements BuildCopyStatements(const CString& table, const CStringTable& columns) {
  QStringList names, placeholders;
  for (int r = 0; r < columns.GetSize(); ++r) {
    names << QuoteSqlIdentifier(columns.GetCell(r, 1));
    placeholders << QStringLiteral("?");
  }
  const CString quotedTable = QuoteSqlIdentifier(table);
  return {names.join(','),
          QStringLiteral("INSERT INTO %1 (%2) VALUES (%3);").arg(quotedTable, names.join(','), placeholders.join(','))};
}

}  // namespace

Database::CopyResult Database::CopyTable(const CString& tableName, DatabaseInterface& source) {
  CopyResult result;
  CStringTable columns;
  const CString tableInfo = QStringLiteral("PRAGMA table_info(%1);").arg(QuoteSqlIdentifier(tableName));
  if (!source.Query(tableInfo, columns, &result.error) || columns.GetSize() == 0) {
    // Its definition cannot be read: the table stays empty in the fresh file.
    ++result.unreadable;
    if (result.error.isEmpty()) result.error = QStringLiteral("no columns");
    return result;
  }
  const CopyStatements statements = BuildCopyStatements(tableName, columns);
  ExecuteSql("BEGIN IMMEDIATE TRANSACTION;");
  const auto copyRow = [&](const CStringArray& values) {
    int code = SQLITE_OK;
    if (InsertRow(statements.insert, values, &code)) {
      ++result.rowsCopied;
      return true;
    }
    if (code == SQLITE_CONSTRAINT) {
      ++result.rowsSkipped;
      return true;
    }
    // Anything but a refused row (a column the fresh schema lacks, a full disk)
    // means the table's rows would be lost.
    result.ok = false;
    result.error = QStringLiteral("insert failed [%1]").arg(code);
    return false;
  };
  const ReadableRowsResult read =
      ReadReadableRows(source.Connection().Handle(), QuoteSqlIdentifier(tableName), statements.columns, copyRow);
  ExecuteSql("END TRANSACTION;");
  result.rowsRead = read.rowsRead;
  result.unreadable = read.unreadable;
  if (result.ok && !read.error.isEmpty()) result.error = read.error;
  return result;
}
