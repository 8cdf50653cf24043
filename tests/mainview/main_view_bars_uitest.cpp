// The main view's bars wait after its creation: what reaches them before they exist is
// kept, the opening tab is the one of the moment of creation, selected once the pages
// are built (at the sign-in), and selections made after the creation still come after
// the opening tab's.
#include <gtest/gtest.h>

#include "common/messenger_mgr.h"
#include "common/settings_reader.h"
#include "mainview/main_view.h"
#include "mainview/main_view_top_bar.h"
#include "mainview/navigation_bar.h"
#include "support/event_pump.h"
#include "ui/skin/skin_frame_wnd.h"
#include "ui/skinned_test.h"

namespace {

class MainViewBarsTest : public qvtest::SkinnedUiTest {
 protected:
  void SetUp() override {
    for (const auto& [key, id] : {std::pair{"TAB_CHAT", 1010}, {"TAB_USER", 1011}, {"TAB_MESSAGE", 1012}}) {
      folders_.Installed("Tab.ini", key, "CAPTION", key);
      folders_.Installed("Tab.ini", key, "ACTION_ID", QString::number(id));
    }
    // The frame frees itself when its window is destroyed.
    frame_ = new CUSkinFrameWnd();
    const CRect place(200, 200, 600, 800);
    ASSERT_TRUE(frame_->CreateFrame(&place, TRUE, TRUE, 0, nullptr));
    CMessengerMgr::GetInstance().SetMainWnd(frame_->m_hWnd);
    CMessengerMgr::GetInstance().SetMainFunctionBits(MAIN_FUNCTION_CHAT | MAIN_FUNCTION_USER | MAIN_FUNCTION_MESSAGE);
  }
  void TearDown() override {
    view_.reset();
    if (frame_ != nullptr) frame_->DestroyWindow();
    CMessengerMgr::GetInstance().SetMainWnd(0);
    CMessengerMgr::GetInstance().SetMainFunctionBits(MAIN_FUNCTION_CHAT | MAIN_FUNCTION_MESSAGE);
    qvtest::PumpFor(10);
    SkinnedUiTest::TearDown();
  }
  // The records are read again only when the tab order changes.
  void LoadTabs(const QString& order, const QString& first) {
    folders_.Installed("Tab.ini", "TAB", "TAB_ORDER", order);
    folders_.Installed("Tab.ini", "TAB", "TAB_FIRST", first);
    ClearIniValueCache();
    CMessengerMgr::GetInstance().LoadTabAndMenuConfig();
  }
  void MakeView() {
    view_ = std::make_unique<CMainView>();
    ASSERT_TRUE(view_->CreateView(frame_, CRect(0, 0, 400, 600), RGB(255, 255, 255)));
  }
  int SelectedButton() { return view_->NavigationView().Bar().SelectedId(); }
  // Everything posted before it has been handled once a count posted through the view
  // has reached the bar (the view passes it on with a post of its own).
  void Drain() {
    static int mark = 100;
    ++mark;
    view_->PostMessage(UM_TAB_COUNT_MAINVIEW, TAB_COUNT_CHAT, mark);
    ASSERT_TRUE(qvtest::PumpUntil([&] {
      const CUNavigationButton* chat = view_->NavigationView().Bar().FindButton(NAVI_CHAT);
      return chat != nullptr && chat->GetCount() == mark;
    }));
  }

  CUSkinFrameWnd* frame_ = nullptr;
  std::unique_ptr<CMainView> view_;
};

TEST_F(MainViewBarsTest, TheBarsWaitForTheFirstTurnAndThePagesForTheOpeningTab) {
  LoadTabs("TAB_CHAT,TAB_USER,TAB_MESSAGE", "TAB_MESSAGE");
  MakeView();
  EXPECT_TRUE(view_->BarsWaiting());
  EXPECT_EQ(view_->CurrentNavigationId(), 0);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return !view_->BarsWaiting(); }));
  Drain();
  EXPECT_TRUE(view_->TabPagesWaiting()) << "the login view holds the pages";
  EXPECT_EQ(view_->CurrentNavigationId(), 0);
  view_->BuildWaitingTabPages();
  Drain();
  EXPECT_EQ(view_->CurrentNavigationId(), NAVI_MESSAGE);
  EXPECT_EQ(SelectedButton(), NAVI_MESSAGE);
}

// Built early by a counter, the bar keeps the count, and the opening tab is still the
// one the records named at creation, chosen once, at the first turn.
TEST_F(MainViewBarsTest, ACounterBeforeTheBarsBuildsThemAndTheOpeningTabStaysTheCreationsOwn) {
  LoadTabs("TAB_CHAT,TAB_USER,TAB_MESSAGE", "TAB_USER");
  MakeView();
  LoadTabs("TAB_MESSAGE,TAB_CHAT,TAB_USER", "TAB_MESSAGE");
  view_->SendMessage(UM_TAB_COUNT_MAINVIEW, TAB_COUNT_MESSAGE, 5);
  EXPECT_FALSE(view_->BarsWaiting());
  EXPECT_EQ(view_->CurrentNavigationId(), 0);
  Drain();
  ASSERT_NE(view_->NavigationView().Bar().FindButton(NAVI_MESSAGE), nullptr);
  EXPECT_EQ(view_->NavigationView().Bar().FindButton(NAVI_MESSAGE)->GetCount(), 5);
  view_->BuildWaitingTabPages();
  Drain();
  EXPECT_EQ(view_->CurrentNavigationId(), NAVI_USER);
  EXPECT_EQ(SelectedButton(), NAVI_USER);
}

// A selection posted after the creation, or made directly before the first turn and
// after the bars were asked for, is handled in the order the bars' own posts had.
TEST_F(MainViewBarsTest, SelectionsAfterTheCreationKeepTheirOrderAgainstTheOpeningTab) {
  LoadTabs("TAB_CHAT,TAB_USER,TAB_MESSAGE", "TAB_CHAT");
  MakeView();
  view_->PostMessage(UM_SELECT_TAB, NAVI_MESSAGE, 0);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return view_->CurrentNavigationId() == NAVI_MESSAGE; }));
  Drain();
  EXPECT_EQ(view_->CurrentNavigationId(), NAVI_MESSAGE);
  EXPECT_EQ(SelectedButton(), NAVI_MESSAGE);

  view_.reset();
  MakeView();
  view_->OnSelectTab(NAVI_USER, 0);
  EXPECT_EQ(view_->CurrentNavigationId(), NAVI_USER);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return view_->CurrentNavigationId() == NAVI_CHAT; }));
  Drain();
  EXPECT_EQ(view_->CurrentNavigationId(), NAVI_CHAT);
  EXPECT_EQ(SelectedButton(), NAVI_CHAT);
}

TEST_F(MainViewBarsTest, TheTopBarAndTheQuickMenuBarAreBuiltWhenAskedFor) {
  LoadTabs("TAB_CHAT,TAB_MESSAGE", "TAB_CHAT");
  MakeView();
  ASSERT_TRUE(view_->BarsWaiting());
  EXPECT_NE(view_->TopBar().Button(ID_TOP_CLOSE), nullptr);
  EXPECT_FALSE(view_->BarsWaiting());
  view_.reset();
  MakeView();
  EXPECT_NE(view_->QuickMenuBar(), nullptr);
  EXPECT_FALSE(view_->BarsWaiting());
  // The navigation bar laid out over the view's width, as when it came with the view.
  CRect bar;
  view_->NavigationView().GetClientRect(&bar);
  EXPECT_EQ(bar.Width(), 400);
}

}  // namespace
