// The users tab in both layouts the site can choose: which windows each creates
// (the second generation's own search box, the refine button, the third box), where
// the search row's second row and the result list go, the selected-user column and
// what moves for it, and the result caption's pixels with and without users found.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <memory>

#include "common/search_selection.h"
#include "common/session_state.h"
#include "common/text_convert.h"
#include "common/settings_reader.h"
#include "common/site_profile_values.h"
#include "common/startup_switches.h"
#include "net/directory_messages.h"
#include "net/server_database_commands.h"
#include "net/session_config_values.h"
#include "org/tree_action_messages.h"
#include "org/tree_messages.h"
#include "platform/draw/memory_dc.h"
#include "platform/window/owned_post.h"
#include "storage/database_interface.h"
#include "storage/db_emulator.h"
#include "storage/scheme_version.h"
#include "ui/skinned_test.h"
#include "users/sub_user_view.h"
#include "users/tab/result_caption.h"
#include "users/users_tab_fixture.h"

namespace {

// Builds the users page under different site settings, drives it with the window messages its
// controls and trees use, and checks windows, positions, stored picks and painted pixels. Settings
// go in before MakePage where they decide which windows are created; session flags may also change
// afterwards. Messages that are sent take effect at once, while posted ones need sendPostedEvents
// before the result can be checked. Painting is checked on an in-memory image that starts white,
// so any other colour counts as ink. Positions are expressed from this page size, in the page's
// client coordinates.
constexpr int kWidth = 400;
constexpr int kHeight = 600;
// Both the starting colour of the painted image and the value the ink helpers treat as empty, so
// the two uses must stay the same.
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kLine = RGB(219, 219, 219);

// Adds search, paint and pixel helpers to the shared page fixture. The base restores the site
// profile and settings cache, but not the startup switches or session flags that the tests here
// change.
class UsersTabGenerationsTest : public qvtest::UsersTabPageTest {
 protected:
  UsersTabGenerationsTest() : UsersTabPageTest(kWidth, kHeight) {}
  // These flags outlive a test, so they are zeroed here, or the next page would be built with
  // them. The base teardown comes last because it destroys the page and the store.
  void TearDown() override {
    Switches().multiSearch.store(0);
    Switches().useTotalSearch.store(0);
    SessionConfig().useSelectUserList.store(0);
    UsersTabPageTest::TearDown();
  }
  // Changes one field of the site profile and leaves the others. The layout fields must be set
  // before MakePage to affect the windows it creates; the base fixture puts the whole profile
  // back.
  template <typename T>
  void Site(T SiteProfileValues::*field, T value) {
    qv::SiteProfile().Set(field, value);
  }
  // Tells a window that was never created from one that exists but is hidden, which Shown alone
  // cannot do.
  static bool Made(CWnd& window) { return window.GetSafeHwnd() != 0; }
  static bool Shown(CWnd& window) { return window.GetSafeHwnd() != 0 && window.IsWindowVisible() != FALSE; }
  // Twelve users in the layout's list, then the server's end of the search.
  void FindTwelveUsers() {
    // The two lists take different columns: the second generation gets the id first and
    // "name#title" in one text, the first gets name, title and department apart with the id
    // fourth.
    for (int i = 0; i < 12; ++i) {
      const CString id = QStringLiteral("u%1").arg(i);
      if (page_->IsSecondGeneration()) {
        page_->GetSearchResult2().AddUserRow(id, QStringLiteral(u"사용자%1#과장").arg(i), CString(), CString(),
                                             CString(), CString());
      } else {
        page_->GetSearchResult().AddUserRow(QStringLiteral(u"사용자%1").arg(i), QStringLiteral(u"과장"),
                                            QStringLiteral(u"인사팀"), id, CString(), CString(), CString(), CString(),
                                            CString(), CString(), CString(), CString(), CString(), CString(),
                                            CString());
      }
    }
    // Sent, not posted, so the page has handled the end of the search when this helper returns and
    // the count can be read at once.
    page_->SendMessage(UM_SEARCH_END, 0, 0);
  }
  // Each call draws into a fresh white image, so ink from an earlier state cannot remain. The
  // caller owns the image.
  std::unique_ptr<CImageDC> Paint() {
    auto dc = std::make_unique<CImageDC>(kWidth, kHeight, kWhite);
    page_->DrawContent(dc.get(), nullptr);
    return dc;
  }
  // The rightmost column holding a pixel that is not white within the rows.
  static int RightmostInk(CImageDC& dc, int top, int bottom, int left = 0) {
    // Stays -1 when all the pixels examined are white, which callers use as "nothing painted". The
    // bottom row is excluded: 44 to 86 reads rows 44 through 85.
    int right = -1;
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < kWidth; ++x)
        if (dc.GetPixel(x, y) != kWhite && x > right) right = x;
    return right;
  }
  // Finds the coloured count among grey text. Blue must exceed red by more than 60; a grey such as
  // 219, 219, 219 has a difference of 0 and does not count. The right and bottom edges are
  // excluded.
  static bool HasBluishInk(CImageDC& dc, int left, int top, int right, int bottom) {
    for (int y = top; y < bottom; ++y)
      for (int x = left; x < right; ++x) {
        const COLORREF c = dc.GetPixel(x, y);
        if (GetBValue(c) > GetRValue(c) + 60) return true;
      }
    return false;
  }

};

TEST_F(UsersTabGenerationsTest, EachLayoutCreatesItsOwnSearchWindowsWithTheirIds) {
  const struct {
    int generation;
    int thirdBox;
    const char* split;
  } cases[] = {{1, 0, "Y"}, {1, 1, "y"}, {2, 0, "y"}, {2, 1, "Y"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "generation " << c.generation << ", third box " << c.thirdBox << ", " << c.split);
    folders_.Installed("Client.ini", "TREE", "SPLIT_ORG_USER_LIST_VIEW", c.split);
    // The split value changes each round, so the cached one has to be dropped before the page is
    // made.
    ClearIniValueCache();
    Site(&SiteProfileValues::secondGenerationLayout, c.generation == 2 ? 1 : 0);
    Site(&SiteProfileValues::usersThirdBox, c.thirdBox);
    // A fatal assertion inside MakePage returns only from MakePage. This wrapper ends the test as
    // well, before a null page is used.
    ASSERT_NO_FATAL_FAILURE(MakePage());
    CUsersSearchRow& row = page_->SearchRow();
    const bool second = c.generation == 2;
    EXPECT_EQ(page_->IsSecondGeneration(), second);
    EXPECT_EQ(page_->GetOrgUserList() != nullptr, std::string(c.split) == "Y");
    // The first generation's box is always made; the second generation hides it
    // behind its own, which carries the same id.
    EXPECT_EQ(row.SearchBox().GetDlgCtrlID(), 1001);
    // Made and Shown differ here: in the second generation the first box still exists as a window
    // but must not be visible.
    EXPECT_EQ(Shown(row.SearchBox()), !second);
    EXPECT_EQ(Made(row.SecondSearchBox()), second);
    if (second) {
      EXPECT_EQ(row.SecondSearchBox().GetDlgCtrlID(), 1001);
      EXPECT_TRUE(Shown(row.SecondSearchBox()));
    }
    EXPECT_EQ(Made(row.SearchButton()), !second);
    EXPECT_EQ(Made(row.PressedSearchButton()), !second);
    EXPECT_EQ(Made(row.RefineButton()), !second);
    if (!second) {
      EXPECT_EQ(row.RefineButton().GetDlgCtrlID(), 1016);
      EXPECT_FALSE(Shown(row.RefineButton()));
      EXPECT_EQ(row.RefineButton().GetText(), QStringLiteral(u"결과 내 재검색"));
    }
    EXPECT_EQ(Made(row.ThirdBox()), c.thirdBox != 0);
    if (c.thirdBox != 0) {
      EXPECT_EQ(row.ThirdBox().GetDlgCtrlID(), 1017);
      EXPECT_FALSE(Shown(row.ThirdBox())) << "only the result page shows it";
    }
    // Both result lists exist with the same id; neither shows on the my list.
    EXPECT_EQ(page_->GetSearchResult().GetDlgCtrlID(), 1007);
    // The id alone cannot tell the two result lists apart, and the selected-column button carries
    // 1007 too.
    EXPECT_EQ(page_->GetSearchResult2().GetDlgCtrlID(), 1007);
    EXPECT_FALSE(Shown(page_->GetSearchResult()));
    EXPECT_FALSE(Shown(page_->GetSearchResult2()));
    EXPECT_EQ(page_->GetSelectedUserList().GetDlgCtrlID(), 1005);
    EXPECT_FALSE(Shown(page_->GetSelectedUserList()));
    EXPECT_EQ(row.SelectedColumnButton().GetDlgCtrlID(), 1007);
    // The built-in search types of the layout, the first chosen.
    EXPECT_EQ(row.SearchTypes().codes.size(), second ? 2 : 7);
    EXPECT_EQ(row.SearchTypeBox().GetText(), second ? QStringLiteral(u"전체") : QStringLiteral(u"이름"));
    EXPECT_EQ(row.CurrentSearchTypeCode(), QStringLiteral("0"));
    // The result page shows the layout's list alone.
    page_->ShowPage(CSubUserView::kResultsPage, false);
    EXPECT_EQ(Shown(page_->GetSearchResult()), !second);
    EXPECT_EQ(Shown(page_->GetSearchResult2()), second);
    // The casts give both branches one common type and make the comparison one of base-class
    // addresses.
    EXPECT_EQ(&page_->VisibleResultList(), second ? static_cast<CCheckedSearchList*>(&page_->GetSearchResult2())
                                                  : static_cast<CCheckedSearchList*>(&page_->GetSearchResult()));
    EXPECT_EQ(Shown(row.SortButton()), !second) << "the second generation's shows once users are found";
    EXPECT_EQ(Shown(row.RefineButton()), !second);
    EXPECT_EQ(Shown(row.ThirdBox()), c.thirdBox != 0);
    EXPECT_FALSE(Shown(row.SelectedColumnButton())) << "the selected-user list is not enabled";
  }
}

TEST_F(UsersTabGenerationsTest, TheRefineButtonIsLeftOutWhereAnotherWayOfSearchingRules) {
  // Each row after the first changes one setting from the default row, so a failure points to that
  // setting alone. All four are written each round, so nothing carries over from the row before.
  const struct {
    const char* why;
    int refine;
    int window;
    int multi;
    int total;
    bool made;
  } cases[] = {{"default", 1, 0, 0, 0, true},
               {"refine switch off", 0, 0, 0, 0, false},
               {"separate search window", 1, 1, 0, 0, false},
               {"multi-search", 1, 0, 1, 0, false},
               {"total search", 1, 0, 0, 1, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    Site(&SiteProfileValues::usersRefineButton, c.refine);
    Site(&SiteProfileValues::usersSearchWindow, c.window);
    Switches().multiSearch.store(c.multi);
    Switches().useTotalSearch.store(c.total);
    ASSERT_NO_FATAL_FAILURE(MakePage());
    EXPECT_EQ(Made(page_->SearchRow().RefineButton()), c.made);
  }
}

TEST_F(UsersTabGenerationsTest, ASiteAddsItsOwnSearchTypesAndADefaultOutsideThemTakesTheFirst) {
  // "#" separates the entries and "|" separates a name from its code, so "성명|0#부서명|1" gives two
  // names with codes 0 and 1.
  const UsersSearchTypes two = ParseUsersSearchTypes(QStringLiteral(u"성명|0#부서명|1"), false);
  EXPECT_EQ(two.names, (CStringArray{QStringLiteral(u"성명"), QStringLiteral(u"부서명")}));
  EXPECT_EQ(two.codes, (CStringArray{"0", "1"}));
  // An entry without "|" is all code; an empty one between separators counts, the
  // empty text after the last does not.
  const UsersSearchTypes odd = ParseUsersSearchTypes(QStringLiteral("12##a|b|c#"), true);
  EXPECT_EQ(odd.names, (CStringArray{"", "", "a"}));
  // Only the first "|" divides an entry: "a|b|c" becomes the name "a" with the code "b|c".
  EXPECT_EQ(odd.codes, (CStringArray{"12", "", "b|c"}));
  folders_.Installed("Client.ini", "CLIENT", "ADD_SEARCH_TYPE", QStringLiteral(u"성명|0#사번|7"));
  // The index counts from zero over the two entries above. 1 picks "사번" with code 7; 5 lies past
  // the end and falls back to "성명" with code 0.
  for (const char* index : {"1", "5"}) {
    SCOPED_TRACE(index);
    folders_.Installed("Client.ini", "CLIENT", "DEFAULT_SEARCH_TYPE", index);
    ClearIniValueCache();
    ASSERT_NO_FATAL_FAILURE(MakePage());
    const bool inside = std::string(index) == "1";
    EXPECT_EQ(page_->SearchRow().CurrentSearchTypeCode(), inside ? QStringLiteral("7") : QStringLiteral("0"));
    EXPECT_EQ(page_->SearchRow().SearchTypeBox().GetText(), inside ? QStringLiteral(u"사번") : QStringLiteral(u"성명"));
  }
}

TEST_F(UsersTabGenerationsTest, TheSecondGenerationPlacesItsBoxesTallerAndItsListLower) {
  Site(&SiteProfileValues::secondGenerationLayout, 1);
  ASSERT_NO_FATAL_FAILURE(MakePage());
  page_->ShowPage(CSubUserView::kResultsPage, false);
  CUsersSearchRow& row = page_->SearchRow();
  // The right margin is 15 and no search button stands at the right.
  EXPECT_EQ(Placed(row.SearchTypeBox()), CRect(15, 10, 80, 40));
  EXPECT_EQ(Placed(row.SecondSearchBox()), CRect(85, 10, kWidth - 15, 40));
  EXPECT_EQ(Placed(page_->GetSearchResult2()), CRect(0, 90, kWidth, kHeight));
  const int sortWidth = row.SortButton().GetImageWidth();
  // A zero width would mean the button has no image, and the position below would then prove
  // little.
  ASSERT_GT(sortWidth, 0);
  // The button's right edge lies 13 pixels from the page's edge, at 387, whatever the width of its
  // image.
  EXPECT_EQ(Placed(row.SortButton()).TopLeft(), CPoint(kWidth - sortWidth - 13, 65));
}

// From the right: the refine button, then the sort button; with the third box the
// refine button moves left of the sort button and the box left of both.
TEST_F(UsersTabGenerationsTest, TheResultPageLinesUpRefineSortAndTheThirdBoxFromTheRight) {
  for (int third : {0, 1}) {
    SCOPED_TRACE(third);
    Site(&SiteProfileValues::usersThirdBox, third);
    ASSERT_NO_FATAL_FAILURE(MakePage());
    page_->ShowPage(CSubUserView::kResultsPage, false);
    CUsersSearchRow& row = page_->SearchRow();
    // Widths are taken from the buttons themselves, so the expected positions hold for whatever
    // text and image sizes the skin gives.
    const int f = row.RefineButton().GetFitWidth();
    const int s = row.SortButton().GetImageWidth();
    ASSERT_GT(f, 0);
    if (third == 0) {
      // Worked from the right with f = 80 and s = 20: refine spans 310 to 390, then a gap of 10,
      // then sort spans 280 to 300.
      EXPECT_EQ(Placed(row.RefineButton()), CRect(kWidth - f - 10, 54, kWidth - 10, 76));
      EXPECT_EQ(Placed(row.SortButton()).TopLeft(), CPoint(kWidth - 10 - (f + 10) - s, 54));
    } else {
      // The order is swapped here. With f = 80 and s = 20, sort spans 370 to 390 and refine 285 to
      // 365, a gap of 5.
      EXPECT_EQ(Placed(row.RefineButton()), CRect(kWidth - s - f - 15, 54, kWidth - s - 15, 76));
      EXPECT_EQ(Placed(row.SortButton()).TopLeft(), CPoint(kWidth - s - 10, 54));
      // With f = 80 and s = 20 the box starts at 212 and is 2 * 20 + 30 = 70 wide, so it ends at
      // 282, 3 pixels left of the refine button.
      const int left = kWidth - 3 * s - f - 10 - 38;
      EXPECT_EQ(Placed(row.ThirdBox()), CRect(left, 52, left + 2 * s + 30, 82));
      // The third box belongs to the result page, so leaving that page must hide it again.
      page_->ShowPage(CSubUserView::kMyListPage, false);
      EXPECT_FALSE(Shown(row.ThirdBox()));
    }
  }
}

TEST_F(UsersTabGenerationsTest, TheSelectedColumnPushesTreesAndListsRightAndItsButtonTogglesIt) {
  // The split list is needed here because a split tree and a plain one are expected to start at
  // different offsets beside the column.
  folders_.Installed("Client.ini", "TREE", "SPLIT_ORG_USER_LIST_VIEW", "Y");
  ClearIniValueCache();
  ASSERT_NO_FATAL_FAILURE(MakePage());
  SessionConfig().useSelectUserList.store(1);
  CUsersSearchRow& row = page_->SearchRow();
  // The server's switch comes after the page was made: the result page shows the
  // button with the refine button left of it.
  page_->ShowPage(CSubUserView::kResultsPage, false);
  EXPECT_TRUE(Shown(row.SelectedColumnButton()));
  const int w = row.SelectedColumnButton().GetImageWidth();
  const int f = row.RefineButton().GetFitWidth();
  EXPECT_EQ(Placed(row.SelectedColumnButton()).TopLeft(), CPoint(kWidth - 10 - w, 51));
  // Each width is taken off in turn from the right. With w = 20 and f = 80 the column button spans
  // 370 to 390, refine ends at 360 and sort ends at 270, with gaps of 10.
  EXPECT_EQ(Placed(row.RefineButton()).right, kWidth - 10 - w - 10);
  EXPECT_EQ(Placed(row.SortButton()).right, kWidth - 10 - w - 10 - f - 10);

  page_->ShowSelectedColumn(true);
  EXPECT_TRUE(page_->SelectedColumnShown());
  // The column is 130 wide and runs from 76 to the page's bottom; the space above it holds its
  // header.
  EXPECT_EQ(Placed(page_->GetSelectedUserList()), CRect(0, 76, 130, kHeight));
  EXPECT_TRUE(Shown(page_->GetSelectedUserList()));
  EXPECT_TRUE(Shown(row.DeleteAllButton()));
  // A plain tree starts 2 pixels right of the column's line, a split one at it.
  EXPECT_EQ(Placed(page_->GetBuddyTree()), CRect(132, 43, kWidth, kHeight));
  EXPECT_EQ(Placed(page_->GetOrgTree()).left, 130);
  EXPECT_EQ(Placed(*page_->GetOrgUserList()).left, 130);
  // The result list keeps the same 2-pixel distance from the column's line as the plain tree, and
  // its top stays at 88.
  EXPECT_EQ(Placed(page_->GetSearchResult()), CRect(132, 88, kWidth, kHeight));

  // The column button posts the toggle to the page.
  page_->SendMessage(WM_COMMAND, MAKEWPARAM(1007, BN_CLICKED), static_cast<LPARAM>(row.SelectedColumnButton().GetSafeHwnd()));
  QCoreApplication::sendPostedEvents();
  EXPECT_FALSE(page_->SelectedColumnShown());
  EXPECT_FALSE(Shown(page_->GetSelectedUserList()));
  EXPECT_FALSE(Shown(row.DeleteAllButton()));
  EXPECT_EQ(Placed(page_->GetBuddyTree()), CRect(0, 43, kWidth, kHeight));
  EXPECT_EQ(Placed(page_->GetSearchResult()), CRect(0, 88, kWidth, kHeight));
  // Sending the toggle directly takes effect before the call returns, so no queue has to be run
  // here, unlike after the button's command.
  page_->SendMessage(UM_TOGGLE_USER_SIDE_PANEL, 0, 0);
  EXPECT_TRUE(page_->SelectedColumnShown());

  // "전체 삭제" empties the column at once.
  page_->GetSelectedUserList().AddUser("lee", QStringLiteral(u"이서연"), FALSE);
  page_->SendMessage(WM_COMMAND, MAKEWPARAM(1006, BN_CLICKED), static_cast<LPARAM>(row.DeleteAllButton().GetSafeHwnd()));
  EXPECT_EQ(page_->GetSelectedUserList().GetRowCount(), 0);
}

// A pick from a tree or a list reaches the column and the picked users; the column
// stays hidden while it holds one user; an unpick and a clear take them away again.
TEST_F(UsersTabGenerationsTest, PicksFillTheColumnAndThePickedUsersAndClearingEmptiesBoth) {
  // The picked users are kept in one list shared by the whole program, so picks left by an earlier
  // test would spoil the counts below.
  SearchSelectedUsers().clear();
  User lee;
  lee.id = "lee";
  lee.info = QStringLiteral(u"이서연#대리#개발팀");
  // The directory decides who can join the picked users. Lee is the only user put in it here; the
  // other ids picked below are not.
  CDBEmulator::GetInstance().Directory().PutUser(lee);
  ASSERT_NO_FATAL_FAILURE(MakePage());
  // The text goes to the page as an owned string through the message queue. The queue is run at
  // once, so each pick is fully handled when the helper returns.
  const auto pick = [this](const CString& text) {
    qv::PostOwned(page_->GetSafeHwnd(), UM_TREE_GROUP_PICKED, std::make_unique<CString>(text));
    QCoreApplication::sendPostedEvents();
  };
  // Shown on purpose before the first pick, so that the later check sees the pick hide it and not
  // a column that was never visible.
  page_->ShowSelectedColumn(true);
  pick(QStringLiteral(u"lee\t이서연#대리"));
  CSelectedUserList& column = page_->GetSelectedUserList();
  ASSERT_EQ(column.GetRowCount(), 1);
  // The text after the tab is "name#title", and the cell shows the two joined by a space.
  EXPECT_EQ(column.GetItemText(0, CPickedUserStrip::kCellName), QStringLiteral(u"이서연 대리"));
  ASSERT_EQ(SearchSelectedUsers().size(), 1u);
  EXPECT_EQ(SearchSelectedUsers()[0].id, "lee");
  EXPECT_FALSE(page_->SelectedColumnShown()) << "one user hides the column";
  pick(QStringLiteral(u"lee\t이서연#대리"));
  EXPECT_EQ(column.GetRowCount(), 1) << "a listed user is not picked twice";
  pick(QStringLiteral(u"kim\t김민수#과장"));
  pick(QStringLiteral("nobody"));
  // The rows are now lee and kim. "nobody" has no tab and no name after it, and adds no row.
  EXPECT_EQ(column.GetRowCount(), 2);
  EXPECT_EQ(SearchSelectedUsers().size(), 1u) << "the own id and unknown users stay out";
  qv::PostOwned(page_->GetSafeHwnd(), UM_UNSELECT_USER, std::make_unique<CString>("lee"));
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(column.GetRowCount(), 1);
  // Lee was the only picked user, so removing him empties the shared list while kim's row stays in
  // the column.
  EXPECT_TRUE(SearchSelectedUsers().empty());
  // The result list names itself as the sender; its texts are owned strings as well.
  qv::PostOwned(page_->GetSafeHwnd(), UM_TREE_GROUP_PICKED, std::make_unique<CString>(QStringLiteral(u"park\t박지훈#사원")),
                reinterpret_cast<LPARAM>(&page_->GetSearchResult()));
  QCoreApplication::sendPostedEvents();
  // Kim's row was still there, so park makes two; unselecting park below leaves kim alone again.
  EXPECT_EQ(column.GetRowCount(), 2);
  qv::PostOwned(page_->GetSafeHwnd(), UM_UNSELECT_USER, std::make_unique<CString>("park"),
                reinterpret_cast<LPARAM>(&page_->GetSearchResult()));
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(column.GetRowCount(), 1);
  page_->SendMessage(UM_CLEAR_TREE_SELECTION, 0, 0);
  EXPECT_EQ(column.GetRowCount(), 0);
  // Lee is taken out of the directory again so that later tests do not find him there.
  CDBEmulator::GetInstance().Directory().Clear();
}

TEST_F(UsersTabGenerationsTest, TheChartAndMyListButtonsSwitchTheTree) {
  ASSERT_NO_FATAL_FAILURE(MakePage());
  // The switch is checked only after the queue has run, because the button's command may leave it
  // to a posted message.
  page_->SendMessage(WM_COMMAND, MAKEWPARAM(1008, BN_CLICKED), 0);
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(page_->GetPage(), CSubUserView::kChartPage);
  page_->SendMessage(WM_COMMAND, MAKEWPARAM(1009, BN_CLICKED), 0);
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(page_->GetPage(), CSubUserView::kMyListPage);
}

TEST_F(UsersTabGenerationsTest, TheFirstGenerationCaptionCountsTheUsersFound) {
  // With no users the caption has no number at all, not "(0명)".
  EXPECT_EQ(UsersResultCountText(0), QStringLiteral(u"검색결과"));
  EXPECT_EQ(UsersResultCountText(12), QStringLiteral(u"검색결과 (12명)"));
  ASSERT_NO_FATAL_FAILURE(MakePage());
  page_->ShowPage(CSubUserView::kResultsPage, false);
  auto none = Paint();
  // The result header's line at 45 + 42, the caption above it.
  EXPECT_EQ(none->GetPixel(200, 87), kLine);
  EXPECT_EQ(none->GetPixel(200, 88), kWhite);
  // The range stops above the header line in row 87, whose ink would otherwise reach far to the
  // right. What is left is the end of the bare caption, kept to compare with the longer one.
  const int captionEnd = RightmostInk(*none, 44, 86);
  // Also rules out -1, the answer when nothing was painted.
  ASSERT_GT(captionEnd, 10);
  EXPECT_LT(captionEnd, 120);

  FindTwelveUsers();
  EXPECT_EQ(page_->ResultCount(), 12);
  auto twelve = Paint();
  EXPECT_GT(RightmostInk(*twelve, 44, 86), captionEnd + 20) << "\" (12명)\" follows the caption";
  // The search begins just past the bare caption's end, so the caption's own pixels cannot satisfy
  // it.
  EXPECT_TRUE(HasBluishInk(*twelve, captionEnd + 1, 44, kWidth, 86)) << "in the count colour";
  // The band is painted over it all.
  EXPECT_EQ(twelve->GetPixel(5, 5), RGB(242, 242, 242));
  // Off the result page no caption is painted.
  page_->ShowPage(CSubUserView::kMyListPage, false);
  // The same rows that held the caption must now be entirely white, for which the helper returns
  // -1.
  EXPECT_EQ(RightmostInk(*Paint(), 44, 86), -1);
}

TEST_F(UsersTabGenerationsTest, TheSecondGenerationShowsItsCaptionOnlyWithUsersFound) {
  Site(&SiteProfileValues::secondGenerationLayout, 1);
  ASSERT_NO_FATAL_FAILURE(MakePage());
  page_->ShowPage(CSubUserView::kResultsPage, false);
  auto none = Paint();
  EXPECT_EQ(none->GetPixel(5, 5), kWhite) << "no band in this layout";
  // Covers the caption and the line below it, so neither may appear before users are found.
  EXPECT_EQ(RightmostInk(*none, 60, 95), -1);

  FindTwelveUsers();
  EXPECT_EQ(page_->ResultCount(), 12);
  EXPECT_TRUE(Shown(page_->SearchRow().SortButton()));
  auto twelve = Paint();
  // The line lies in row 89, directly above the list that starts at 90. It is lighter than the
  // first generation's, and the next check shows that it has ended before x = 389.
  EXPECT_EQ(twelve->GetPixel(100, 89), RGB(228, 228, 228));
  EXPECT_EQ(twelve->GetPixel(kWidth - 11, 89), kWhite);
  EXPECT_GT(RightmostInk(*twelve, 70, 85), 20);
  EXPECT_TRUE(HasBluishInk(*twelve, 40, 70, 150, 85)) << "the count in blue after the grey caption";
}

TEST_F(UsersTabGenerationsTest, TheSelectedColumnIsFramedWithItsCountAndTheCaptionMovesRightOfIt) {
  SessionConfig().useSelectUserList.store(1);
  ASSERT_NO_FATAL_FAILURE(MakePage());
  // Added straight to the column and not through a pick message, so the rule that hides the column
  // at one user does not come into play.
  page_->GetSelectedUserList().AddUser("lee", QStringLiteral(u"이서연"), FALSE);
  page_->ShowSelectedColumn(true);
  page_->ShowPage(CSubUserView::kResultsPage, false);
  FindTwelveUsers();
  auto dc = Paint();
  EXPECT_EQ(dc->GetPixel(5, 74), kLine);
  // The vertical line stands at x = 130, where the column's 130 pixels end; plain lists start 2
  // pixels further right.
  EXPECT_EQ(dc->GetPixel(130, 300), kLine);
  EXPECT_EQ(dc->GetPixel(5, 87), kLine);
  EXPECT_EQ(dc->GetPixel(200, 87), kWhite) << "the page-wide line is the hidden column's";
  // Starting at 140 leaves out the column and its line at 130, so only ink to the right of them is
  // measured.
  EXPECT_GT(RightmostInk(*dc, 55, 75, 140), 180) << "the caption with its count right of the column";
  EXPECT_NE(RightmostInk(*dc, 51, 70, 10), -1) << "the count image and the count";
}

TEST_F(UsersTabGenerationsTest, TheBannerStripIsGreyWhileTheBannerIsOn) {
  Site(&SiteProfileValues::useBanner, 1);
  Site(&SiteProfileValues::usersWebBannerHeight, 85);
  // The banner settings must be in place before the page is made, as with the layout fields.
  ASSERT_NO_FATAL_FAILURE(MakePage());
  auto dc = Paint();
  // With a height of 85 the strip covers rows 515 to 599. Row 560 is inside it, row 514 is its top
  // line, and row 513 is already the white page.
  EXPECT_EQ(dc->GetPixel(5, kHeight - 40), RGB(248, 248, 248));
  EXPECT_EQ(dc->GetPixel(5, kHeight - 86), kLine);
  EXPECT_EQ(dc->GetPixel(5, kHeight - 87), kWhite);
}

}  // namespace

namespace {

// A department search whose one department went straight to the chart leaves it in
// the department list; the next department search starts the list again.
TEST_F(UsersTabGenerationsTest, ADepartmentSearchListsOnlyItsOwnDepartments) {
  Site(&SiteProfileValues::secondGenerationLayout, 1);
  ASSERT_NO_FATAL_FAILURE(MakePage());
  // Posts one found department as an owned record, with the path built as "name/D000". It does not
  // run the queue, so several results can be lined up before any is handled.
  const auto found = [this](const char* id, const char16_t* name) {
    qv::PostOwned(page_->GetSafeHwnd(), UM_PART_SEARCH_RESULT,
                  std::make_unique<FoundDepartment>(FoundDepartment{id, QString::fromUtf16(name) + "/D000"}));
  };
  // A single result with no message for many results after it, the case in which the department
  // goes straight to the chart.
  found("D200", u"개발팀");
  QCoreApplication::sendPostedEvents();
  ASSERT_NE(page_->DepartmentPicker(), nullptr);
  page_->SendMessage(UM_COMBO_SELECTED, 1, 0);
  page_->SearchRow().SecondSearchBox().SetText(QStringLiteral(u"개발"));
  page_->SendMessage(WM_COMMAND, MAKEWPARAM(CUsersSearchRow::kSearchButtonId, BN_CLICKED), 0);
  // Checked before any new result arrives: starting the search is what empties the list, not the
  // first result. Without that, D200 would stand beside the new departments.
  EXPECT_EQ(page_->DepartmentPicker()->View().RadioCount(), 0u);
  found("D210", u"개발1팀");
  found("D220", u"개발2팀");
  // Posted, so it queues behind the two departments above. A sent message would overtake them and
  // reach the page before they are listed.
  page_->PostMessage(UM_PART_SEARCH_MANY, 0, 0);
  QCoreApplication::sendPostedEvents();
  // The reference is taken after the queue has run, when the picker holds the results of this
  // search.
  CPartListWindow& picker = *page_->DepartmentPicker();
  EXPECT_EQ(picker.View().DepartmentIds(), (CStringArray{"D210", "D220"}));
  EXPECT_TRUE(picker.IsWindowVisible());
  picker.ShowWindow(SW_HIDE);
}

}  // namespace

namespace {

// A plain click makes one user the only pick; a text of one field only empties the
// column and hides it.
TEST_F(UsersTabGenerationsTest, APlainClickMakesOneUserTheOnlyPick) {
  SearchSelectedUsers().clear();
  User lee;
  lee.id = "lee";
  lee.info = QStringLiteral(u"이서연#대리#개발팀");
  CDBEmulator::GetInstance().Directory().PutUser(lee);
  ASSERT_NO_FATAL_FAILURE(MakePage());
  // Posts an owned text and runs the queue three times, which also leaves room for messages that
  // the page posts while handling the first.
  const auto post = [this](UINT message, const CString& text) {
    qv::PostOwned(page_->GetSafeHwnd(), message, std::make_unique<CString>(text));
    for (int round = 0; round < 3; ++round) QCoreApplication::sendPostedEvents();
  };
  // Park and choi are not put in the directory here, so they give the column two rows to be
  // replaced but are not expected among the picked users.
  post(UM_TREE_GROUP_PICKED, QStringLiteral(u"park\t박지훈#사원"));
  post(UM_TREE_GROUP_PICKED, QStringLiteral(u"choi\t최유진#과장"));
  page_->ShowSelectedColumn(true);
  CSelectedUserList& column = page_->GetSelectedUserList();
  ASSERT_EQ(column.GetRowCount(), 2);
  // The click text has a third field, the department, after the id and the "name#title" part. The
  // two earlier rows must disappear, leaving lee alone.
  post(UM_TREE_GROUP_CLICKED, QStringLiteral(u"lee\t이서연#대리\tD200"));
  ASSERT_EQ(column.GetRowCount(), 1);
  EXPECT_EQ(column.GetItemText(0, CPickedUserStrip::kCellName), QStringLiteral(u"이서연 대리"));
  ASSERT_EQ(SearchSelectedUsers().size(), 1u);
  EXPECT_EQ(SearchSelectedUsers()[0].id, "lee");
  EXPECT_FALSE(page_->SelectedColumnShown());
  EXPECT_EQ(page_->GetSearchResult().CheckedIds(), CStringArray{"lee"}) << "the result list marks him alone";
  // The click above hid the column, so it is shown again to let the next click prove that it hides
  // it too.
  page_->ShowSelectedColumn(true);
  post(UM_TREE_GROUP_CLICKED, "lee");
  EXPECT_EQ(column.GetRowCount(), 0);
  EXPECT_FALSE(page_->SelectedColumnShown());
  CDBEmulator::GetInstance().Directory().Clear();
}

}  // namespace
