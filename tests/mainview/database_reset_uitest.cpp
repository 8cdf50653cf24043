// The confirmed reset of the local database: the session's file, with the change
// still queued for it, is kept as a dated backup, and the client restarts.
#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <json/value.h>

#include "common/messenger_mgr.h"
#include "common/session_state.h"
#include "common/shared_helpers.h"
#include "common/site_values.h"
#include "mainview/main_view.h"
#include "storage/database_interface.h"
#include "storage/local_database_startup.h"
#include "support/message_counter.h"
#include "ui/skinned_test.h"

namespace {

TEST(DatabaseResetTest, TheSessionsFileBecomesADatedBackupWithItsQueuedChangeAndTheClientRestarts) {
  qvtest::SkinProgramFolder folders;
  CString error;
  ASSERT_TRUE(OpenLocalDatabase(&error)) << error.toStdString();
  qvtest::CMessageCounter mainWindow(UM_EXIT_PROGRAM);
  CMessengerMgr::GetInstance().SetMainWnd(mainWindow.m_hWnd);
  CWnd parent;
  ASSERT_TRUE(parent.CreateEx(0, QStringLiteral("QvResetParent"), QStringLiteral("parent"), WS_POPUP,
                              CRect(0, 0, 350, 600), nullptr, 0));
  CMainView view;
  ASSERT_TRUE(view.CreateView(&parent, CRect(0, 0, 350, 600), RGB(255, 255, 255)));

  DatabaseInterface& database = DatabaseInterface::GetInstance();
  const CString path = database.DatabasePath();
  ASSERT_TRUE(database.ExecuteSql("CREATE TABLE kept (v TEXT)"));
  ASSERT_TRUE(database.PushUpdate("INSERT INTO kept VALUES (?)", {"queued at the reset"}, Json::Value(), Json::Value()));

  view.ResetLocalDatabase();
  EXPECT_FALSE(QFileInfo::exists(path));
  const QFileInfo file(path);
  const QStringList backups = QDir(file.path()).entryList({file.completeBaseName() + "_back_??????????????.db"}, QDir::Files);
  ASSERT_EQ(backups.size(), 1) << QDir(file.path()).entryList().join(' ').toStdString();
  for (const char* journal : {"-wal", "-shm"}) EXPECT_FALSE(QFileInfo::exists(path + journal)) << journal;

  DatabaseInterface backup(file.path() + "/" + backups[0], DatabaseInterface::OpenOptions{false, false});
  ASSERT_TRUE(backup.IsUsable()) << backup.OpenError().toStdString();
  CStringTable rows;
  ASSERT_TRUE(backup.Query("SELECT v FROM kept", rows));
  ASSERT_EQ(rows.GetSize(), 1);
  EXPECT_EQ(rows.GetCell(0, 0), "queued at the reset");

  EXPECT_TRUE(mainWindow.WaitForCount(1, 2000));
  EXPECT_TRUE(qv::SiteValues().Get(&SiteEditionValues::restartRequested));
  view.DestroyWindow();
  parent.DestroyWindow();
  CMessengerMgr::GetInstance().SetMainWnd(0);
}

}  // namespace
