/*
 * Checks the database connection against real encrypted files: binding, queries, streamed rows,
 * transactions, the update queue, dated copies, keys and paths. Most tests share a fixture with
 * one open connection and a table t of two text columns. Where it matters that data reached the
 * file, the test closes the connection by resetting its pointer and reads through a new one.
 * Queued updates are written by another thread, which also calls the process-wide mirror, so the
 * queue tests close the connection before they read what the mirror collected. The tests of
 * opening and paths build their own sandbox, as they need a different key or different settings.
 */
#include "storage/database_interface.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcess>
#include <set>

#include "storage/sqlite_wrapper.h"
#include "storage_sandbox.h"

namespace {

using qvtest::QueryOne;

class DatabaseInterfaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    db_ = std::make_unique<DatabaseInterface>(sandbox_.DbPath());
    ASSERT_TRUE(db_->IsUsable()) << db_->OpenError().toStdString();
    ASSERT_TRUE(db_->ExecuteSql("CREATE TABLE t (a TEXT, b TEXT);"));
  }
  // The sandbox comes first so that it outlives the connection, which closes its files inside that
  // folder.
  qvtest::StorageSandbox sandbox_;
  std::unique_ptr<DatabaseInterface> db_;
};

// Values are bound, not pasted into the SQL, so the quote in "x'y" needs no escaping and is stored
// as it is.
TEST_F(DatabaseInterfaceTest, ExecuteBindsValuesInOrder) {
  EXPECT_TRUE(db_->Execute("INSERT INTO t (a, b) VALUES (?, ?)", {"x'y", "한글"}));
  EXPECT_EQ(QueryOne(*db_, "SELECT a || '|' || b FROM t"), "x'y|한글");

  // One value for two placeholders leaves the second NULL; a third value cannot bind.
  EXPECT_TRUE(db_->Execute("INSERT INTO t (a, b) VALUES (?, ?)", {"only"}));
  EXPECT_EQ(QueryOne(*db_, "SELECT count(*) FROM t WHERE a = 'only' AND b IS NULL"), "1");
  // Too many values make the call fail before it runs, so no row is added; the final count of 3
  // covers the three good inserts only.
  EXPECT_FALSE(db_->Execute("INSERT INTO t (a, b) VALUES (?, ?)", {"1", "2", "3"}));
  // The cached statement is clean afterwards: the next use binds in full.
  EXPECT_TRUE(db_->Execute("INSERT INTO t (a, b) VALUES (?, ?)", {"4", "5"}));
  EXPECT_EQ(QueryOne(*db_, "SELECT count(*) FROM t"), "3");
}

// Execute reports success only when the statement finishes without giving a row, so it is no way
// to run a SELECT. ExecuteSql takes several statements in one text.
TEST_F(DatabaseInterfaceTest, ExecuteIsTrueOnlyForStatementsThatRunToTheirEnd) {
  ASSERT_TRUE(db_->Execute("INSERT INTO t (a) VALUES (?)", {"r"}));
  EXPECT_FALSE(db_->Execute("SELECT a FROM t", {}));  // a row is not the end
  EXPECT_FALSE(db_->Execute("INSERT INTO nowhere VALUES (?)", {"r"}));
  EXPECT_TRUE(db_->ExecuteSql("UPDATE t SET b = 'z'; UPDATE t SET a = 'q';"));
  EXPECT_FALSE(db_->ExecuteSql("UPDATE nowhere SET a = 1"));
}

// The table passed in is left alone when the SQL cannot be prepared, and replaced once a query
// runs. A caller has to look at the result, since old rows may still be there after a failure.
TEST_F(DatabaseInterfaceTest, QueryGivesTextsAndKeepsTheTableOnPrepareFailure) {
  ASSERT_TRUE(db_->ExecuteSql("INSERT INTO t VALUES (NULL, 42);"));
  CStringTable table;
  table.AddRow({"kept"});
  EXPECT_FALSE(db_->Query("SELECT nothing FROM nowhere", table));
  ASSERT_EQ(table.GetSize(), 1);
  EXPECT_EQ(table.GetCell(0, 0), "kept");

  // The earlier row "kept" is gone. NULL comes back as an empty text and the number 42 as "42", so
  // a reader of the table cannot tell NULL from an empty value.
  ASSERT_TRUE(db_->Query("SELECT a, b FROM t", table));
  ASSERT_EQ(table.GetSize(), 1);
  EXPECT_EQ(table.GetCell(0, 0), "");
  EXPECT_EQ(table.GetCell(0, 1), "42");

  ASSERT_TRUE(db_->Query("SELECT a FROM t WHERE 0", table));
  EXPECT_EQ(table.GetSize(), 0);  // emptied even without rows

  ASSERT_TRUE(db_->QueryBound("SELECT b FROM t WHERE b = ?", {"42"}, table));
  EXPECT_EQ(table.GetSize(), 1);
}

TEST_F(DatabaseInterfaceTest, HasColumnKnowsTheTableAsItIsNowByExactName) {
  EXPECT_TRUE(db_->HasColumn("t", "a"));
  // "A" is refused although SQLite itself ignores case in column names: the comparison is exact.
  // Text that is more than a name finds no column.
  for (const char* name : {"c", "A", "", "a FROM t; --"}) EXPECT_FALSE(db_->HasColumn("t", name)) << name;
  EXPECT_FALSE(db_->HasColumn("nowhere", "a"));
  // The quote in this name would end a quoted identifier. The answer is false, and the count at
  // the end shows that nothing in it was run.
  EXPECT_FALSE(db_->HasColumn("t\" ; DROP TABLE t; --", "a"));
  // Asked once before the table changed, the answer still follows the change.
  ASSERT_TRUE(db_->ExecuteSql("ALTER TABLE t ADD COLUMN c TEXT;"));
  EXPECT_TRUE(db_->HasColumn("t", "c"));
  EXPECT_EQ(QueryOne(*db_, "SELECT count(*) FROM t"), "0") << "the table is still there";
}

TEST_F(DatabaseInterfaceTest, AStreamedQueryHandsEachRowAsItsStoredBytes) {
  // A NULL reads as empty and a text ends at its first NUL, as the table's texts do.
  ASSERT_TRUE(db_->ExecuteSql("INSERT INTO t VALUES ('1', '한글'), ('2', NULL), ('3', 'a' || char(0) || 'b'), "
                              "('4', 'last');"));
  std::vector<std::string> seen;
  // Copies the texts of a row while the callback runs, and returns true to ask for the next row.
  auto collect = [&seen](const StreamedRow& row) {
    seen.push_back(std::string(row.Text(0)) + "|" + std::string(row.Text(1)));
    return true;
  };
  // The bound "2" leaves out the first row. The third text is stored as a, NUL, b and is read as
  // "a".
  ASSERT_TRUE(db_->QueryEachRow("SELECT a, b FROM t WHERE a >= ? ORDER BY a", {"2"}, collect));
  EXPECT_EQ(seen, (std::vector<std::string>{"2|", "3|a", "4|last"}));

  seen.clear();
  // Returning false ends the reading early, and this still counts as success. The second row has
  // been collected by then, so two are seen.
  ASSERT_TRUE(db_->QueryEachRow("SELECT a, b FROM t ORDER BY a", {}, [&](const StreamedRow& row) {
    collect(row);
    return seen.size() < 2;  // stops after the second row
  }));
  EXPECT_EQ(seen, (std::vector<std::string>{"1|한글", "2|"}));

  // The cached statement was reset: the same query reads from its first row again.
  seen.clear();
  ASSERT_TRUE(db_->QueryEachRow("SELECT a, b FROM t ORDER BY a", {}, collect));
  EXPECT_EQ(seen.size(), 4u);

  EXPECT_FALSE(db_->QueryEachRow("SELECT nothing FROM nowhere", {}, collect));
  // Two values for one placeholder fail here just as they do in Execute.
  EXPECT_FALSE(db_->QueryEachRow("SELECT a FROM t WHERE a = ?", {"1", "2"}, collect));
  db_->Close();
  EXPECT_FALSE(db_->QueryEachRow("SELECT a FROM t", {}, collect));
}

// After Close each call returns false and the object stays usable for asking why: the error text
// names the missing connection.
TEST_F(DatabaseInterfaceTest, ClosedConnectionFailsEveryOperation) {
  db_->Close();
  CStringTable table;
  EXPECT_FALSE(db_->Execute("INSERT INTO t (a) VALUES (?)", {"x"}));
  EXPECT_FALSE(db_->ExecuteSql("SELECT 1"));
  EXPECT_FALSE(db_->Query("SELECT 1", table));
  EXPECT_FALSE(db_->BeginTransaction());
  EXPECT_NE(db_->LastErrorText().indexOf("Database not open"), -1);
}

TEST_F(DatabaseInterfaceTest, TransactionsCommitWork) {
  ASSERT_TRUE(db_->BeginTransaction());
  // A second begin is refused and leaves the first transaction open, so the insert and the commit
  // below still work. An end without an open transaction is refused as well.
  EXPECT_FALSE(db_->BeginTransaction());  // no nesting
  ASSERT_TRUE(db_->Execute("INSERT INTO t (a) VALUES (?)", {"in"}));
  ASSERT_TRUE(db_->EndTransaction());
  EXPECT_FALSE(db_->EndTransaction());
  // Read through a new connection, the row proves that the commit reached the file; the old
  // connection would also see its own uncommitted rows.
  db_.reset();
  DatabaseInterface reopened(sandbox_.DbPath());
  EXPECT_EQ(QueryOne(reopened, "SELECT a FROM t"), "in");
}

TEST_F(DatabaseInterfaceTest, UsesWriteAheadLog) {
  EXPECT_EQ(QueryOne(*db_, "PRAGMA journal_mode;"), "wal");
}

TEST_F(DatabaseInterfaceTest, QueuedUpdatesAreAllAppliedBeforeTheConnectionCloses) {
  std::vector<CString> mirrored;
  std::mutex lock;
  // The mirror is called on the thread that applies the queue, so the list is filled under a lock.
  SetUpdateMirror([&](const DATABASE_UPDATE_ITEM& item) {
    std::lock_guard<std::mutex> guard(lock);
    mirrored.push_back(item.values.value(0));
  });
  for (int i = 0; i < 200; ++i)
    ASSERT_TRUE(db_->PushUpdate("INSERT INTO t (a) VALUES (?)", {QString::number(i)}, Json::Value(), Json::Value()));
  db_.reset();  // stops intake, drains, joins
  // The mirror refers to local variables and has to be removed before they go, but only after the
  // close above, because the queue is still being drained until then.
  SetUpdateMirror(nullptr);
  ASSERT_EQ(mirrored.size(), 200u);
  EXPECT_EQ(mirrored.front(), "0");
  EXPECT_EQ(mirrored.back(), "199");
  DatabaseInterface reopened(sandbox_.DbPath());
  EXPECT_EQ(QueryOne(reopened, "SELECT count(*) || ',' || max(CAST(a AS INT)) FROM t"), "200,199");
}

// Queued changes are applied in batches: a change the file refuses (here at the edge of
// a batch) is neither kept nor mirrored, and every other one is mirrored once, in order.
TEST_F(DatabaseInterfaceTest, QueuedUpdatesAreMirroredInOrderAcrossBatchesWithoutTheRefusedOnes) {
  ASSERT_TRUE(db_->ExecuteSql("CREATE UNIQUE INDEX t_a ON t (a);"));
  std::vector<CString> mirrored;
  std::mutex lock;
  SetUpdateMirror([&](const DATABASE_UPDATE_ITEM& item) {
    std::lock_guard<std::mutex> guard(lock);
    mirrored.push_back(item.values.value(0));
  });
  // Entry 0 is the first insert of the key "0" and is accepted. Entries 499, 500 and 1000 push "0"
  // again and break the unique index, which leaves 1201 - 3 = 1198 changes.
  const std::set<int> refused{0, 499, 500, 1000};  // the same key again
  std::vector<CString> expected;
  for (int i = 0; i < 1201; ++i) {
    const CString key = refused.count(i) != 0 && i > 0 ? QStringLiteral("0") : QString::number(i);
    if (refused.count(i) == 0 || i == 0) expected.push_back(key);
    // True means only that the change was queued. A refusal by the file comes later and shows in
    // the mirror and the row count, not here.
    ASSERT_TRUE(db_->PushUpdate("INSERT INTO t (a) VALUES (?)", {key}, Json::Value(), Json::Value()));
  }
  db_.reset();
  SetUpdateMirror(nullptr);
  EXPECT_EQ(mirrored, expected);
  DatabaseInterface reopened(sandbox_.DbPath());
  EXPECT_EQ(QueryOne(reopened, "SELECT count(*) FROM t"), QString::number(expected.size()));
}

// Once a stop is requested the queue takes nothing more, and the caller learns from the false that
// the change will not be stored.
TEST_F(DatabaseInterfaceTest, NoUpdateIsTakenAfterStop) {
  db_->RequestStop();
  EXPECT_FALSE(db_->PushUpdate("INSERT INTO t (a) VALUES (?)", {"late"}, Json::Value(), Json::Value()));
}

TEST_F(DatabaseInterfaceTest, DatedCopyIsConsistentAndHasNoSettings) {
  ASSERT_TRUE(db_->ExecuteSql("CREATE TABLE tblConfig (sKEY TEXT, sVALUE TEXT); INSERT INTO tblConfig VALUES ('k','v');"));
  ASSERT_TRUE(db_->ExecuteSql("INSERT INTO t VALUES ('live', 'row');"));  // still only in the WAL
  const CString target = sandbox_.Path("copies");
  // The file name is built from the stamp that is passed in, so the caller decides the date.
  const CString copy = db_->MakeDatedCopy(target, "20240517093012");
  ASSERT_EQ(copy, target + "/QuorvexChat_20240517093012.db");
  // The row that was only in the log is inside the copy itself, which needs no companion file.
  EXPECT_FALSE(QFileInfo::exists(copy + "-wal"));
  DatabaseInterface copied(copy, DatabaseInterface::OpenOptions{false, false});
  EXPECT_EQ(QueryOne(copied, "SELECT a FROM t"), "live");
  EXPECT_EQ(QueryOne(copied, "SELECT count(*) FROM tblConfig"), "0");
  EXPECT_EQ(QueryOne(*db_, "SELECT count(*) FROM tblConfig"), "1");
}

// The block closes the first connection before the key changes, so the second one meets a finished
// file under the wrong key. Opening does not throw: the object exists, says it is unusable, and
// its calls return false.
TEST(DatabaseOpenTest, WrongKeyGivesAClearErrorInsteadOfACrash) {
  qvtest::StorageSandbox sandbox;
  {
    DatabaseInterface db(sandbox.DbPath());
    ASSERT_TRUE(db.ExecuteSql("CREATE TABLE t (a TEXT); INSERT INTO t VALUES ('secret');"));
  }
  qv::SetDatabaseKey("otherkey");
  DatabaseInterface db(sandbox.DbPath());
  EXPECT_FALSE(db.IsUsable());
  EXPECT_NE(db.OpenError().indexOf("file is encrypted or is not a database"), -1) << db.OpenError().toStdString();
  CStringTable table;
  EXPECT_FALSE(db.Query("SELECT a FROM t", table));
  EXPECT_FALSE(db.Execute("INSERT INTO t VALUES (?)", {"x"}));
}

// Reads the file with the separate command-line tool, so a change in how the key or cipher
// settings are applied is noticed even if this program could still read its own files. The tool
// has to be installed and on the path.
TEST(DatabaseOpenTest, DeploymentKeyOpensTheFileInTheSqlcipherTool) {
  qvtest::StorageSandbox sandbox;
  {
    DatabaseInterface db(sandbox.DbPath());
    ASSERT_TRUE(UpgradeSchema(db));
    ASSERT_TRUE(db.Execute("INSERT INTO tblConfig (sKEY, sVALUE) VALUES (?, ?)", {"PROBE", "값"}));
  }
  QProcess tool;
  tool.start("sqlcipher", {sandbox.DbPath()});
  ASSERT_TRUE(tool.waitForStarted());
  // The key must be given before the first statement that reads the file.
  tool.write("PRAGMA key = '72836qwm';\n"
             "SELECT VERSION FROM TBL_SCHEME;\n"
             "SELECT sVALUE FROM tblConfig WHERE sKEY = 'PROBE';\n");
  // The tool reads until its input ends. Without this it would wait for more and the test would
  // run into the 30 second limit.
  tool.closeWriteChannel();
  ASSERT_TRUE(tool.waitForFinished(30000));
  const QString out = QString::fromUtf8(tool.readAllStandardOutput());
  // The tool prints one value per line: the schema version first, then the stored text, which also
  // checks that Korean text is kept as UTF-8.
  EXPECT_EQ(out, "51\n값\n") << tool.readAllStandardError().toStdString();
}

TEST(DatabasePathTest, DataFolderFollowsTheProductFolderSetting) {
  qvtest::StorageSandbox sandbox;
  EXPECT_EQ(DatabaseInterface::GetDataFilePath("QuorvexChat.db"),
            sandbox.LocalDataDir() + "/Quorvex/QuorvexChat.db");
  // Asking for the path also creates the folder, so a caller can open a file there straight away.
  EXPECT_TRUE(QFileInfo(sandbox.LocalDataDir() + "/Quorvex").isDir());
  EXPECT_EQ(DatabaseInterface::DatabaseFileName(), "QuorvexChat.db");

  // The changed settings take effect in the same process, so the folder and file name are not
  // fixed by the first call. The folder follows one setting and the file name the other, and
  // GetDataFilePath keeps the name it is given.
  sandbox.Installed("Client.ini", "CLIENT", "USE_APP_DATA_QRVX", "FALSE");
  sandbox.Installed("Client.ini", "SETTING", "DB_FILENAME", "Other.db");
  EXPECT_EQ(DatabaseInterface::GetDataFilePath("x.db"), sandbox.LocalDataDir() + "/Quorvex7/x.db");
  EXPECT_EQ(DatabaseInterface::DatabaseFileName(), "Other.db");
}

}  // namespace
