// The user's database files and data folders are not readable by other local users.
#include "storage/owner_only_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFile>
#include <QFileInfo>

#include "common/user_folders.h"
#include "storage_sandbox.h"

namespace {

// A path that cannot be read gives 0, which differs from each mode expected below, so a missing
// file fails the check.
mode_t ModeOf(const QString& path) {
  struct stat st {};
  return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & 0777) : 0;
}

TEST(OwnerOnlyFiles, TheDatabaseItsJournalsCopiesAndFoldersAreTheUsersAlone) {
  qvtest::StorageSandbox sandbox;
  // Under this mask a plainly created file would get 0644 and a folder 0755, so the narrower modes
  // must come from the code under test.
  const mode_t previous = ::umask(022);
  const QString folder = GetUserDataFolder();
  EXPECT_EQ(ModeOf(folder), 0700u);
  const QString path = folder + "QuorvexChat.db";
  {
    // The inner block closes the database before its file is opened up and used again.
    DatabaseInterface db(path);
    ASSERT_TRUE(db.IsUsable()) << db.OpenError().toStdString();
    ASSERT_TRUE(db.ExecuteSql("CREATE TABLE t (a TEXT); CREATE TABLE tblConfig (k TEXT); INSERT INTO t VALUES ('x');"));
    EXPECT_EQ(ModeOf(path), 0600u);
    // The journal has to exist here, or its mode would say nothing.
    ASSERT_TRUE(QFileInfo::exists(path + "-wal"));
    EXPECT_EQ(ModeOf(path + "-wal"), 0600u);
    EXPECT_EQ(ModeOf(path + "-shm"), 0600u);
    const CString copy = db.MakeDatedCopy(sandbox.Path("copies"), "20260101000000");
    ASSERT_FALSE(copy.isEmpty());
    EXPECT_EQ(ModeOf(copy), 0600u);
    EXPECT_EQ(ModeOf(sandbox.Path("copies")), 0700u);
  }
  // A file an earlier version left wide open is narrowed when it is opened again.
  ::chmod(QFile::encodeName(path).constData(), 0644);
  ::chmod(QFile::encodeName(folder).constData(), 0755);
  {
    // Asking for the folder again is what narrows it from 0755, as the last check shows.
    EXPECT_EQ(GetUserDataFolder(), folder);
    DatabaseInterface db(path);
    ASSERT_TRUE(db.IsUsable());
    EXPECT_EQ(qvtest::QueryOne(db, "SELECT a FROM t;"), "x");
  }
  EXPECT_EQ(ModeOf(path), 0600u);
  EXPECT_EQ(ModeOf(folder), 0700u);
  ::umask(previous);
}

}  // namespace
