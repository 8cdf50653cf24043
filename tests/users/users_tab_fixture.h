#pragma once
// The users tab's page in a parent window over a store of its own, for window tests:
// the site's values and the settings cache are put back after each test.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <memory>

#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/site_profile_values.h"
#include "net/server_database_commands.h"
#include "storage/database_interface.h"
#include "storage/db_emulator.h"
#include "storage/scheme_version.h"
#include "ui/skinned_test.h"
#include "users/sub_user_view.h"

namespace qvtest {

class UsersTabPageTest : public SkinnedUiTest {
 protected:
  UsersTabPageTest(int width, int height) : width_(width), height_(height) {}

  void SetUp() override {
    ClearIniValueCache();
    SetMyUserId("kim");
    savedProfile_ = qv::SiteProfile().Get();
    db_ = std::make_unique<DatabaseInterface>(folders_.Path("users.db"));
    UpgradeSchema(*db_);
    store_ = std::make_unique<CDBEmulator>(*db_);
    SetServerDatabaseStore(store_.get());
    ASSERT_TRUE(parent_.CreateEx(0, QStringLiteral("QvUsersTabParent"), QStringLiteral("parent"), WS_POPUP,
                                 CRect(0, 0, width_, height_), nullptr, 0));
    parent_.ShowWindow(SW_SHOW);
  }
  void TearDown() override {
    page_.reset();
    parent_.DestroyWindow();
    QCoreApplication::sendPostedEvents();
    SetServerDatabaseStore(nullptr);
    store_.reset();
    qv::SiteProfile().Set(savedProfile_);
    ClearIniValueCache();
    SkinnedUiTest::TearDown();
  }
  // A new page in place of the last one, shown.
  void MakePage() {
    page_.reset();
    page_.reset(CreateUsersPage(&parent_, CRect(0, 0, width_, height_), 2001));
    ASSERT_NE(page_, nullptr);
    page_->ShowWindow(SW_SHOW);
  }
  // Where a child window of the page lies, in the page's client coordinates.
  CRect Placed(CWnd& window) {
    CRect r;
    window.GetWindowRect(&r);
    page_->ScreenToClient(&r);
    return r;
  }

  int width_;
  int height_;
  SiteProfileValues savedProfile_;
  std::unique_ptr<DatabaseInterface> db_;
  std::unique_ptr<CDBEmulator> store_;
  CWnd parent_;
  std::unique_ptr<CSubUserView> page_;
};

}  // namespace qvtest
