// The users tab's frame: the trees (split or not as the installed Client.ini says),
// where they go under the band and above the banner, the split bar and its drag, the
// first-generation search row, the page switching of ShowPage and of the tree-page
// message, and the band and bar pixels.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <memory>

#include "common/session_state.h"
#include "common/settings_reader.h"
#include "common/startup_switches.h"
#include "mainview/quick_menu_actions.h"
#include "net/server_database_commands.h"
#include "org/only_group_tree_view.h"
#include "platform/draw/memory_dc.h"
#include "storage/database_interface.h"
#include "storage/db_emulator.h"
#include "storage/scheme_version.h"
#include "ui/skin/splitter_bar.h"
#include "ui/skinned_test.h"
#include "users/sub_user_view.h"
#include "users/tab/tree_layout.h"
#include "users/users_tab_fixture.h"

namespace {

// Builds the users page at a fixed size and checks control ids, visibility, rectangles and pixels
// against numbers worked out from that size. Client.ini values and the multi-search switch are set
// before MakePage, because the page picks its trees and search row while it is built. ShowPage and
// window messages then change the page, and Placed and IsWindowVisible read back the outcome. The
// split arithmetic is also tested by itself through PlaceUsersSplit, and painting is read from an
// off-screen image.
constexpr int kWidth = 300;
constexpr int kHeight = 600;

class UsersTabLayoutTest : public qvtest::UsersTabPageTest {
 protected:
  UsersTabLayoutTest() : UsersTabPageTest(kWidth, kHeight) {}
  // Call before MakePage: an existing page keeps the trees it was built with. The cache is cleared
  // so that the next read sees the new file values.
  void Split(const CString& org, const CString& buddy) {
    folders_.Installed("Client.ini", "TREE", "SPLIT_ORG_USER_LIST_VIEW", org);
    folders_.Installed("Client.ini", "TREE", "SPLIT_BUDDY_USER_LIST_VIEW", buddy);
    ClearIniValueCache();
  }
  // Tells the two kinds of tree apart by their runtime class, as both are handed out as
  // CUTreeView.
  static bool IsSplit(CUTreeView& tree) { return dynamic_cast<CUOnlyGroupTreeView*>(&tree) != nullptr; }
};

TEST_F(UsersTabLayoutTest, OnlyAnExactYSplitsATreeIntoItsGroupsAndAUserList) {
  const struct {
    const char* org;
    const char* buddy;
    bool orgSplit;
    bool buddySplit;
  } cases[] = {{"Y", "Y", true, true}, {"y", "Y", false, true}, {"Y", "N", true, false}, {"", "yes", false, false}};
  // Lower-case "y", "yes" and an empty value all leave the tree whole. The mixed rows show that
  // the two settings act independently.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.org) + "/" + c.buddy);
    Split(c.org, c.buddy);
    ASSERT_NO_FATAL_FAILURE(MakePage());
    EXPECT_EQ(page_->GetOrgTree().GetDlgCtrlID(), 1000);
    EXPECT_EQ(page_->GetBuddyTree().GetDlgCtrlID(), 1005);
    EXPECT_EQ(IsSplit(page_->GetOrgTree()), c.orgSplit);
    EXPECT_EQ(IsSplit(page_->GetBuddyTree()), c.buddySplit);
    // Fatal, because the lines below dereference the list wherever a split is expected.
    ASSERT_EQ(page_->GetOrgUserList() != nullptr, c.orgSplit);
    ASSERT_EQ(page_->GetBuddyUserList() != nullptr, c.buddySplit);
    if (c.orgSplit) {
      EXPECT_EQ(page_->GetOrgUserList()->GetDlgCtrlID(), 1015);
      // The group tree must be wired to the very list object the page hands out, not to another
      // one.
      EXPECT_EQ(static_cast<CUOnlyGroupTreeView&>(page_->GetOrgTree()).GetUserList(), page_->GetOrgUserList());
    }
    if (c.buddySplit) {
      EXPECT_EQ(page_->GetBuddyUserList()->GetDlgCtrlID(), 1014);
    }
    EXPECT_EQ(page_->GetPage(), CSubUserView::kMyListPage) << "the tab starts on the my list";
    // The starting page is recorded, yet neither tree appears until ShowPage is called.
    EXPECT_FALSE(page_->GetOrgTree().IsWindowVisible());
    EXPECT_FALSE(page_->GetBuddyTree().IsWindowVisible());
  }
}

TEST_F(UsersTabLayoutTest, ASplitBlockSettlesAtHalfAndTheBarMovesWithinItsRange) {
  // The last argument is the height kept free at the bottom, so the area ends at 520. It starts at
  // 43, below 42 rows of band and one row of line.
  const CRect area = UsersTreeArea(kWidth, kHeight, 80);
  EXPECT_EQ(area, CRect(0, 43, kWidth, kHeight - 80));
  const struct {
    // Pixels from the top of the area to the bar; -1 stands for a bar not placed yet, which
    // settles at half.
    int offset;
    int settled;
    int barTop;
    // How far the bar may move from where it is now, not a position. At offset 100 the range -96
    // to 373 lets it reach offsets 4 to 473, which leaves 4 pixels above it and keeps its own 4
    // pixels inside the 477.
    int rangeMinimum;
    int rangeMaximum;
  } cases[] = {
      // A = 477: (477 - 4) / 2 = 236.
      {-1, 236, 43 + 236, 4 - 236, 477 - 4 - 236},
      {100, 100, 143, -96, 373},
      {4, 4, 47, 0, 469},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.offset);
    // A copy, because PlaceUsersSplit writes the settled offset back into its argument.
    int offset = c.offset;
    const UsersSplitPlacement placed = PlaceUsersSplit(area, offset);
    EXPECT_EQ(offset, c.settled);
    // Tree, bar and list must fill the area with no gap or overlap, each starting where the one
    // above ends.
    EXPECT_EQ(placed.tree, CRect(0, 43, kWidth, c.barTop));
    EXPECT_EQ(placed.bar, CRect(0, c.barTop, kWidth, c.barTop + 4));
    EXPECT_EQ(placed.list, CRect(0, c.barTop + 4, kWidth, kHeight - 80));
    EXPECT_EQ(placed.rangeMinimum, c.rangeMinimum);
    EXPECT_EQ(placed.rangeMaximum, c.rangeMaximum);
  }
}

TEST_F(UsersTabLayoutTest, TreesSitUnderTheBandAndADraggedBarResizesOnlyThePageOnShow) {
  Split("Y", "N");
  ASSERT_NO_FATAL_FAILURE(MakePage());
  page_->ShowPage(CSubUserView::kChartPage, false);
  // A = 600 - 43 = 557: the group tree takes (557 - 4) / 2 = 276 pixels.
  EXPECT_EQ(page_->OrgSplitOffset(), 276);
  // The tree ends at 43 + 276 = 319, the bar takes 4 pixels, and the list runs from 323 to the
  // page's bottom.
  EXPECT_EQ(Placed(page_->GetOrgTree()), CRect(0, 43, kWidth, 319));
  EXPECT_EQ(page_->CurrentSplitBar(), CRect(0, 319, kWidth, 323));
  EXPECT_EQ(Placed(*page_->GetOrgUserList()), CRect(0, 323, kWidth, kHeight));
  // An unsplit tree gets the whole area, and it is placed even while its page is hidden.
  EXPECT_EQ(Placed(page_->GetBuddyTree()), CRect(0, 43, kWidth, kHeight));
  EXPECT_TRUE(page_->GetOrgUserList()->IsWindowVisible());

  // The message carries a signed distance in an unsigned parameter, hence the cast. 276 - 100 =
  // 176 puts the tree's bottom at 219 and the list's top at 223.
  page_->SendMessage(UM_SPLITTER_MOVED, static_cast<WPARAM>(-100), 0);
  EXPECT_EQ(page_->OrgSplitOffset(), 176);
  EXPECT_EQ(Placed(page_->GetOrgTree()), CRect(0, 43, kWidth, 219));
  EXPECT_EQ(Placed(*page_->GetOrgUserList()), CRect(0, 223, kWidth, kHeight));
  // The my list is not split: a bar's report there moves nothing.
  page_->ShowPage(CSubUserView::kMyListPage, false);
  EXPECT_TRUE(page_->CurrentSplitBar().IsRectEmpty());
  page_->SendMessage(UM_SPLITTER_MOVED, 50, 0);
  // The chart's offset is untouched, so its division is kept while another page is on show.
  EXPECT_EQ(page_->OrgSplitOffset(), 176);
  EXPECT_FALSE(page_->GetOrgUserList()->IsWindowVisible());
  // A resize to nothing lays nothing out.
  page_->SendMessage(WM_SIZE, 0, 0);
  EXPECT_EQ(Placed(page_->GetBuddyTree()), CRect(0, 43, kWidth, kHeight));
}

TEST_F(UsersTabLayoutTest, ShowPageShowsItsTreeOrTheResultsAndRecordsAnyValue) {
  Split("Y", "Y");
  ASSERT_NO_FATAL_FAILURE(MakePage());
  // Page 1 is the chart, 2 the my list and 3 the search results. The other values show none of
  // them but must still come back from GetPage.
  const struct {
    int page;
    bool chart;
    bool myList;
  } cases[] = {{1, true, false}, {2, false, true}, {3, false, false}, {4, false, false}, {5, false, false},
               {0, false, false}, {9, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.page);
    page_->ShowPage(c.page, true);
    EXPECT_EQ(page_->GetPage(), c.page);
    EXPECT_EQ(page_->GetOrgTree().IsWindowVisible() != FALSE, c.chart);
    // A user list follows its tree's visibility, or it would stay on screen over another page.
    EXPECT_EQ(page_->GetOrgUserList()->IsWindowVisible() != FALSE, c.chart);
    EXPECT_EQ(page_->GetBuddyTree().IsWindowVisible() != FALSE, c.myList);
    EXPECT_EQ(page_->GetBuddyUserList()->IsWindowVisible() != FALSE, c.myList);
    EXPECT_EQ(page_->GetSearchResult().IsWindowVisible() != FALSE, c.page == 3);
    EXPECT_EQ(page_->SearchRow().SortButton().IsWindowVisible() != FALSE, c.page == 3);
  }
  // The result list lies under the second row, down to the page's bottom.
  EXPECT_EQ(page_->GetSearchResult().GetDlgCtrlID(), 1007);
  EXPECT_EQ(Placed(page_->GetSearchResult()), CRect(0, 88, kWidth, kHeight));
  page_->ShowPage(3, false);
  // With lParam 1, wParam 0 asks for the chart, so the page leaves the results.
  page_->SendMessage(UM_SWITCH_USERS_VIEW, 0, 1);
  EXPECT_FALSE(page_->GetSearchResult().IsWindowVisible()) << "the tree-page message hides the results";
}

TEST_F(UsersTabLayoutTest, TheTreePageMessageChoosesOrTogglesThePage) {
  ASSERT_NO_FATAL_FAILURE(MakePage());
  // With lParam 1, wParam picks the page: 1 the my list, 0 the chart. The 5, 5 rows toggle: the my
  // list goes to the chart, while the chart and the results go to the my list. Page 4 stays put on
  // 1, 0, and page 5 goes to the my list on 0, 0.
  const struct {
    int from;
    WPARAM wParam;
    LPARAM lParam;
    int to;
  } cases[] = {{1, 1, 1, 2}, {3, 1, 1, 2}, {2, 0, 1, 1}, {4, 0, 1, 1}, {2, 5, 5, 1}, {1, 5, 5, 2},
               {3, 5, 5, 2}, {4, 1, 0, 4}, {5, 0, 0, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << ": " << c.wParam << ", " << c.lParam);
    page_->ShowPage(c.from, false);
    // Gives every case the same page size before the message; the position is left alone.
    page_->SetWindowPos(nullptr, 0, 0, kWidth, kHeight, SWP_NOZORDER | SWP_NOMOVE);
    page_->SendMessage(UM_SWITCH_USERS_VIEW, c.wParam, c.lParam);
    EXPECT_EQ(page_->GetPage(), c.to);
    EXPECT_EQ(page_->GetOrgTree().IsWindowVisible() != FALSE, c.to == 1);
    EXPECT_EQ(page_->GetBuddyTree().IsWindowVisible() != FALSE, c.to == 2);
  }
}

// The first-generation row: the type box from the margin, the keyword box up to the
// search button at the right margin, the second row's buttons at the right edge; in
// multi-search mode the department box comes first.
TEST_F(UsersTabLayoutTest, TheSearchRowIsCreatedWithItsIdsAndPlacedAcrossTheBand) {
  // In multi-search mode the department box spans 10 to 80, and a gap of 5 puts the type box at 85
  // instead of 10.
  const struct {
    int multiSearch;
    int typeLeft;
  } cases[] = {{0, 10}, {1, 85}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.multiSearch);
    // Set before the page is made, since the search row is created with it.
    Switches().multiSearch.store(c.multiSearch);
    ASSERT_NO_FATAL_FAILURE(MakePage());
    CUsersSearchRow& row = page_->SearchRow();
    // Hidden controls are listed too: they must already exist with their ids, even though they are
    // not shown at first.
    const struct {
      CWnd* window;
      int id;
      bool visible;
    } windows[] = {{&row.SearchBox(), 1001, true},         {&row.SearchButton(), 1002, true},
                   {&row.PressedSearchButton(), 1003, false}, {&row.SearchTypeBox(), 1004, true},
                   {&row.DeleteAllButton(), 1006, false},   {&row.ChartButton(), 1008, false},
                   {&row.MyListButton(), 1009, false},      {&row.SortButton(), 1010, false},
                   {&row.DepartmentBox(), 1013, c.multiSearch != 0}};
    for (const auto& w : windows) {
      SCOPED_TRACE(w.id);
      ASSERT_NE(w.window->GetSafeHwnd(), 0);
      EXPECT_EQ(w.window->GetDlgCtrlID(), w.id);
      EXPECT_EQ(w.window->IsWindowVisible() != FALSE, w.visible);
    }
    const int buttonWidth = row.SearchButton().GetImageWidth();
    // A missing skin image would have width 0, and the placements below would then prove little.
    ASSERT_GT(buttonWidth, 0);
    EXPECT_EQ(Placed(row.SearchButton()), CRect(kWidth - 10 - buttonWidth, 8, kWidth - 10,
                                                 8 + row.SearchButton().GetImageHeight()));
    const int typeRight = c.multiSearch != 0 ? 175 : 110;
    EXPECT_EQ(Placed(row.SearchTypeBox()), CRect(c.typeLeft, 8, typeRight, 34));
    // The keyword box takes what is left, with 5 pixels free on either side: from 115, or 180 in
    // multi-search mode, to 5 before the button.
    EXPECT_EQ(Placed(row.SearchBox()), CRect(typeRight + 5, 8, kWidth - 10 - buttonWidth - 5, 34));
    if (c.multiSearch != 0) {
      EXPECT_EQ(Placed(row.DepartmentBox()), CRect(10, 8, 80, 34));
    }
    EXPECT_EQ(Placed(row.MyListButton()).right, kWidth - 10);
    EXPECT_EQ(Placed(row.MyListButton()).top, 51);
    // The my-list button ends at 290. One image width and a gap of 10 to its left give 280 minus
    // the width, which assumes both buttons have equally wide images.
    EXPECT_EQ(Placed(row.ChartButton()).right, kWidth - 20 - row.ChartButton().GetImageWidth());
    EXPECT_EQ(Placed(row.SortButton()), CRect(kWidth - 10 - row.SortButton().GetImageWidth(), 54, kWidth - 10,
                                              54 + row.SortButton().GetImageHeight()));
  }
  // The switch outlives the page, so later tests need it back at 0.
  Switches().multiSearch.store(0);
}

TEST_F(UsersTabLayoutTest, TheBandItsLineAndTheSplitBarArePainted) {
  Split("N", "Y");
  ASSERT_NO_FATAL_FAILURE(MakePage());
  const struct {
    int page;
    bool bar;
  } cases[] = {{2, true}, {1, false}, {3, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.page);
    page_->ShowPage(c.page, false);
    // The image starts white, so a pixel that is still white was not painted over in another
    // colour.
    CImageDC dc(kWidth, kHeight, RGB(255, 255, 255));
    page_->DrawContent(&dc, nullptr);
    EXPECT_EQ(dc.GetPixel(0, 0), RGB(242, 242, 242));
    EXPECT_EQ(dc.GetPixel(kWidth - 1, 41), RGB(242, 242, 242));
    EXPECT_EQ(dc.GetPixel(150, 42), RGB(219, 219, 219)) << "the SEARCH style's line";
    EXPECT_EQ(dc.GetPixel(150, 43), RGB(255, 255, 255));
    // The my list's bar lies at 43 + 276 to 43 + 280.
    EXPECT_EQ(dc.GetPixel(150, 320), c.bar ? RGB(242, 242, 242) : RGB(255, 255, 255));
    EXPECT_EQ(dc.GetPixel(150, 323), RGB(255, 255, 255));
  }
}

}  // namespace
