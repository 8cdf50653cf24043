// The second-generation note tab's web page against the development server: the
// organisation's bearer block goes with an https address and never with a plain
// http one, an address is navigated once, and the page shows only with the banner.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "common/broadcaster.h"
#include "common/session_state.h"
#include "common/settings_reader.h"
#include "net/session_config_values.h"
#include "net/signin_values.h"
#include "notes/box/sub_message_view2.h"
#include "support/event_pump.h"
#include "support/web_page_server_suite.h"
#include "ui/web/web_tab_view.h"

// AddressSanitizer reads its options from this hook at start-up. The value turns off one report,
// the one for a delete whose size differs from the size allocated; its other checks stay on.
extern "C" const char* __asan_default_options() { return "new_delete_type_mismatch=0"; }
// LeakSanitizer drops a leak when a frame of its allocation stack matches one of these names, so a
// leak whose stack touches none of them still fails the run.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libQt6WebEngineCore\nleak:libfontconfig\nleak:libglib\nleak:libdbus\nleak:libxkbcommon\n";
}

namespace {

using qvtest::PumpFor;
using qvtest::PumpUntil;

class NoteTab2WebPageTest : public qvtest::WebPageServerSuite {
 protected:
  void SetUp() override {
    SetMyUserId("kim");
    // The user id and the banner value are set before the page is created, so the page finds both
    // from its first moment.
    SessionConfig().banner.store(1);
    ASSERT_TRUE(parent_.CreateEx(0, QStringLiteral("QvNoteTab2WebParent"), QStringLiteral("parent"), WS_POPUP,
                                 CRect(0, 0, 480, 700), nullptr, 0));
    parent_.ShowWindow(SW_SHOW);
    page_.reset(CreateNotePage2(&parent_));
    ASSERT_NE(page_, nullptr);
    page_->MoveWindow(0, 0, 480, 700);
    page_->ShowWindow(SW_SHOW);
  }
  void TearDown() override {
    // The page is deleted while its parent window still exists. The banner value and the user id
    // outlive the fixture, so they are put back for the next test.
    page_.reset();
    parent_.DestroyWindow();
    SessionConfig().banner.store(0);
    SetMyUserId(CString());
  }
  CWnd parent_;
  std::unique_ptr<CSubMessageView2> page_;
};

TEST_F(NoteTab2WebPageTest, TheBearerBlockGoesOnlyToAnHttpsPageAndEachAddressOnce) {
  ASSERT_NE(page_->BannerBrowser(), nullptr);
  EXPECT_FALSE(page_->BannerBrowser()->IsWindowVisible());  // no address announced yet
  page_->ShowBannerPage(Address("https", "/pages/tab2-one"));
  ASSERT_TRUE(PumpUntil([] { return !Authorizations("/pages/tab2-one").empty(); }, 60000));
  EXPECT_EQ(Authorizations("/pages/tab2-one").front(), "Bearer ******");
  ASSERT_TRUE(PumpUntil([this] { return page_->BannerBrowser()->IsWindowVisible(); }));
  // Only the arrival of tab2-two is awaited after this repeat. A second load of tab2-one would
  // have been asked for earlier, so it has had time to show in the count checked at the end.
  page_->ShowBannerPage(Address("https", "/pages/tab2-one"));  // the same address: not again
  page_->ShowBannerPage(Address("http", "/pages/tab2-two"));
  ASSERT_TRUE(PumpUntil([] { return !Authorizations("/pages/tab2-two").empty(); }, 60000));
  EXPECT_EQ(Authorizations("/pages/tab2-two").front(), "-");
  EXPECT_EQ(Authorizations("/pages/tab2-one").size(), 1u);
}

TEST_F(NoteTab2WebPageTest, TheServersAddressReachesThePageAndItHidesWithTheBannerOff) {
  GETSINGLE(CBroadCaster).SetWebBannerUrl(Address("http", "/pages/tab2-three"));
  ASSERT_TRUE(PumpUntil([this] { return page_->WebPageUrl().endsWith("/pages/tab2-three"); }));
  ASSERT_TRUE(PumpUntil([this] { return page_->BannerBrowser()->IsWindowVisible(); }));
  SessionConfig().banner.store(0);
  // The height goes from 700 to 701, so this is a real change of size. Nothing is pumped before
  // the check: the page has to look at the banner value and hide the browser within this call.
  page_->MoveWindow(0, 0, 480, 701);
  EXPECT_FALSE(page_->BannerBrowser()->IsWindowVisible());
}

}  // namespace
