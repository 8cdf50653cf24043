#include "storage/local_database_startup.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "common/settings_reader.h"
#include "storage_sandbox.h"

namespace {

using qvtest::QueryOne;

// The client's own file: one per process, so one test drives the whole start.
TEST(LocalDatabaseStartupTest, OutdatedFileIsMovedAsideWithItsCompanionsAndANewOneIsMade) {
  qvtest::StorageSandbox sandbox;
  const QString folder = sandbox.LocalDataDir() + "/Quorvex/";
  QDir().mkpath(folder);
  {
    DatabaseInterface old(folder + "QuorvexChat.db", DatabaseInterface::OpenOptions{false, false});
    ASSERT_TRUE(old.ExecuteSql("CREATE TABLE oldData (a TEXT); INSERT INTO oldData VALUES ('x');"));
  }
  for (const char* companion : {"-wal", "-shm"}) {
    QFile file(folder + "QuorvexChat.db" + companion);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("left over");
  }
  sandbox.Installed("Setting.ini", "DATABASE", "VERSION", "2.0");

  CString error;
  ASSERT_TRUE(OpenLocalDatabase(&error)) << error.toStdString();
  DatabaseInterface& db = DatabaseInterface::GetInstance();
  EXPECT_EQ(db.DatabasePath(), folder + "QuorvexChat.db");
  EXPECT_EQ(QueryOne(db, "SELECT VERSION FROM TBL_SCHEME"), "51");
  EXPECT_EQ(QueryOne(db, "SELECT count(*) FROM sqlite_master WHERE name='oldData'"), "0");
  const QStringList aside = QDir(folder).entryList({"QuorvexChat.db.*"}, QDir::Files);
  EXPECT_EQ(aside.size(), 3) << aside.join(',').toStdString();

  // The settings readers now reach tblConfig.
  WriteSetting("TALK", "ENTER_SEND", "Y");
  EXPECT_EQ(ReadSetting("TALK", "ENTER_SEND", "", "N"), "Y");
  EXPECT_EQ(QueryOne(db, "SELECT sVALUE FROM tblConfig WHERE sKEY='TALK/ENTER_SEND'"), "Y");
}

}  // namespace
