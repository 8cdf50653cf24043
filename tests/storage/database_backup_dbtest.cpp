// The user's backup and restore of the local database on real SQLCipher files: the
// backup is one whole file without settings, also while another thread writes; the
// restore takes only ".bak" files and replaces the database when the store closes.
#include "storage/database_backup.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <atomic>
#include <thread>

#include "storage/database_key.h"
#include "storage_sandbox.h"

namespace {

using qvtest::QueryOne;

// Each test gets a live database with one setting in tblConfig and an empty table t. The single
// setting tells a stripped copy (0 rows) from the live file (1 row).
class DatabaseBackupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    db_ = std::make_unique<DatabaseInterface>(sandbox_.DbPath());
    ASSERT_TRUE(db_->IsUsable()) << db_->OpenError().toStdString();
    ASSERT_TRUE(db_->ExecuteSql("CREATE TABLE tblConfig (sKEY TEXT, sVALUE TEXT); INSERT INTO tblConfig VALUES ('k','v');"
                                "CREATE TABLE t (a TEXT);"));
  }
  // Declared before the connection, so it is destroyed after it: the folder is still there while
  // the database closes.
  qvtest::StorageSandbox sandbox_;
  std::unique_ptr<DatabaseInterface> db_;
};

// The row is written just before the backup, so the copy has to take in what the write-ahead log
// holds and not only the main file.
TEST_F(DatabaseBackupTest, TheBackupIsOneWholeFileWithoutSettings) {
  ASSERT_TRUE(db_->ExecuteSql("INSERT INTO t VALUES ('chat line');"));  // still in the WAL
  const CString path = sandbox_.Path("mine.bak");
  ASSERT_TRUE(WriteDatabaseBackup(*db_, path));
  // No companion file may remain, since the user moves the backup as one file, and ".partial"
  // shows a write that did not finish.
  for (const char* companion : {"-wal", "-shm", ".partial"}) EXPECT_FALSE(QFileInfo::exists(path + companion)) << companion;
  DatabaseInterface copy(path, DatabaseInterface::OpenOptions{false, false});
  EXPECT_EQ(QueryOne(copy, "SELECT a FROM t"), "chat line");
  EXPECT_EQ(QueryOne(copy, "SELECT count(*) FROM tblConfig"), "0");
  // The settings are removed from the copy only; the live database keeps its row.
  EXPECT_EQ(QueryOne(*db_, "SELECT count(*) FROM tblConfig"), "1");
  // A backup that cannot be written leaves nothing behind.
  const CString nowhere = sandbox_.Path("missing/folder/x.bak");
  EXPECT_FALSE(WriteDatabaseBackup(*db_, nowhere));
  EXPECT_FALSE(QFileInfo::exists(nowhere));
  EXPECT_FALSE(QFileInfo::exists(nowhere + ".partial"));
}

// The writer keeps inserting on the same connection during the backup, which must still give one
// consistent state of the table.
TEST_F(DatabaseBackupTest, ABackupTakenWhileAnotherThreadWritesOpensWhole) {
  std::atomic<bool> stop{false};
  std::atomic<int> written{0};
  std::thread writer([&] {
    while (!stop.load()) {
      // The inserted number is the count of successful inserts so far, so a failed insert is tried
      // again with the same number and leaves no gap.
      if (db_->Execute("INSERT INTO t VALUES (?)", {QString::number(written.load())})) ++written;
    }
  });
  while (written.load() < 200) std::this_thread::yield();
  const CString path = sandbox_.Path("busy.bak");
  // The result is kept and asserted only after the join. A failing ASSERT returns from the
  // function, and destroying a thread that is still joinable ends the whole program.
  const bool copied = WriteDatabaseBackup(*db_, path);
  stop.store(true);
  writer.join();
  ASSERT_TRUE(copied);
  DatabaseInterface copy(path, DatabaseInterface::OpenOptions{false, false});
  EXPECT_EQ(QueryOne(copy, "PRAGMA integrity_check"), "ok");
  const int rows = QueryOne(copy, "SELECT count(*) FROM t").toInt();
  // At least the 200 rows waited for must be there, and no more than were written by the end.
  EXPECT_GE(rows, 200);
  EXPECT_LE(rows, written.load());
  // Rows are whole: numbered from 0 with no gap.
  EXPECT_EQ(QueryOne(copy, "SELECT max(CAST(a AS INTEGER)) + 1 FROM t").toInt(), rows);
}

// Only the last extension counts, in either case: "chat.bak.txt" is refused. A name with no
// extension at all is accepted.
TEST(DatabaseBackupPathTest, OnlyBakFilesAreRestored) {
  const std::pair<const char*, bool> cases[] = {{"/home/u/chat.bak", true}, {"/home/u/chat.BAK", true},
                                                {"/home/u/chat.txt", false}, {"/home/u/chat.bak.txt", false},
                                                {"noextension", true},       {".bak", true}};
  for (const auto& [path, accepted] : cases) EXPECT_EQ(IsBackupFilePath(path), accepted) << path;
}

// The row added after the backup tells the two states apart: the restored file has one row, the
// safety copy two.
TEST_F(DatabaseBackupTest, TheRestoreReplacesTheDatabaseWhenTheStoreCloses) {
  ASSERT_TRUE(db_->ExecuteSql("INSERT INTO t VALUES ('before backup');"));
  const CString backup = sandbox_.Path("chat.bak");
  ASSERT_TRUE(WriteDatabaseBackup(*db_, backup));
  ASSERT_TRUE(db_->ExecuteSql("INSERT INTO t VALUES ('after backup');"));
  ArrangeDatabaseRestore(*db_, backup);
  // Nothing changes until the exit.
  EXPECT_EQ(QueryOne(*db_, "SELECT count(*) FROM t"), "2");
  // Closing the store carries out the arranged restore, so the file may be opened again only after
  // this.
  db_.reset();
  DatabaseInterface restored(sandbox_.DbPath(), DatabaseInterface::OpenOptions{false, false});
  EXPECT_EQ(QueryOne(restored, "SELECT group_concat(a) FROM t"), "before backup");
  // The database as it was before the restore is kept beside it, settings included.
  DatabaseInterface safety(sandbox_.DbPath() + ".backup", DatabaseInterface::OpenOptions{false, false});
  EXPECT_EQ(QueryOne(safety, "SELECT count(*) FROM t"), "2");
  EXPECT_EQ(QueryOne(safety, "SELECT count(*) FROM tblConfig"), "1");
}

TEST_F(DatabaseBackupTest, OnlyABackupThatOpensWholeUnderTheKeyIsRestorable) {
  // About 300,000 characters spread over many pages, so that cutting the file in half takes away
  // stored data and not just unused space.
  for (int k = 0; k < 300; ++k)
    ASSERT_TRUE(db_->Execute("INSERT INTO t VALUES (?)", {QString(1000, QChar('a' + k % 26))}));
  const CString good = sandbox_.Path("good.bak");
  ASSERT_TRUE(WriteDatabaseBackup(*db_, good));
  EXPECT_TRUE(IsRestorableBackup(good));

  const CString text = sandbox_.Path("text.bak");
  QFile textFile(text);
  ASSERT_TRUE(textFile.open(QIODevice::WriteOnly));
  textFile.write("not a database at all\n");
  textFile.close();

  const CString truncated = sandbox_.Path("truncated.bak");
  ASSERT_TRUE(QFile::copy(good, truncated));
  // The first half still has a valid beginning; finding the damage takes more than reading the
  // header.
  ASSERT_TRUE(QFile::resize(truncated, QFileInfo(good).size() / 2));

  const CString otherKey = sandbox_.Path("other-key.bak");
  qv::SetDatabaseKey("another key");
  {
    // The key is set for the whole process, so this file is created and closed inside the block
    // before the key is changed again.
    DatabaseInterface other(otherKey, DatabaseInterface::OpenOptions{false, false});
    ASSERT_TRUE(other.ExecuteSql("CREATE TABLE t (a TEXT); INSERT INTO t VALUES ('x');"));
  }
  qv::SetDatabaseKey(std::string());

  const CString missing = sandbox_.Path("missing.bak");
  // Four reasons to refuse: no database at all, cut short, written under another key, and not
  // there. Opening a missing path can create an empty database, hence the check after the loop.
  for (const CString& refused : {text, truncated, otherKey, missing})
    EXPECT_FALSE(IsRestorableBackup(refused)) << refused.toStdString();
  EXPECT_FALSE(QFileInfo::exists(missing)) << "looking made no file";
}

TEST_F(DatabaseBackupTest, WithoutTheSafetyCopyNothingIsRestored) {
  ASSERT_TRUE(db_->ExecuteSql("INSERT INTO t VALUES ('kept');"));
  const CString backup = sandbox_.Path("chat.bak");
  ASSERT_TRUE(WriteDatabaseBackup(*db_, backup));
  ASSERT_TRUE(db_->ExecuteSql("INSERT INTO t VALUES ('after');"));
  // A folder under the name of the safety copy makes that copy impossible. The restore is then
  // refused at once instead of replacing a database that could not be brought back.
  ASSERT_TRUE(QDir().mkpath(sandbox_.DbPath() + ".backup"));  // a folder where the copy would go
  EXPECT_FALSE(ArrangeDatabaseRestore(*db_, backup));
  // An arranged restore would run at this close, so the count is checked only afterwards: both
  // rows, not the single one of the backup.
  db_.reset();
  DatabaseInterface live(sandbox_.DbPath(), DatabaseInterface::OpenOptions{false, false});
  EXPECT_EQ(QueryOne(live, "SELECT count(*) FROM t"), "2") << "the database stays as it was";
}

}  // namespace
