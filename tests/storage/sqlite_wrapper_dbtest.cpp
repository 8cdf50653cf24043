/*
 * Exercises the SQLite wrapper on a real enciphered file: walking a result, raising errors,
 * counting changed rows, closing and the key. The fixture creates a two-row table, and Raised
 * turns a thrown exception into a value so that its code and text can be compared.
 */
#include "storage/sqlite_wrapper.h"

#include <gtest/gtest.h>

#include "storage/database_key.h"
#include "support/temp_dir.h"

namespace {

// The file is opened without naming a key, which means the default one. The NULL in the second row
// is there for the null pointer check.
class SqliteWrapperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    db_.Open(temp_.File("w.db").toUtf8().constData());
    db_.ExecuteStatement("CREATE TABLE t (a TEXT, b INT); INSERT INTO t VALUES ('x', 42); INSERT INTO t VALUES (NULL, 7);");
  }
  qvtest::TempDir temp_;
  CppSQLite3DB db_;
};

// Runs f and returns the exception it raised (code -1 when none).
template <typename F>
CppSQLite3Exception Raised(F f) {
  try {
    f();
  } catch (const CppSQLite3Exception& e) {
    return e;
  }
  // No expected code is -1, so a call that fails to raise makes the comparison fail.
  return CppSQLite3Exception(-1, "nothing raised");
}

TEST(SqliteExceptionTest, CodeNamesAndMessageFormat) {
  // Names stop at 25, so 26 is unknown here even though SQLite defines it as SQLITE_NOTADB. 1000
  // is the wrapper's own code for errors that do not come from SQLite.
  const struct {
    int code;
    const char* name;
  } cases[] = {{0, "SQLITE_OK"},   {1, "SQLITE_ERROR"},     {19, "SQLITE_CONSTRAINT"}, {25, "SQLITE_RANGE"},
               {26, "UNKNOWN_ERROR"}, {-3, "UNKNOWN_ERROR"}, {100, "SQLITE_ROW"},        {101, "SQLITE_DONE"},
               {1000, "CPPSQLITE_ERROR"}};
  for (const auto& c : cases) EXPECT_STREQ(CppSQLite3Exception::CodeName(c.code), c.name) << c.code;
  EXPECT_EQ(CppSQLite3Exception(5, "locked").ErrorMessage(), "SQLITE_BUSY[5]: locked");
  EXPECT_EQ(CppSQLite3Exception(1, nullptr).ErrorMessage(), "SQLITE_ERROR[1]: ");
}

TEST_F(SqliteWrapperTest, QueryWalksRowsWithNullAsNullPointer) {
  // The query already stands on its first row when it is returned, so Advance is called only to
  // reach the second.
  CppSQLite3Query q = db_.RunQuery("SELECT a, b FROM t ORDER BY b DESC");
  ASSERT_FALSE(q.AtEnd());
  EXPECT_EQ(q.ColumnCount(), 2);
  EXPECT_STREQ(q.ColumnText(0), "x");
  EXPECT_STREQ(q.ColumnText(1), "42");
  EXPECT_EQ(q.Advance(), SQLITE_ROW);
  EXPECT_EQ(q.ColumnText(0), nullptr);
  EXPECT_EQ(q.Advance(), SQLITE_DONE);
  EXPECT_TRUE(q.AtEnd());
}

TEST_F(SqliteWrapperTest, EmptyResultIsAtEndWithColumnCount) {
  CppSQLite3Query q = db_.RunQuery("SELECT a, b FROM t WHERE b = 0");
  EXPECT_TRUE(q.AtEnd());
  EXPECT_EQ(q.ColumnCount(), 2);
}

TEST_F(SqliteWrapperTest, ErrorsRaiseWithTheirCodesAndDetails) {
  CppSQLite3Query q = db_.RunQuery("SELECT a FROM t");
  for (int bad : {1, -1}) {
    const CppSQLite3Exception e = Raised([&] { q.ColumnText(bad); });
    EXPECT_EQ(e.ErrorCode(), 1000);
    EXPECT_EQ(e.ErrorMessage(), "CPPSQLITE_ERROR[1000]: Invalid field index requested");
  }
  const CppSQLite3Exception syntax = Raised([&] { db_.RunQuery("SELEC nonsense"); });
  EXPECT_EQ(syntax.ErrorCode(), 1);
  // A statement that cannot be prepared raises the code without a text, whereas ExecuteStatement
  // passes on SQLite's message.
  EXPECT_EQ(syntax.ErrorMessage(), "SQLITE_ERROR[1]: ");
  const CppSQLite3Exception exec = Raised([&] { db_.ExecuteStatement("INSERT INTO nowhere VALUES (1)"); });
  EXPECT_EQ(exec.ErrorCode(), 1);
  EXPECT_NE(exec.Detail().find("no such table"), std::string::npos);

  q.ReleaseStatement();
  EXPECT_EQ(Raised([&] { q.AtEnd(); }).Detail(), "Null Virtual Machine pointer");
  EXPECT_EQ(Raised([&] { q.ColumnCount(); }).ErrorCode(), 1000);
}

TEST_F(SqliteWrapperTest, ExecuteReturnsRowsChangedByLastStatement) {
  EXPECT_EQ(db_.ExecuteStatement("UPDATE t SET b = b + 1"), 2);
}

TEST_F(SqliteWrapperTest, ClosedConnectionRaisesAndClosingTwiceIsHarmless) {
  db_.Close();
  db_.Close();
  // The plus turns each lambda into a plain function pointer, giving the three one common type for
  // the list.
  for (auto op : {+[](CppSQLite3DB& d) { d.ExecuteStatement("SELECT 1"); },
                  +[](CppSQLite3DB& d) { d.RunQuery("SELECT 1"); },
                  +[](CppSQLite3DB& d) { sqlite3_finalize(d.Prepare("SELECT 1")); }}) {
    const CppSQLite3Exception e = Raised([&] { op(db_); });
    EXPECT_EQ(e.ErrorCode(), 1000);
    EXPECT_EQ(e.Detail(), "Database not open");
  }
}

TEST_F(SqliteWrapperTest, FileIsEncipheredWithTheKey) {
  db_.Close();
  CppSQLite3DB other;
  other.Open(temp_.File("w.db").toUtf8().constData(), "another1");
  // Opening with a wrong key succeeds; the error appears only when the file is first read.
  const CppSQLite3Exception e = Raised([&] { other.RunQuery("SELECT count(*) FROM t"); });
  EXPECT_EQ(e.ErrorCode(), SQLITE_NOTADB);

  CppSQLite3DB same;
  same.Open(temp_.File("w.db").toUtf8().constData(), qv::kDefaultDatabaseKey);
  EXPECT_STREQ(same.RunQuery("SELECT count(*) FROM t").ColumnText(0), "2");
}

}  // namespace
