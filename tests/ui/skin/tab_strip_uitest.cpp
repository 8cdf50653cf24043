// The tab strip with the fixed-metrics font and tab pictures of 80 x 28 (Q = 20,
// K = 40), the scroll buttons 16 pixels a frame. At the strip's height 14 the GDI
// font (scrollable strips measure with it) has an em of 11 pixels, its GDI+ twin
// (plain strips) one of 13: a Latin letter is half an em, a Hangul syllable one.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QMenu>

#include "common/site_values.h"
#include "platform/menu.h"
#include "platform/window/virtual_keys.h"
#include "support/fixed_font.h"
#include "ui/skin/skin_menu.h"
#include "ui/skin/skin_test_fixtures.h"
#include "ui/skin/tab_strip.h"
#include "ui/skinned_test.h"

namespace {

// A parent that copies each selected title during the call (the pointer is valid
// only then) and counts the close notices.
class TabParent : public skintest::ColourParent {
 public:
  std::vector<CString> selectedTitles;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == UM_TAB_SELECTED) selectedTitles.push_back(*reinterpret_cast<const CString*>(wParam));
    return ColourParent::WindowProc(message, wParam, lParam);
  }
  size_t Closed() const { return Of(UM_TAB_CLOSED).size(); }
};

class TabStripTest : public qvtest::SkinnedUiTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(qvtest::LoadFixedFont());
    qv::SiteValues().Set(&SiteEditionValues::defaultFontFace, QString::fromLatin1(qvtest::kFixedFace));
    ASSERT_TRUE(parent_.Make(400, 100));
  }
  void TearDown() override {
    qv::SetPopupMenuHook(nullptr);
    tab_.DestroyWindow();
    parent_.DestroyWindow();
    qv::SiteValues().Set(&SiteEditionValues::defaultFontFace, QStringLiteral(u"맑은 고딕"));
    qvtest::SkinnedUiTest::TearDown();
  }
  void Make(int width, BOOL scrollable, BOOL closable, const std::vector<CString>& titles) {
    ASSERT_TRUE(tab_.Create(CRect(0, 0, width, 40), &parent_, scrollable, closable));
    for (const CString& title : titles) tab_.AddTab(title);
    Pump();
  }
  // Paints, so that the hit rectangles are those of the current state.
  void Pump() {
    skintest::Picture(tab_);
    QCoreApplication::processEvents();
  }
  void Press(UINT message, CPoint point, WPARAM flags = MK_LBUTTON) {
    tab_.SendMessage(message, flags, MAKELPARAM(point.x, point.y));
    Pump();
  }
  CPoint CentreOfTab(int drawn) const { return tab_.TabRects().at(static_cast<size_t>(drawn)).CenterPoint(); }
  CPoint CentreOfClose(int drawn) const {
    return tab_.CloseBoxRects().at(static_cast<size_t>(drawn)).CenterPoint();
  }
  // Chooses `command` in the next menu that opens, which must offer both commands.
  static void ChooseInMenu(UINT command, int* opened) {
    qv::SetPopupMenuHook([=](QMenu* open) {
      ++*opened;
      ASSERT_EQ(open->actions().size(), 2);
      ASSERT_NE(qv::FindMenuAction(open, ID_TAB_CLOSE_CURRENT), nullptr);
      ASSERT_NE(qv::FindMenuAction(open, ID_TAB_CLOSE_ALL), nullptr);
      qv::FindMenuAction(open, command)->trigger();
    });
  }

  TabParent parent_;
  CUTab tab_;
};

TEST_F(TabStripTest, ScrollableTabsStandOnTheBottomAndTheOneEndingPastTheWidthIsNotDrawn) {
  // Labels of 22 pixels (four letters; the selected bold one measures alike): each
  // tab is 3Q + T - 1 = 81 wide after the 16-pixel previous button.
  Make(300, TRUE, TRUE, {"a$abcd", "b$abcd", "c$abcd", "d$abcd"});
  tab_.ScrollTabs(TAB_SCROLL_PREVIOUS);  // back to the first pages: select tab 2, then 1, 0
  tab_.ScrollTabs(TAB_SCROLL_PREVIOUS);
  tab_.ScrollTabs(TAB_SCROLL_PREVIOUS);
  Pump();
  ASSERT_EQ(tab_.FirstVisible(), 0);
  ASSERT_EQ(tab_.TabRects().size(), 3u);
  const int top = 40 - 28;
  EXPECT_EQ(tab_.PreviousButtonRect(), CRect(0, 40 - 16, 16, 40));
  for (int i = 0; i < 3; ++i) {
    const int x = 16 + 81 * i;
    SCOPED_TRACE(i);
    EXPECT_EQ(tab_.LabelWidths()[static_cast<size_t>(i)], 22);
    EXPECT_EQ(tab_.TabRects()[static_cast<size_t>(i)], CRect(x, top + 1, x + 62 - 20 + 2, 40));
    EXPECT_EQ(tab_.CloseBoxRects()[static_cast<size_t>(i)], CRect(x + 62 - 20 + 3, top + 6, x + 62 + 5, 40 - 5));
  }
  // The fourth would end at 259 + 22 + 60 > 300: not drawn, the three before it visible.
  EXPECT_EQ(tab_.LastVisible(), 2);
  EXPECT_EQ(tab_.NextButtonRect(), CRect(259, 40 - 16, 275, 40));
}

TEST_F(TabStripTest, PlainTabsOverlapAndTheFirstPastTheWidthIsDrawnClipped) {
  // Labels of 26: TW = trunc(80 / 3 + 26) = 52; tabs at 0, 52, 104, 156, the fourth
  // ends at 208 > 200: drawn, but not counted as visible.
  Make(200, FALSE, FALSE, {"abcd", "abcd", "abcd", "abcd", "abcd", "abcd"});
  ASSERT_EQ(tab_.TabRects().size(), 4u);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(tab_.TabRects()[static_cast<size_t>(i)], CRect(52 * i, 17, 52 * i + 52, 35));
  EXPECT_EQ(tab_.LastVisible(), 2);
}

TEST_F(TabStripTest, ALabelFollowsTheDollarAndIsCutToTheWidthLimit) {
  // Plain: the limit is the width; "받은편지함" is 65 pixels, the key is not shown.
  const CString longLabel(40, QLatin1Char('x'));  // 260 pixels
  Make(200, FALSE, FALSE, {QStringLiteral(u"folder7$받은편지함"), longLabel});
  EXPECT_EQ(tab_.LabelWidths()[0], 65);
  EXPECT_EQ(tab_.LabelWidths()[1], 200 - 20 - 40);
  Press(WM_LBUTTONDOWN, CentreOfTab(0));
  ASSERT_EQ(parent_.selectedTitles.size(), 1u);
  EXPECT_EQ(parent_.selectedTitles[0], QStringLiteral(u"folder7$받은편지함"));
  EXPECT_EQ(tab_.GetSelectedTitle(), QStringLiteral(u"folder7$받은편지함"));
  EXPECT_EQ(tab_.HasTab(QStringLiteral(u"folder7$받은편지함")), 1);
  EXPECT_EQ(tab_.HasTab(QStringLiteral(u"받은편지함")), 0);
}

TEST_F(TabStripTest, TheScrollKindsMoveTheSelectionAndTheFirstVisibleTab) {
  // Buttons 32 and tabs of 82 in a strip of 300: three tabs fit beside the buttons.
  Make(300, TRUE, TRUE, {"abcd", "abcd", "abcd", "abcd", "abcd", "abcd"});
  EXPECT_EQ(tab_.GetSelected(), 5);
  EXPECT_EQ(tab_.FirstVisible(), 3) << "adding scrolls the new tab into view";
  EXPECT_TRUE(parent_.selectedTitles.empty()) << "adding does not tell the parent";

  struct Step {
    int kind;
    int selected;
    int firstVisible;
  };
  const Step steps[] = {
      {TAB_SCROLL_PREVIOUS, 4, 3}, {TAB_SCROLL_PREVIOUS, 3, 3}, {TAB_SCROLL_PREVIOUS, 2, 2},
      {TAB_SCROLL_PREVIOUS, 1, 1}, {TAB_SCROLL_PREVIOUS, 0, 0}, {TAB_SCROLL_PREVIOUS, 0, 0},
      {TAB_SCROLL_NEXT, 1, 0},     {TAB_SCROLL_NEXT, 2, 0},     {TAB_SCROLL_NEXT, 3, 1},
      {TAB_SCROLL_NEXT, 4, 2},     {TAB_SCROLL_NEXT, 5, 3},     {TAB_SCROLL_NEXT, 5, 3},
  };
  size_t told = 0;
  for (const Step& step : steps) {
    const int before = tab_.GetSelected();
    tab_.ScrollTabs(step.kind);
    Pump();
    SCOPED_TRACE(::testing::Message() << "kind " << step.kind << " from " << before);
    EXPECT_EQ(tab_.GetSelected(), step.selected);
    EXPECT_EQ(tab_.FirstVisible(), step.firstVisible);
    if (step.selected != before) ++told;
    EXPECT_EQ(parent_.selectedTitles.size(), told) << "each move tells the parent, a refused one does not";
    EXPECT_LE(tab_.FirstVisible(), tab_.GetSelected());
    EXPECT_GE(tab_.LastVisible(), tab_.GetSelected()) << "the selected tab is always in view";
  }

  // The buttons do the same as kinds 1 and 2.
  Press(WM_LBUTTONDOWN, tab_.PreviousButtonRect().CenterPoint());
  EXPECT_EQ(tab_.GetSelected(), 4);
  Press(WM_LBUTTONDOWN, tab_.NextButtonRect().CenterPoint());
  EXPECT_EQ(tab_.GetSelected(), 5);

  // Kind 4: after closing the last tab, earlier tabs come back into view while they fit.
  Press(WM_LBUTTONDOWN, CentreOfClose(2));
  EXPECT_EQ(tab_.GetSelected(), -1);
  EXPECT_EQ(tab_.FirstVisible(), 2);
  EXPECT_EQ(tab_.Titles().size(), 5);
}

TEST_F(TabStripTest, ClosingAnUnselectedTabKeepsTheSelectionAndClosingTheSelectedLeavesNone) {
  Make(400, TRUE, TRUE, {"one$abcd", "two$abcd", "three$abcd"});
  ASSERT_EQ(tab_.GetSelectedTitle(), CString("three$abcd"));
  Press(WM_LBUTTONDOWN, CentreOfClose(0));
  EXPECT_EQ(tab_.GetSelectedTitle(), CString("three$abcd"));
  EXPECT_EQ(tab_.GetSelected(), 1);
  EXPECT_EQ(parent_.Closed(), 0u);

  Press(WM_LBUTTONDOWN, CentreOfClose(1));
  EXPECT_EQ(tab_.GetSelected(), -1);
  EXPECT_TRUE(tab_.GetSelectedTitle().isEmpty());
  EXPECT_EQ(parent_.Closed(), 1u);
  EXPECT_EQ(tab_.Titles(), CStringArray({"two$abcd"}));

  // On a strip that is not closable a press on the close box does nothing.
  tab_.DestroyWindow();
  CUTab plain;
  ASSERT_TRUE(plain.Create(CRect(0, 0, 400, 40), &parent_, TRUE, FALSE));
  plain.AddTab("x$abcd");
  plain.AddTab("y$abcd");
  skintest::Picture(plain);
  plain.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON,
                    MAKELPARAM(plain.CloseBoxRects()[0].left + 1, plain.CloseBoxRects()[0].top + 1));
  EXPECT_EQ(plain.Titles().size(), 2);
  EXPECT_EQ(plain.GetSelected(), 1);
}

TEST_F(TabStripTest, TheRightButtonMenuClosesTheCurrentTabOrAll) {
  Make(400, TRUE, TRUE, {"one$abcd", "two$abcd", "three$abcd"});
  int opened = 0;
  ChooseInMenu(ID_TAB_CLOSE_CURRENT, &opened);
  Press(WM_RBUTTONDOWN, CentreOfTab(1), 0);
  EXPECT_EQ(opened, 1);
  ASSERT_FALSE(parent_.selectedTitles.empty());
  EXPECT_EQ(parent_.selectedTitles.back(), CString("two$abcd")) << "the pressed tab is selected first";
  EXPECT_EQ(tab_.Titles(), CStringArray({"one$abcd", "three$abcd"}));
  EXPECT_EQ(tab_.GetSelectedTitle(), CString("one$abcd")) << "the tab before it is selected";
  EXPECT_EQ(parent_.Closed(), 1u);

  ChooseInMenu(ID_TAB_CLOSE_ALL, &opened);
  Press(WM_RBUTTONDOWN, CentreOfTab(1), 0);
  EXPECT_EQ(opened, 2);
  EXPECT_TRUE(tab_.Titles().isEmpty());
  EXPECT_TRUE(tab_.GetSelectedTitle().isEmpty());
  EXPECT_EQ(parent_.Closed(), 2u);
}

TEST_F(TabStripTest, LeftAndRightStepThroughTheTabs) {
  Make(300, TRUE, TRUE, {"abcd", "abcd", "abcd", "abcd", "abcd", "abcd"});
  tab_.SendMessage(WM_KEYDOWN, VK_RIGHT, 0);
  EXPECT_EQ(tab_.GetSelected(), 5) << "nothing right of the last";
  for (int expected : {4, 3, 2}) {
    tab_.SendMessage(WM_KEYDOWN, VK_LEFT, 0);
    Pump();
    EXPECT_EQ(tab_.GetSelected(), expected);
  }
  EXPECT_EQ(tab_.FirstVisible(), 2) << "Left past the first visible tab scrolls";
  for (int i = 0; i < 3; ++i) tab_.SendMessage(WM_KEYDOWN, VK_RIGHT, 0);
  EXPECT_EQ(tab_.GetSelected(), 5);
  EXPECT_EQ(tab_.FirstVisible(), 2) << "Right selects beyond the visible tabs without scrolling";
  EXPECT_EQ(parent_.selectedTitles.size(), 6u);
}

TEST_F(TabStripTest, NoTabShowsTheHoverPictureBeforeThePointerComes) {
  // Pictures of one colour each: normal grey, hover yellow, selected blue.
  for (const char* set : {"1", "2"}) {
    skintest::WriteStrip(folders_.CustomSkinDir(), QStringLiteral("msgbox_tab_subject%1_normal.png").arg(set),
                         {QColor(200, 200, 200)}, 80, 28);
    skintest::WriteStrip(folders_.CustomSkinDir(), QStringLiteral("msgbox_tab_subject%1_over.png").arg(set),
                         {QColor(250, 230, 0)}, 80, 28);
    skintest::WriteStrip(folders_.CustomSkinDir(), QStringLiteral("msgbox_tab_subject%1_selected.png").arg(set),
                         {QColor(0, 0, 250)}, 80, 28);
  }
  Make(400, FALSE, FALSE, {"ab", "ab", "ab", "ab"});
  auto tabColour = [&](int i) {
    const CRect r = tab_.TabRects()[static_cast<size_t>(i)];
    return skintest::At(skintest::Picture(tab_), r.left + 22, r.top + 1);
  };
  EXPECT_EQ(tab_.GetHover(), -1);
  EXPECT_EQ(tabColour(2), QColor(200, 200, 200)) << "the third tab is not hovered at the start";
  EXPECT_EQ(tabColour(3), QColor(0, 0, 250));
  tab_.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(CentreOfTab(1).x, CentreOfTab(1).y));
  EXPECT_EQ(tab_.GetHover(), 1);
  EXPECT_EQ(tabColour(1), QColor(250, 230, 0));
  // The pointer is not really there: the leave it posts clears the hover.
  QCoreApplication::processEvents();
  EXPECT_EQ(tab_.GetHover(), -1);
  EXPECT_EQ(tabColour(1), QColor(200, 200, 200));
}

}  // namespace
