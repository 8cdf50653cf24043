// The note tab's web banner against the development server: the organisation's bearer
// block goes with an https address and never with a plain http one.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "common/session_state.h"
#include "common/settings_reader.h"
#include "net/session_config_values.h"
#include "net/signin_values.h"
#include "notes/box/sub_message_view.h"
#include "support/event_pump.h"
#include "support/web_page_server_suite.h"
#include "ui/web/web_tab_view.h"

// Loads two banner addresses into a note page and compares the authorization that the development
// server recorded for each path. The banner setting and the user id are in place before the page
// is created, and both are put back afterwards. Each address has its own path, so one request's
// record cannot be taken for the other's.
extern "C" const char* __asan_default_options() { return "new_delete_type_mismatch=0"; }
// LeakSanitizer finds this function by its name and ignores leaks whose stack matches one of the
// listed libraries.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libQt6WebEngineCore\nleak:libfontconfig\nleak:libglib\nleak:libdbus\nleak:libxkbcommon\n";
}

namespace {

using qvtest::PumpFor;
using qvtest::PumpUntil;

class NoteBannerTest : public qvtest::WebPageServerSuite {
 protected:
  void SetUp() override {
    SetMyUserId("kim");
    SessionConfig().banner.store(1);
    ASSERT_TRUE(parent_.CreateEx(0, QStringLiteral("QvNoteBannerParent"), QStringLiteral("parent"), WS_POPUP,
                                 CRect(0, 0, 480, 700), nullptr, 0));
    parent_.ShowWindow(SW_SHOW);
    page_.reset(CreateNotePage(&parent_));
    ASSERT_NE(page_, nullptr);
    page_->MoveWindow(0, 0, 480, 700);
    page_->ShowWindow(SW_SHOW);
  }
  void TearDown() override {
    // The page was created on parent_, so it goes first.
    page_.reset();
    parent_.DestroyWindow();
    SessionConfig().banner.store(0);
    SetMyUserId(CString());
  }
  CWnd parent_;
  std::unique_ptr<CSubMessageView> page_;
};

TEST_F(NoteBannerTest, TheBearerBlockGoesOnlyToAnHttpsBanner) {
  ASSERT_NE(page_->BannerBrowser(), nullptr);
  page_->SetBannerUrl(Address("https", "/pages/banner-one"));
  // The page loads in the background, so the test pumps events until the server has seen the
  // request.
  ASSERT_TRUE(PumpUntil([] { return !Authorizations("/pages/banner-one").empty(); }, 60000));
  EXPECT_EQ(Authorizations("/pages/banner-one").front(), "Bearer ******");
  page_->SetBannerUrl(Address("http", "/pages/banner-two"));
  ASSERT_TRUE(PumpUntil([] { return !Authorizations("/pages/banner-two").empty(); }, 60000));
  EXPECT_EQ(Authorizations("/pages/banner-two").front(), "-");
}

}  // namespace
