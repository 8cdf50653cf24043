// The server's grant and its pushed tab order, signed in through the main window: the
// tab records are rebuilt once on the user-interface thread and the main view hears of
// it once. The pushed order counts in an edition whose server chooses the tabs
// (CUSTOMSKIN SITE34); the default edition keeps the order of its Tab.ini.
#include "app/site_profile.h"
#include "common/messenger_mgr.h"
#include "common/server_config_map.h"
#include "signin_fixture.h"

namespace {

using qvtest::PumpUntil;

class TabConfigSignedInTest : public qvtest::SignInFixture {
 protected:
  void TearDown() override {
    SignInFixture::TearDown();
    qv::SiteProfile().Set(SiteProfileValues());
    ServerConfigMap::Clear();
  }

  void SignInUnder(const char* siteCode) {
    Setting("Client.ini", "MAINVIEW", "CUSTOMSKIN", siteCode);
    Setting("Tab.ini", "TAB", "TAB_ORDER", "TAB_CHAT,TAB_MESSAGE,TAB_USER,TAB_QUICK");
    ApplySiteProfile();
    GETSINGLE(CMessengerMgr).LoadTabAndMenuConfig();
    ASSERT_NO_FATAL_FAILURE(StartServer());
    ASSERT_NO_FATAL_FAILURE(OpenWindow());
    SignInBy("kim", "pass1234");
    ASSERT_TRUE(MainViewShown());
    ASSERT_NO_FATAL_FAILURE(DrainPushedLines());
  }

  // The receive thread handles its lines in order: once a later line is kept, the
  // rebuilds of the lines before it were queued here, and two rounds of this thread's
  // posted events run them and deliver their notices.
  void DrainPushedLines() {
    static int marker = 0;
    const CString value = QString::number(++marker);
    ASSERT_TRUE(server_.Push("kim", "setConfig\\tOTHER\\t" + value));
    ASSERT_TRUE(PumpUntil([&] { return ServerConfigMap::Get("OTHER") == value; }));
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents();
  }

  static CStringArray TabKeys() {
    CStringArray keys;
    for (const MENU_ITEM& item : GETSINGLE(CMessengerMgr).TabRecords()) keys.append(item.key);
    return keys;
  }

  int Notices() const { return window_->MainView().TabConfigChanges(); }
};

TEST_F(TabConfigSignedInTest, TheServerConfigurationEditionTakesThePushedOrderAndTheGrant) {
  ASSERT_NO_FATAL_FAILURE(SignInUnder("SITE34"));
  const int before = Notices();
  ASSERT_TRUE(server_.Push("kim", "setConfig\\tNAVI//LIST\\tTAB_CHAT,TAB_MESSAGE"));
  ASSERT_NO_FATAL_FAILURE(DrainPushedLines());
  EXPECT_EQ(TabKeys(), (CStringArray{"TAB_CHAT", "TAB_MESSAGE"}));
  EXPECT_EQ(Notices(), before + 1);

  ASSERT_TRUE(server_.Push("kim", "UserAuthority\\t1"));
  ASSERT_TRUE(PumpUntil([] { return GETSINGLE(CMessengerMgr).GetMainFunctionBits() == 1; }));
  ASSERT_NO_FATAL_FAILURE(DrainPushedLines());
  EXPECT_EQ(TabKeys(), CStringArray{"TAB_CHAT"});
  EXPECT_EQ(Notices(), before + 2);
}

TEST_F(TabConfigSignedInTest, TheDefaultEditionKeepsItsTabIniOrderAndFollowsTheGrant) {
  ASSERT_NO_FATAL_FAILURE(SignInUnder(""));
  const CStringArray signedIn = TabKeys();
  const int before = Notices();
  ASSERT_TRUE(server_.Push("kim", "setConfig\\tNAVI//LIST\\tTAB_CHAT,TAB_MESSAGE"));
  ASSERT_NO_FATAL_FAILURE(DrainPushedLines());
  EXPECT_EQ(TabKeys(), signedIn);
  EXPECT_EQ(Notices(), before);

  ASSERT_TRUE(server_.Push("kim", "UserAuthority\\t1"));
  ASSERT_TRUE(PumpUntil([] { return GETSINGLE(CMessengerMgr).GetMainFunctionBits() == 1; }));
  ASSERT_NO_FATAL_FAILURE(DrainPushedLines());
  // TAB_USER goes with its bit; the quick menu, which no bit names, stays.
  EXPECT_EQ(TabKeys(), (CStringArray{"TAB_CHAT", "TAB_QUICK"}));
  EXPECT_EQ(Notices(), before + 1);
}

}  // namespace
