// The users tab's web banner against the development server: an announced https
// address loads once with the Bearer header, a plain http one without it, the same
// address again loads nothing; the strip takes the site's height under the trees and
// hides while the server's banner switch is off.
#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "common/broadcaster.h"
#include "common/session_state.h"
#include "common/site_profile_values.h"
#include "net/server_database_commands.h"
#include "net/session_config_values.h"
#include "storage/database_interface.h"
#include "storage/db_emulator.h"
#include "storage/scheme_version.h"
#include "support/event_pump.h"
#include "support/web_page_server_suite.h"
#include "ui/web/web_tab_view.h"
#include "users/sub_user_view.h"

extern "C" const char* __asan_default_options() { return "new_delete_type_mismatch=0"; }
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libQt6WebEngineCore\nleak:libfontconfig\nleak:libglib\nleak:libdbus\nleak:libxkbcommon\n";
}

namespace {

using qvtest::PumpUntil;

class UsersBannerTest : public qvtest::WebPageServerSuite {
 protected:
  void SetUp() override {
    SetMyUserId("kim");
    qv::SiteProfile().Set(&SiteProfileValues::usersWebBannerHeight, 80);
    SessionConfig().banner.store(1);
    db_ = std::make_unique<DatabaseInterface>(folders_->Path("users.db"));
    UpgradeSchema(*db_);
    store_ = std::make_unique<CDBEmulator>(*db_);
    SetServerDatabaseStore(store_.get());
    ASSERT_TRUE(parent_.CreateEx(0, QStringLiteral("QvUsersBannerParent"), QStringLiteral("parent"), WS_POPUP,
                                 CRect(0, 0, 300, 600), nullptr, 0));
    parent_.ShowWindow(SW_SHOW);
    page_.reset(CreateUsersPage(&parent_, CRect(0, 0, 300, 600), 2001));
    ASSERT_NE(page_, nullptr);
    page_->ShowWindow(SW_SHOW);
    page_->SwitchSubView(USERS_SUBVIEW_ORGANIZATION, false);
  }
  void TearDown() override {
    page_.reset();
    parent_.DestroyWindow();
    SetServerDatabaseStore(nullptr);
    store_.reset();
    SessionConfig().banner.store(0);
    qv::SiteProfile().Set(SiteProfileValues{});
    SetMyUserId(CString());
  }
  // The engine drops a navigation begun while the last one is still being
  // committed, so the next address waits for the page to have finished.
  static bool FinishedLoading(CUBrowser* banner, const char* query) {
    IWebPage* page = banner->WebPage();
    if (page == nullptr || !page->PageAddress().endsWith(QLatin1String(query))) return false;
    // Shared: an answer coming after the wait gave up must find its flags alive.
    auto state = std::make_shared<std::pair<bool, bool>>(false, false);  // answered, complete
    page->RunScript(QStringLiteral("document.readyState"), [state](const QVariant& readyState) {
      state->second = readyState.toString() == QLatin1String("complete");
      state->first = true;
    });
    return PumpUntil([state] { return state->first; }) && state->second;
  }
  int TreeHeight() {
    CRect tree;
    page_->GetOrgTree().GetWindowRect(&tree);
    return tree.Height();
  }

  std::unique_ptr<DatabaseInterface> db_;
  std::unique_ptr<CDBEmulator> store_;
  CWnd parent_;
  std::unique_ptr<CSubUserView> page_;
};

TEST_F(UsersBannerTest, EachAddressLoadsOnceWithTheBearerHeaderOnlyOverHttps) {
  CUBrowser* banner = page_->Banner().Browser();
  ASSERT_NE(banner, nullptr);
  EXPECT_FALSE(banner->IsWindowVisible());  // no address announced yet
  EXPECT_EQ(TreeHeight(), 600 - 43);

  // Announced through the slogan observers, as the server's command does.
  GETSINGLE(CBroadCaster).SetWebBannerUrl(Address("http", "/pages/banner?plain"));
  ASSERT_TRUE(PumpUntil([] { return !Authorizations("/pages/banner?plain").empty(); }, 60000));
  EXPECT_EQ(Authorizations("/pages/banner?plain").front(), "-");

  page_->SetBannerUrl(Address("https", "/pages/banner?one"));
  ASSERT_TRUE(PumpUntil([] { return !Authorizations("/pages/banner?one").empty(); }, 60000));
  EXPECT_EQ(Authorizations("/pages/banner?one").front(), "Bearer ******");
  ASSERT_TRUE(PumpUntil([&] { return banner->IsWindowVisible(); }));
  CRect strip;
  banner->GetWindowRect(&strip);
  EXPECT_EQ(strip.Height(), 80);
  EXPECT_EQ(TreeHeight(), 600 - 43 - 80);
  ASSERT_TRUE(PumpUntil([&] { return FinishedLoading(banner, "?one"); }, 60000));

  // The same address, and the tab shown again, load nothing more; a new one loads.
  page_->SetBannerUrl(Address("https", "/pages/banner?one"));
  page_->ReloadWebBanner();
  page_->SetBannerUrl(Address("https", "/pages/banner?two"));
  ASSERT_TRUE(PumpUntil([] { return !Authorizations("/pages/banner?two").empty(); }, 60000));
  EXPECT_EQ(Authorizations("/pages/banner?one").size(), 1u);

  // The server's switch off: the strip hides at the next layout and the tree takes it.
  SessionConfig().banner.store(0);
  page_->MoveWindow(0, 0, 300, 600);
  page_->SendMessage(WM_SIZE, 0, MAKELPARAM(300, 600));
  EXPECT_FALSE(banner->IsWindowVisible());
  EXPECT_EQ(TreeHeight(), 600 - 43);
}

}  // namespace
