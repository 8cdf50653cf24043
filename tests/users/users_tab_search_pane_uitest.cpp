// The total search's controls on the users tab: the AND button's detailed search
// pane (its rows and their layout, the criteria each row gives, the fade with the
// mouse, the removal of inputs and rows, and the tab's rules for when it shows) and
// the OR button's extra keyword boxes on the search bar.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QCursor>

#include "common/startup_switches.h"
#include "ui/list/list_messages.h"
#include "ui/skin/skin_edit_messages.h"
#include "users/sub_user_view.h"
#include "users/tab/search_pane_messages.h"
#include "users/users_tab_fixture.h"

namespace {

// Drives a live tab page with window messages and reads back geometry, texts, alpha and row
// counts. The total-search switch is on before the page is made, and the result page is shown
// before a test begins. The pane is opened by the AND button's command, then worked through
// commands, posted notices and timer messages sent by hand, so that no test waits for a clock. The
// mouse position is an input as well: it picks the row for the OR switch and decides the fade.
// Handlers post part of their work, so that work is delivered before a result is read.
constexpr int kWidth = 400;
constexpr int kHeight = 600;

// Posts that handlers post in turn (a relayout after a removal, the pane's end to
// the tab) are delivered too: each round delivers one more link of the chain.
void Deliver() {
  for (int round = 0; round < 4; ++round) QCoreApplication::sendPostedEvents();
}

class UsersTabSearchPaneTest : public qvtest::UsersTabPageTest {
 protected:
  UsersTabSearchPaneTest() : UsersTabPageTest(kWidth, kHeight) {}
  void SetUp() override {
    UsersTabPageTest::SetUp();
    // Stored before MakePage so that the page is built with total search already on. The switch
    // outlives the page, so TearDown stores 0 again, or a later test in this process would start
    // with it on.
    Switches().useTotalSearch.store(1);
    // A fatal failure inside a helper only leaves that helper; this wrapper ends SetUp too, before
    // page_ is used.
    ASSERT_NO_FATAL_FAILURE(MakePage());
    page_->ShowPage(CSubUserView::kResultsPage, false);
  }
  void TearDown() override {
    Switches().useTotalSearch.store(0);
    UsersTabPageTest::TearDown();
  }
  // SendMessage runs the command handler before it returns, and Deliver then flushes what that
  // handler posted, so a caller can check the result at once.
  void Press(CWnd& window, UINT id) {
    window.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
    Deliver();
  }
  CTransparentSearchPane& OpenPane() {
    Press(*page_, CUsersSearchRow::kAndButtonId);
    return page_->SearchPane();
  }
  // The pane's child in the pane's client coordinates.
  static CRect InPane(CTransparentSearchPane& pane, CWnd& child) {
    // Window rectangles are in screen coordinates. Converting them keeps the expected numbers
    // independent of where the page stands on the screen.
    CRect r;
    child.GetWindowRect(&r);
    pane.ScreenToClient(&r);
    return r;
  }
  // The cursor is moved first because the timer handler goes by its position. Sending the timer
  // message directly makes one fade step happen exactly here.
  static void PollAt(CTransparentSearchPane& pane, int x, int y) {
    QCursor::setPos(x, y);
    pane.SendMessage(WM_TIMER, CTransparentSearchPane::kFadeTimer, 0);
  }
  void PollTab() { page_->SendMessage(WM_TIMER, CSubUserView::kSearchPanePollTimer, 0); }
  // Inputs of one row share a command id, so the window handle in the second parameter tells which
  // of them goes. The input reference must not be used after Deliver, since the input may be gone
  // by then.
  static void DeleteInput(CTransparentSearchPane& pane, int row, int index) {
    CUSearchTextInput& input = pane.Input(row, index);
    pane.PostMessage(UM_SEARCH_CLEARED, static_cast<WPARAM>(input.GetCommandId()),
                     static_cast<LPARAM>(input.GetSafeHwnd()));
    Deliver();
  }
};

TEST_F(UsersTabSearchPaneTest, TheAndButtonOpensThePaneUnderTheBarAndItsSwitchesAddRowsAndInputs) {
  CTransparentSearchPane& pane = OpenPane();
  ASSERT_NE(pane.GetSafeHwnd(), 0u);
  EXPECT_TRUE(page_->SearchPaneShown());
  CString title;
  pane.GetWindowText(title);
  EXPECT_EQ(title, "QuorvexDesk Search Pane");
  EXPECT_NE(pane.GetExStyle() & WS_EX_LAYERED, 0u);
  EXPECT_EQ(pane.GetLayeredAlpha(), CTransparentSearchPane::kOpaqueAlpha);
  CRect page;
  page_->GetWindowRect(&page);
  CRect area;
  pane.GetWindowRect(&area);
  // One pixel in from each side of the page, 42 below its top, and 34 high for a single row.
  EXPECT_EQ(area, CRect(page.left + 1, page.top + 42, page.right - 1, page.top + 42 + 34));
  ASSERT_EQ(pane.RowCount(), 1);
  const int w = pane.AndSwitch(0).GetImageWidth();
  const int inner = area.Width();
  ASSERT_GT(w, 0);
  EXPECT_EQ(InPane(pane, pane.AndSwitch(0)).TopLeft(), CPoint(10, 0));
  EXPECT_EQ(InPane(pane, pane.OrSwitch(0)).TopLeft(), CPoint(10 + w, 0));
  // The list starts 8 pixels after the second switch and is 80 wide and 26 high; the input follows
  // after a gap of 5.
  EXPECT_EQ(InPane(pane, pane.FieldList(0)), CRect(2 * w + 18, 0, 2 * w + 98, 26));
  // The input takes the rest of the row up to a right margin of 10. With w = 20 and inner = 398 it
  // starts at 143, is 245 wide and ends at 388.
  EXPECT_EQ(InPane(pane, pane.Input(0, 0)), CRect(2 * w + 103, 0, 2 * w + 103 + (inner - 2 * w - 113), 26));
  EXPECT_EQ(pane.FieldList(0).GetText(), QStringLiteral(u"이름"));

  Press(pane, CTransparentSearchPane::kAndSwitchId);
  ASSERT_EQ(pane.RowCount(), 2);
  pane.GetWindowRect(&area);
  EXPECT_EQ(area.Height(), 68);
  EXPECT_EQ(InPane(pane, pane.AndSwitch(1)).top, 34);
  // Rows have different input ids, which is how a notice from an input can be traced to its row.
  EXPECT_NE(pane.Input(1, 0).GetCommandId(), pane.Input(0, 0).GetCommandId());
  // The OR switch under the mouse takes the input; a press elsewhere adds none.
  CRect orSwitch;
  pane.OrSwitch(1).GetWindowRect(&orSwitch);
  QCursor::setPos(orSwitch.CenterPoint().x, orSwitch.CenterPoint().y);
  // Both rows' OR switches send this same id, so the command alone names no row and the cursor has
  // to stand over the switch that is meant.
  Press(pane, CTransparentSearchPane::kOrSwitchId);
  QCursor::setPos(page.right + 50, page.bottom + 50);
  Press(pane, CTransparentSearchPane::kOrSwitchId);
  EXPECT_EQ(pane.InputCount(0), 1);
  ASSERT_EQ(pane.InputCount(1), 2);
  EXPECT_EQ(pane.Input(1, 1).GetCommandId(), pane.Input(1, 0).GetCommandId());
  // Inputs share the width in whole pixels. With w = 20 and inner = 398, 245 / 2 gives 122, so the
  // second input runs from 265 to 387 and one pixel is left over.
  const int half = (inner - 2 * w - 113) / 2;
  EXPECT_EQ(InPane(pane, pane.Input(1, 1)), CRect(2 * w + 103 + half, 34, 2 * w + 103 + 2 * half, 60));
  // A second press of AND leaves the open pane as it is.
  Press(*page_, CUsersSearchRow::kAndButtonId);
  EXPECT_EQ(pane.RowCount(), 2);
}

TEST_F(UsersTabSearchPaneTest, EachRowGivesItsFieldCodeAndItsWordsJoined) {
  CTransparentSearchPane& pane = OpenPane();
  CStringArray criteria;
  pane.BuildCriteria(criteria);
  EXPECT_TRUE(criteria.isEmpty()) << "rows without words give nothing";
  // Row 0 on the first field: "A", "", "B"; row 1 on the fourth field: one word.
  CRect orSwitch;
  pane.OrSwitch(0).GetWindowRect(&orSwitch);
  QCursor::setPos(orSwitch.CenterPoint().x, orSwitch.CenterPoint().y);
  Press(pane, CTransparentSearchPane::kOrSwitchId);
  Press(pane, CTransparentSearchPane::kOrSwitchId);
  // Two presses make three rows. The third never gets a word, so it must add nothing to the
  // criteria below.
  Press(pane, CTransparentSearchPane::kAndSwitchId);
  Press(pane, CTransparentSearchPane::kAndSwitchId);
  ASSERT_EQ(pane.InputCount(0), 3);
  // The input between these two stays empty and is skipped in the joining: the result is A||B,
  // with no doubled separator.
  pane.Input(0, 0).SetText("A");
  pane.Input(0, 2).SetText("B");
  pane.Input(1, 0).SetText(QStringLiteral(u"과장"));
  // The first parameter is the zero-based field index, so 3 is the fourth name; the handle of the
  // list tells which row changes.
  pane.PostMessage(UM_COMBO_SELECTED, 3, static_cast<LPARAM>(pane.FieldList(1).GetSafeHwnd()));
  pane.PostMessage(UM_COMBO_SELECTED, 99, static_cast<LPARAM>(pane.FieldList(1).GetSafeHwnd()));
  Deliver();
  EXPECT_EQ(pane.FieldList(1).GetText(), QStringLiteral(u"직책/직급")) << "an index outside the names is ignored";
  pane.BuildCriteria(criteria);
  EXPECT_EQ(criteria, (CStringArray{"name=A||B", QStringLiteral(u"position=과장")}));
  // The site's one field replaces the table: other positions get an empty code.
  folders_.Installed("Client.ini", "CLIENT", "ADD_SEARCH_FIELD", "fullname");
  // The setting was changed on disk after values may have been read, so cached values are dropped
  // before the next build.
  ClearIniValueCache();
  criteria.clear();
  pane.BuildCriteria(criteria);
  // Row 1 still holds index 3. A table of one field has nothing there, so only the code is lost
  // and the word stays.
  EXPECT_EQ(criteria, (CStringArray{"fullname=A||B", QStringLiteral(u"=과장")}));
}

TEST_F(UsersTabSearchPaneTest, ThePaneFadesAwayFromTheMouseOnlyOnceTheMouseHasBeenOverIt) {
  CTransparentSearchPane& pane = OpenPane();
  CRect area;
  pane.GetWindowRect(&area);
  // Right of and below the pane, so the point is also outside the strip above it that counts as
  // the pane.
  const CPoint away(area.right + 100, area.bottom + 200);
  PollAt(pane, away.x, away.y);
  EXPECT_EQ(pane.GetLayeredAlpha(), 255) << "opaque until first entered";
  PollAt(pane, area.left + 50, area.top + 10);
  EXPECT_EQ(pane.GetLayeredAlpha(), 255);
  PollAt(pane, away.x, away.y);
  EXPECT_EQ(pane.GetLayeredAlpha(), CTransparentSearchPane::kFadedAlpha);
  EXPECT_TRUE(pane.IsFaded());
  // The search bar's 44 pixels above count as the pane; one more does not.
  PollAt(pane, area.left + 50, area.top - 44);
  EXPECT_EQ(pane.GetLayeredAlpha(), 255);
  PollAt(pane, area.left + 50, area.top - 45);
  EXPECT_EQ(pane.GetLayeredAlpha(), CTransparentSearchPane::kFadedAlpha);
}

TEST_F(UsersTabSearchPaneTest, DeletingInputsKeepsARowWhileItHasOneAndTheLastRowClosesThePane) {
  CTransparentSearchPane& pane = OpenPane();
  Press(pane, CTransparentSearchPane::kAndSwitchId);
  CRect orSwitch;
  pane.OrSwitch(0).GetWindowRect(&orSwitch);
  QCursor::setPos(orSwitch.CenterPoint().x, orSwitch.CenterPoint().y);
  Press(pane, CTransparentSearchPane::kOrSwitchId);
  ASSERT_EQ(pane.InputCount(0), 2);
  DeleteInput(pane, 0, 1);
  ASSERT_EQ(pane.RowCount(), 2);
  EXPECT_EQ(pane.InputCount(0), 1);
  // This is the row's last input, so the whole row goes and the former row 1 is row 0 from here
  // on.
  DeleteInput(pane, 0, 0);
  ASSERT_EQ(pane.RowCount(), 1);
  CRect area;
  pane.GetWindowRect(&area);
  EXPECT_EQ(area.Height(), 34);
  EXPECT_EQ(InPane(pane, pane.AndSwitch(0)).top, 0) << "the rows move up";
  DeleteInput(pane, 0, 0);
  // The window is gone but the pane object is still there to be asked; the page learns of the end
  // through a posted message, which DeleteInput has delivered.
  EXPECT_EQ(pane.GetSafeHwnd(), 0u);
  EXPECT_FALSE(page_->SearchPaneShown());
  // Opened again it starts from one empty row.
  CTransparentSearchPane& again = OpenPane();
  EXPECT_EQ(again.RowCount(), 1);
  EXPECT_EQ(again.GetLayeredAlpha(), 255);
}

TEST_F(UsersTabSearchPaneTest, ThePaneShowsOnlyOnTheResultPageAndStepsAsideForAFocusedResultList) {
  CTransparentSearchPane& pane = OpenPane();
  EXPECT_TRUE(pane.IsWindowVisible());
  // The first parameter is the list's handle and the second is 1 for focus gained. The pane's
  // visibility is checked after a poll, which applies the new focus.
  page_->SendMessage(UM_LIST_FOCUS, static_cast<WPARAM>(page_->GetSearchResult().GetSafeHwnd()), 1);
  PollTab();
  EXPECT_FALSE(pane.IsWindowVisible()) << "a focused result list";
  page_->SendMessage(UM_LIST_FOCUS, static_cast<WPARAM>(page_->GetOrgTree().GetSafeHwnd()), 1);
  page_->SendMessage(UM_EDIT_FOCUS, 0, 0);
  PollTab();
  EXPECT_FALSE(pane.IsWindowVisible()) << "neither another list nor a lost focus lets it back";
  page_->SendMessage(UM_EDIT_FOCUS, 1, 0);
  PollTab();
  EXPECT_TRUE(pane.IsWindowVisible());
  // No poll comes before the first check: a page change has to hide the pane within the call, and
  // the later poll must not bring it back.
  page_->ShowPage(CSubUserView::kChartPage, false);
  EXPECT_FALSE(pane.IsWindowVisible());
  PollTab();
  EXPECT_FALSE(pane.IsWindowVisible()) << "only the result page";
  page_->ShowPage(CSubUserView::kResultsPage, false);
  EXPECT_TRUE(pane.IsWindowVisible());
  page_->ShowWindow(SW_HIDE);
  EXPECT_FALSE(pane.IsWindowVisible()) << "hidden with the tab";
  page_->ShowWindow(SW_SHOW);
  EXPECT_TRUE(pane.IsWindowVisible());
}

TEST_F(UsersTabSearchPaneTest, TheOrButtonAddsKeywordBoxesInPlaceOfTheKeywordBoxOnTheResultPage) {
  CUsersSearchRow& row = page_->SearchRow();
  ASSERT_EQ(row.ExtraBoxCount(), 1);
  EXPECT_TRUE(row.AndButton().IsWindowVisible());
  EXPECT_TRUE(row.OrButton().IsWindowVisible());
  EXPECT_FALSE(row.SearchBox().IsWindowVisible());
  const CRect one = Placed(row.ExtraBox(0));
  Press(*page_, CUsersSearchRow::kOrButtonId);
  ASSERT_EQ(row.ExtraBoxCount(), 2);
  const CRect first = Placed(row.ExtraBox(0));
  const CRect second = Placed(row.ExtraBox(1));
  EXPECT_EQ(first.left, one.left);
  EXPECT_EQ(second.left, first.right);
  // The boxes split the single box's width in whole pixels: a width of 201 would give the first
  // one 100.
  EXPECT_EQ(first.Width(), one.Width() / 2);
  EXPECT_LE(second.right, Placed(row.SearchButton()).left) << "the boxes end before the search button";
  row.ExtraBox(0).SetText("A");
  row.ExtraBox(1).SetText("B");
  EXPECT_EQ(row.JoinedExtraTexts(), "A||B");
  // A delete button takes its box away, but never the only one.
  page_->PostMessage(UM_SEARCH_CLEARED, CUsersSearchRow::kSearchBoxId, static_cast<LPARAM>(row.ExtraBox(0).GetSafeHwnd()));
  Deliver();
  ASSERT_EQ(row.ExtraBoxCount(), 1);
  EXPECT_EQ(row.ExtraBox(0).GetText(), "B");
  EXPECT_EQ(Placed(row.ExtraBox(0)), one);
  page_->PostMessage(UM_SEARCH_CLEARED, CUsersSearchRow::kSearchBoxId, static_cast<LPARAM>(row.ExtraBox(0).GetSafeHwnd()));
  Deliver();
  EXPECT_EQ(row.ExtraBoxCount(), 1);
  // Another page shows the keyword box again, and the AND and OR buttons go.
  page_->ShowPage(CSubUserView::kChartPage, false);
  EXPECT_TRUE(row.SearchBox().IsWindowVisible());
  EXPECT_FALSE(row.ExtraBox(0).IsWindowVisible());
  EXPECT_FALSE(row.AndButton().IsWindowVisible());
}

}  // namespace
