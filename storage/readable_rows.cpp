#include "storage/readable_rows.h"

#include <cstdint>
#include <limits>
#include <optional>

#include "platform/text_codec.h"

namespace {

using RowId = std::int64_t;
constexpr RowId kNoRowId = std::numeric_limits<RowId>::min();

class Statement {
 public:
  Statement(sqlite3* db, const CString& sql) {
    const QByteArray utf8 = qv::ToUtf8(sql);
    prepared_ = sqlite3_prepare_v2(db, utf8.constData(), -1, &statement_, nullptr);
  }
  ~Statement() { sqlite3_finalize(statement_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  bool Prepared() const { return prepared_ == SQLITE_OK && statement_; }
  sqlite3_stmt* Get() const { return statement_; }

 private:
  sqlite3_stmt* statement_ = nullptr;
  int prepared_ = SQLITE_ERROR;
};

CString ErrorText(sqlite3* db) { return QString::fromUtf8(sqlite3_errmsg(db)); }

// Values of the current row after the row id in column 0.
CStringArray RowValues(sqlite3_stmt* statement, int firstColumn) {
  CStringArray values;
  const int count = sqlite3_column_count(statement);
  for (int c = firstColumn; c < count; ++c) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, c));
    values.append(text ? QString::fromUtf8(text) : QString());
  }
  return values;
}

class RowReader {
 public:
  RowReader(sqlite3* db, const CString& table, const CString& columns,
            const std::function<bool(const CStringArray&)>& onRow)
      : db_(db), table_(table), columns_(columns), onRow_(onRow) {}

  ReadableRowsResult Run() {
    if (!HasRowIds()) {
      ReadWithoutRowIds();
      return result_;
    }
    RowId last = kNoRowId;
    std::optional<RowId> from;  // no lower bound on the first pass
    while (true) {
      const int readBefore = result_.rowsRead;
      const ScanEnd end = ScanFrom(from, &last);
      if (end == ScanEnd::Done || end == ScanEnd::Stopped) return result_;
      ++result_.unreadable;
      // However the damage lies, the next pass starts behind the row this one began at.
      if (from && result_.rowsRead == readBefore && last < *from) last = *from;
      const std::optional<RowId> next = NextReadableRowId(last);
      if (!next) return result_;
      from = *next;
    }
  }

 private:
  enum class ScanEnd { Done, Failed, Stopped };

  bool HasRowIds() {
    Statement probe(db_, QStringLiteral("SELECT rowid FROM %1 LIMIT 0;").arg(table_));
    return probe.Prepared();
  }

  void NoteError() {
    if (result_.error.isEmpty()) result_.error = ErrorText(db_);
  }

  // A table without row ids cannot be read around a damaged page: it is read up to it.
  void ReadWithoutRowIds() {
    Statement scan(db_, QStringLiteral("SELECT %1 FROM %2;").arg(columns_, table_));
    if (!scan.Prepared()) {
      NoteError();
      ++result_.unreadable;
      return;
    }
    int rc;
    while ((rc = sqlite3_step(scan.Get())) == SQLITE_ROW) {
      ++result_.rowsRead;
      if (!onRow_(RowValues(scan.Get(), 0))) return;
    }
    if (rc != SQLITE_DONE) {
      NoteError();
      ++result_.unreadable;
    }
  }

  ScanEnd ScanFrom(std::optional<RowId> from, RowId* last) {
    const CString where = from ? QStringLiteral(" WHERE rowid >= ?") : QString();
    Statement scan(db_, QStringLiteral("SELECT rowid,%1 FROM %2%3 ORDER BY rowid;").arg(columns_, table_, where));
    if (!scan.Prepared()) {
      NoteError();
      return ScanEnd::Failed;
    }
    if (from) sqlite3_bind_int64(scan.Get(), 1, *from);
    int rc;
    while ((rc = sqlite3_step(scan.Get())) == SQLITE_ROW) {
      *last = sqlite3_column_int64(scan.Get(), 0);
      ++result_.rowsRead;
      if (!onRow_(RowValues(scan.Get(), 1))) return ScanEnd::Stopped;
    }
    if (rc == SQLITE_DONE) return ScanEnd::Done;
    NoteError();
    return ScanEnd::Failed;
  }

  // The row id of the first whole row at or after id, when that row can be read.
  std::optional<RowId> FirstReadableAtOrAfter(RowId id) {
    Statement probe(db_, QStringLiteral("SELECT rowid,%1 FROM %2 WHERE rowid >= ? ORDER BY rowid LIMIT 1;")
                             .arg(columns_, table_));
    if (!probe.Prepared()) return std::nullopt;
    sqlite3_bind_int64(probe.Get(), 1, id);
    if (sqlite3_step(probe.Get()) != SQLITE_ROW) return std::nullopt;
    return sqlite3_column_int64(probe.Get(), 0);
  }

  // The highest row id, or the largest possible one when the rightmost pages are
  // damaged too.
  RowId UpperBound() {
    Statement max(db_, QStringLiteral("SELECT max(rowid) FROM %1;").arg(table_));
    if (max.Prepared() && sqlite3_step(max.Get()) == SQLITE_ROW && sqlite3_column_type(max.Get(), 0) != SQLITE_NULL)
      return sqlite3_column_int64(max.Get(), 0);
    return std::numeric_limits<RowId>::max();
  }

  // Behind the damage that ended the scan after row last: probes at growing
  // distances until a whole row can be read, then halves the last gap so that the
  // readable rows just behind the damage are not skipped.
  std::optional<RowId> NextReadableRowId(RowId last) {
    const RowId bound = UpperBound();
    if (last != kNoRowId && last >= bound) return std::nullopt;
    const RowId start = last == kNoRowId ? kNoRowId : last + 1;
    const std::uint64_t room = static_cast<std::uint64_t>(bound) - static_cast<std::uint64_t>(start);
    const auto at = [start](std::uint64_t offset) {
      return static_cast<RowId>(static_cast<std::uint64_t>(start) + offset);
    };
    std::optional<RowId> found;
    std::optional<std::uint64_t> failedOffset;
    std::uint64_t offset = 0;
    while (!(found = FirstReadableAtOrAfter(at(offset)))) {
      failedOffset = offset;
      if (offset == room) return std::nullopt;
      offset = offset == 0 ? 1 : (offset > room / 2 ? room : offset * 2);
    }
    if (!failedOffset) return found;
    std::uint64_t low = *failedOffset;  // fails
    std::uint64_t high = offset;        // reads
    while (high - low > 1) {
      const std::uint64_t middle = low + (high - low) / 2;
      if (const auto row = FirstReadableAtOrAfter(at(middle))) {
        high = middle;
        found = row;
      } else {
        low = middle;
      }
    }
    return found;
  }

  sqlite3* db_;
  CString table_;
  CString columns_;
  const std::function<bool(const CStringArray&)>& onRow_;
  ReadableRowsResult result_;
};

}  // namespace

ReadableRowsResult ReadReadableRows(sqlite3* db, const CString& quotedTable, const CString& selectList,
                                    const std::function<bool(const CStringArray& values)>& onRow) {
  return RowReader(db, quotedTable, selectList, onRow).Run();
}
