// The restore at exit: a copy takes the database's place only when it could be made.
#include "storage/database_restore.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include "common/debug_log.h"
#include "common/startup_switches.h"
#include "storage_sandbox.h"

namespace {

using qvtest::QueryOne;

class DatabaseRestoreTest : public ::testing::Test {
 protected:
  // A database file with one row holding `value`.
  void MakeDatabase(const QString& path, const CString& value) {
    DatabaseInterface db(path);
    ASSERT_TRUE(db.IsUsable()) << db.OpenError().toStdString();
    ASSERT_TRUE(db.ExecuteSql("CREATE TABLE t (a TEXT);"));
    ASSERT_TRUE(db.Execute("INSERT INTO t VALUES (?);", {value}));
  }
  CString StoredValue() {
    DatabaseInterface db(sandbox_.DbPath());
    return QueryOne(db, "SELECT a FROM t;");
  }
  qvtest::StorageSandbox sandbox_;
};

TEST_F(DatabaseRestoreTest, ASourceThatCannotBeCopiedLeavesTheDatabaseAsItWas) {
  MakeDatabase(sandbox_.DbPath(), "mine");
  const QString unreadable = sandbox_.Path("unreadable.db");
  MakeDatabase(unreadable, "other");
  QFile::setPermissions(unreadable, QFileDevice::Permissions());
  Switches().networkLog = 1;
  for (const QString& source : {sandbox_.Path("missing.db"), sandbox_.Path(""), unreadable}) {
    if (source == unreadable && ::geteuid() == 0) continue;  // root reads any file
    {
      DatabaseInterface db(sandbox_.DbPath());
      db.SetRestoreOnExit(source);
    }
    EXPECT_EQ(StoredValue(), "mine") << source.toStdString();
    EXPECT_FALSE(QFileInfo::exists(sandbox_.DbPath() + ".restoring"));
  }
  QFile log(CurrentDebugLogPath());
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  EXPECT_TRUE(log.readAll().contains("DB restore failed"));
  CloseDebugLog();
  Switches().networkLog = 0;
}

TEST_F(DatabaseRestoreTest, AGoodSourceReplacesTheDatabase) {
  MakeDatabase(sandbox_.DbPath(), "mine");
  const QString backup = sandbox_.Path("backup.db");
  MakeDatabase(backup, "restored");
  {
    DatabaseInterface db(sandbox_.DbPath());
    db.SetRestoreOnExit(backup);
  }
  EXPECT_EQ(StoredValue(), "restored");
  EXPECT_TRUE(QFileInfo::exists(backup));
}

}  // namespace
