// The thresholds and the web-token renewal the main view's set-up takes from the
// settings, on a view without a connection (the token requests find no server).
#include <gtest/gtest.h>

#include <memory>

#include "common/idle_detector.h"
#include "common/messenger_mgr.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "mainview/main_view.h"
#include "storage/db_emulator.h"
#include "storage/store_services.h"
#include "support/event_pump.h"
#include "support/skin_store_suite.h"

namespace {

class AfterLoginTest : public qvtest::SkinStoreSuite {
 protected:
  void SetUp() override {
    ASSERT_TRUE(parent_.CreateEx(0, QStringLiteral("QvAfterLoginParent"), QStringLiteral("parent"), WS_POPUP,
                                 CRect(0, 0, 350, 600), nullptr, 0));
  }
  void TearDown() override {
    view_.reset();
    parent_.DestroyWindow();
    for (const char* key : {"TOKEN_REQUEST_URL", "TOKEN_EXPIRATION"}) CDBEmulator::GetInstance().SetConfigValue(key, "");
    WriteSetting("BASE", "AWAY_MINUTE", "");
    WriteSetting("BASE", "LOCK_MINUTE", "");
    folders_->Installed("QuickMenu.ini", "MENU", "USE_LOCKVIEW", "N");
    ClearIniValueCache();
  }
  void RunSetUp() {
    view_ = std::make_unique<CMainView>();
    ASSERT_TRUE(view_->CreateView(&parent_, CRect(0, 0, 350, 600), RGB(255, 255, 255)));
    view_->SendMessage(UM_PROCESS_LOGIN_MAINVIEW, 0, 0);
  }

  CWnd parent_;
  std::unique_ptr<CMainView> view_;
};

TEST_F(AfterLoginTest, TheIdleThresholdsComeFromTheMinuteSettings) {
  const struct {
    const char* away;
    const char* useLockView;
    const char* lock;
    std::int64_t awaySeconds;
    std::int64_t lockSeconds;
  } cases[] = {
      {"", "N", "5", 600, 0},   // no lock view: no automatic lock whatever LOCK_MINUTE says
      {"0", "N", "", 600, 0},
      {"5", "Y", "", 300, 3600},
      {"5", "Y", "2", 300, 120},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.away) + "/" + c.useLockView + "/" + c.lock);
    WriteSetting("BASE", "AWAY_MINUTE", c.away);
    WriteSetting("BASE", "LOCK_MINUTE", c.lock);
    folders_->Installed("QuickMenu.ini", "MENU", "USE_LOCKVIEW", c.useLockView);
    ClearIniValueCache();
    ASSERT_NO_FATAL_FAILURE(RunSetUp());
    EXPECT_EQ(CIdleDetector::GetInstance().AwayTimeout(), c.awaySeconds);
    EXPECT_EQ(CIdleDetector::GetInstance().LockTimeout(), c.lockSeconds);
    EXPECT_EQ(view_->TimerInterval(CMainView::kIdleTimerId), 1000u);
    EXPECT_EQ(view_->TimerInterval(CMainView::kSignOnRenewalTimerId), 0u);  // no login module
  }
}

// The renewal runs one second before the token expires; a lifetime that is not a
// number above one second starts no renewal at all.
TEST_F(AfterLoginTest, TheWebTokenRenewalFollowsTheTokenLifetime) {
  CDBEmulator::GetInstance().SetConfigValue("TOKEN_REQUEST_URL", "https://127.0.0.1:9/token?userId=<USER_ID>");
  const struct {
    const char* expiration;
    UINT interval;
  } cases[] = {{"3600", 3599000}, {"2", 1000}, {"1", 0}, {"0", 0}, {"", 0}, {"soon", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expiration);
    CDBEmulator::GetInstance().SetConfigValue("TOKEN_EXPIRATION", c.expiration);
    ASSERT_NO_FATAL_FAILURE(RunSetUp());
    EXPECT_EQ(view_->TimerInterval(CMainView::kWebTokenTimerId), c.interval);
  }
  // Without a template the renewal stops at its next turn.
  CDBEmulator::GetInstance().SetConfigValue("TOKEN_EXPIRATION", "3600");
  ASSERT_NO_FATAL_FAILURE(RunSetUp());
  CDBEmulator::GetInstance().SetConfigValue("TOKEN_REQUEST_URL", "");
  view_->SendMessage(WM_TIMER, CMainView::kWebTokenTimerId, 0);
  EXPECT_EQ(view_->TimerInterval(CMainView::kWebTokenTimerId), 0u);
}

// Users of the classes FC and FM whose first tab is the organisation chart see the
// users page (its buddy list) instead; others keep their first tab.
TEST_F(AfterLoginTest, FcAndFmUsersGetTheUsersPageInPlaceOfTheChart) {
  folders_->Installed("Tab.ini", "TAB", "TAB_FIRST", "TAB_ORGANIZATION");
  ClearIniValueCache();
  CMessengerMgr& manager = CMessengerMgr::GetInstance();
  manager.LoadTabAndMenuConfig();
  ASSERT_EQ(manager.FirstTab(), "TAB_ORGANIZATION");
  const int bitsBefore = manager.GetMainFunctionBits();
  const struct {
    const char* userClass;
    int bits;
    int selected;
  } cases[] = {
      {"FC", MAIN_FUNCTION_USER, NAVI_USER},
      {"FM", MAIN_FUNCTION_USER | MAIN_FUNCTION_CHAT, NAVI_USER},
      {"FC", MAIN_FUNCTION_CHAT, 0},  // no users page
      {"GN", MAIN_FUNCTION_USER, 0},
  };
  InstallStoreServices();  // the own record's class is read through the store's lookup
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.userClass) + " " + std::to_string(c.bits));
    User own;
    own.id = "classuser";
    own.partId = "D100";
    own.info = QStringLiteral("이름#직위#부서#3#4#5#6#7#8#9#%1#11").arg(c.userClass);
    CDBEmulator::GetInstance().Directory().PutUser(own);
    SetMyUserId("classuser");
    manager.SetMainFunctionBits(c.bits);
    ASSERT_NO_FATAL_FAILURE(RunSetUp());
    EXPECT_EQ(view_->CurrentNavigationId(), c.selected);
  }
  manager.SetMainFunctionBits(bitsBefore);
  folders_->Installed("Tab.ini", "TAB", "TAB_FIRST", "");
  ClearIniValueCache();
  manager.LoadTabAndMenuConfig();
}

}  // namespace
