#include "storage/statement_cache.h"

#include <gtest/gtest.h>

#include "storage/database_interface.h"
#include "storage/sqlite_wrapper.h"
#include "storage_sandbox.h"
#include "support/temp_dir.h"

namespace {

class StatementCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    db_.Open(temp_.File("c.db").toUtf8().constData());
    db_.ExecuteStatement("CREATE TABLE t (n INT); INSERT INTO t VALUES (1), (2), (3), (4);");
  }
  static CString Text(int n) { return QStringLiteral("SELECT n FROM t WHERE n >= %1").arg(n); }
  // The next row's value of a statement being stepped, or -1 at its end.
  static int Next(const StatementCache::Lease& lease) {
    return sqlite3_step(lease.get()) == SQLITE_ROW ? sqlite3_column_int(lease.get(), 0) : -1;
  }
  qvtest::TempDir temp_;
  CppSQLite3DB db_;
};

TEST_F(StatementCacheTest, AFullCacheDropsTheStatementUsedLongestAgo) {
  StatementCache cache(3);
  sqlite3_stmt* first = nullptr;
  for (int n : {1, 2, 3}) {
    const StatementCache::Lease lease = cache.Acquire(db_, Text(n));
    if (n == 1) first = lease.get();
  }
  EXPECT_EQ(cache.Acquire(db_, Text(1)).get(), first);  // kept and prepared once; now the newest
  const struct {
    int added;
    int dropped;
  } steps[] = {{4, 2}, {5, 3}, {6, 1}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.added);
    cache.Acquire(db_, Text(step.added));
    EXPECT_EQ(cache.Size(), 3u);
    EXPECT_FALSE(cache.Contains(Text(step.dropped)));
    EXPECT_TRUE(cache.Contains(Text(step.added)));
  }
  EXPECT_TRUE(cache.Contains(Text(4)));
  EXPECT_TRUE(cache.Contains(Text(5)));
}

// A statement being stepped is neither finalised by the eviction nor by Clear, and a
// second request for its text meanwhile does not reset it.
TEST_F(StatementCacheTest, AStatementHandedOutIsNeverFinalisedUnderItsUser) {
  StatementCache cache(2);
  const StatementCache::Lease held = cache.Acquire(db_, Text(1));
  EXPECT_EQ(Next(held), 1);
  for (int n = 2; n <= 6; ++n) cache.Acquire(db_, Text(n));
  EXPECT_TRUE(cache.Contains(Text(1)));
  EXPECT_LE(cache.Size(), 2u);
  EXPECT_EQ(Next(held), 2);
  {
    const StatementCache::Lease again = cache.Acquire(db_, Text(1));
    EXPECT_NE(again.get(), held.get());
    EXPECT_EQ(Next(again), 1);
    EXPECT_EQ(Next(again), 2);
  }
  EXPECT_EQ(Next(held), 3);
  cache.Clear();
  EXPECT_EQ(cache.Size(), 0u);
  EXPECT_EQ(Next(held), 4);
  EXPECT_EQ(Next(held), -1);
}

TEST_F(StatementCacheTest, AReturnedStatementIsResetWithItsBindingsCleared) {
  StatementCache cache(4);
  const CString sql = "SELECT count(*) FROM t WHERE n >= ?";
  {
    const StatementCache::Lease lease = cache.Acquire(db_, sql);
    sqlite3_bind_int(lease.get(), 1, 3);
    EXPECT_EQ(Next(lease), 2);
  }
  const StatementCache::Lease lease = cache.Acquire(db_, sql);
  EXPECT_EQ(Next(lease), 0) << "a NULL bound: no row compares";
}

// The connection's own queries, run from inside a streamed query's visitor, pass more
// texts through the cache than it holds and repeat the streamed one's own text.
TEST(DatabaseStatementCacheTest, AStreamedQueryKeepsItsStatementWhileTheCacheTurnsOver) {
  qvtest::StorageSandbox sandbox;
  DatabaseInterface db(sandbox.DbPath());
  ASSERT_TRUE(db.IsUsable());
  ASSERT_TRUE(db.ExecuteSql("CREATE TABLE t (n INT);"));
  for (int n = 1; n <= 5; ++n) ASSERT_TRUE(db.Execute("INSERT INTO t VALUES (?)", {QString::number(n)}));
  const CString streamed = "SELECT n FROM t WHERE n >= ? ORDER BY n";
  CStringArray seen;
  const bool read = db.QueryEachRow(streamed, {"1"}, [&](const StreamedRow& row) {
    seen << QString::fromUtf8(row.Text(0).data(), static_cast<qsizetype>(row.Text(0).size()));
    CStringTable inner;
    EXPECT_TRUE(db.QueryBound(streamed, {"4"}, inner));
    EXPECT_EQ(inner.GetSize(), 2);
    for (int i = 0; i < 300; ++i) EXPECT_TRUE(db.QueryBound(QStringLiteral("SELECT ? + %1").arg(i), {"1"}, inner));
    return true;
  });
  EXPECT_TRUE(read);
  EXPECT_EQ(seen, CStringArray({"1", "2", "3", "4", "5"}));
}

}  // namespace
