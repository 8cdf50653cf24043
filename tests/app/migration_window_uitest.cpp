// The progress window of the data migrations over a real main window and a real file
// with three owners: what it shows while the read-complete migration runs, and that
// it closes and gives the main window back.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include "app/migration_window.h"
#include "common/messenger_mgr.h"
#include "common/session_state.h"
#include "platform/window/window_api.h"
#include "storage/database_interface.h"
#include "storage/database_key.h"
#include "storage/db_emulator.h"
#include "storage/scheme_version.h"
#include "ui/skinned_test.h"

namespace qvtest {
namespace {

class MigrationWindowTest : public SkinnedUiTest {
 protected:
  void SetUp() override {
    qv::SetDatabaseKey(std::string());
    SetMyUserId("kim");
    SetMyOwnerIds({"kim"});
    db = std::make_unique<DatabaseInterface>(folders_.Path("QuorvexChat.db"));
    UpgradeSchema(*db);
    ASSERT_TRUE(db->ExecuteSql("DELETE FROM tblConfig WHERE sKey='MIGRATION_READCOMPLETE'"));
    int n = 0;
    for (const char* owner : {"kim", "lee", "park"}) {
      ASSERT_TRUE(db->Execute("INSERT INTO tblChatContent (sChatId, sRoomId, sTalkerId, sTalkerName, sTalkerNickName, "
                              "sTalkDate, sTalkerContent, sSendComplete, sUnReadUserIds, sOwnerId) VALUES (?, 'R1', "
                              "'x', 'X', '', '20261219000000001', 'c', 'Y', '', ?)",
                              {QString::number(n++), owner}));
    }
    store = std::make_unique<CDBEmulator>(*db);
    main.CreateEx(0, "QvMigrationTestMain", "Main", WS_POPUP | WS_VISIBLE, 100, 100, 600, 400, 0, 0);
    CMessengerMgr::GetInstance().SetMainWnd(main.GetSafeHwnd());
  }
  void TearDown() override {
    CMessengerMgr::GetInstance().SetMainWnd(0);
    main.DestroyWindow();
    store.reset();
    SkinnedUiTest::TearDown();
  }

  // Pumps until the window is gone or the time is up.
  static bool WaitForClose(const CMigrationWnd& window, int ms) {
    QElapsedTimer clock;
    clock.start();
    while (IsWindow(window.GetProgressHwnd()) && clock.elapsed() < ms) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
      QThread::msleep(5);
    }
    return !IsWindow(window.GetProgressHwnd());
  }

  std::unique_ptr<DatabaseInterface> db;
  std::unique_ptr<CDBEmulator> store;
  CWnd main;
};

TEST_F(MigrationWindowTest, ThreeOwnersShowAThirdAtATimeThenTheWindowClosesAndTheMainWindowIsBack) {
  CDataMigrationList list(*db);
  std::unique_ptr<CMigrationWnd> window = StartDataMigrations(list, *store);
  ASSERT_NE(window, nullptr);
  EXPECT_FALSE(main.IsWindowEnabled());
  EXPECT_TRUE(window->HasPicture());
  EXPECT_EQ(window->ProgressText(), QStringLiteral(u"업데이트 준비중\n0.0% 완료\n잠시 기다려 주십시오"));
  CRect mainRect, ownRect;
  main.GetWindowRect(&mainRect);
  window->GetWindowRect(&ownRect);
  EXPECT_EQ(ownRect, CRect(100 + 300 - 125, 100 + 200 - 50, 100 + 300 + 125, 100 + 200 - 50 + 140));

  CStringArray shown;
  const int holdMs = qEnvironmentVariableIntValue("QV_MIGRATION_HOLD_MS");
  window->SetShownTextObserver([&](const CString& text) {
    shown << text;
    // For a look at the window under a real display: keep the first state on screen.
    if (holdMs > 0 && shown.size() == 1) {
      QElapsedTimer clock;
      clock.start();
      while (clock.elapsed() < holdMs) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
  });
  ASSERT_TRUE(WaitForClose(*window, 10000 + holdMs));
  const CString head = QStringLiteral(u"대화기능 개선 중\n");
  const CString tail = QStringLiteral(u"% 완료\n잠시 기다려 주십시오");
  EXPECT_EQ(shown, CStringArray({head + "33.3" + tail, head + "66.7" + tail, head + "100.0" + tail,
                                 head + "100.0" + tail}));
  EXPECT_TRUE(main.IsWindowEnabled());
  CStringTable rows;
  ASSERT_TRUE(db->Query("SELECT COUNT(*) FROM tblReadComplete", rows));
  EXPECT_EQ(rows.GetCell(0, 0), "3");
}

TEST_F(MigrationWindowTest, BothMarkersSetShowNoWindow) {
  ASSERT_TRUE(store->SetConfigValue("MIGRATION_READCOMPLETE", "202101010100000009"));
  CDataMigrationList list(*db);
  EXPECT_EQ(StartDataMigrations(list, *store), nullptr);
  EXPECT_TRUE(main.IsWindowEnabled());
}

TEST_F(MigrationWindowTest, WithoutTheSpinningPictureTheTextStillShows) {
  QFile::remove(folders_.SkinDir() + "loading_new_white.gif");
  CDataMigrationList list(*db);
  std::unique_ptr<CMigrationWnd> window = StartDataMigrations(list, *store);
  ASSERT_NE(window, nullptr);
  EXPECT_FALSE(window->HasPicture());
  EXPECT_TRUE(WaitForClose(*window, 10000));
  EXPECT_TRUE(main.IsWindowEnabled());
}

}  // namespace
}  // namespace qvtest
