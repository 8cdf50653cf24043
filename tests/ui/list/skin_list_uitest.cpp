// The plain skinned list over a real window: keys that move the selection without
// telling the parent, clicks that do, the row operations by key and the grey text
// of rows whose state is "N".
#include "ui/list/skin_list.h"

#include <gtest/gtest.h>

#include "common/site_values.h"
#include "platform/window/virtual_keys.h"
#include "ui/list/list_fixture.h"

namespace {

using listtest::PumpFor;
using listtest::RecordingParent;

// Holds a plain list in a parent that records the messages it gets. Tests call Forget on the
// parent before the step they study, so that only messages of that step are counted.
class SkinListTest : public qvtest::SkinnedUiTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(qvtest::LoadFixedFont());
    qv::SiteValues().Set(&SiteEditionValues::defaultFontFace, qvtest::kFixedFace);
    ASSERT_TRUE(parent_.Make(300, 300));
    ASSERT_TRUE(list_.Create("plain list", CRect(0, 0, 200, 200), &parent_, 100, RGB(255, 255, 255),
                             "scrollbar_alpha.png", TRUE, FALSE, FALSE, FALSE, 16));
    list_.MoveWindow(0, 0, 200, 200);
    list_.OnInitialUpdate();
  }
  void TearDown() override {
    list_.DestroyWindow();
    parent_.DestroyWindow();
    qv::SiteValues().Set(SiteEditionValues{});
    SkinnedUiTest::TearDown();
  }
  // State "Y" is the default and is also what counts as marked when rows are removed by key.
  void AddRows(std::initializer_list<const char*> keys, const char* state = "Y") {
    for (const char* key : keys) list_.AddThreeColumnRow(key, QStringLiteral("text %1").arg(key), state);
  }
  CStringArray Keys() const {
    CStringArray keys;
    list_.GetFirstColumnTexts(keys);
    return keys;
  }
  void Press(UINT key) { list_.GetScrollView()->SendMessage(WM_KEYDOWN, key, 0); }
  void ClickRow(int row) {
    // The point is worked out from the top of the view, so it meets the wanted row only while the
    // list is not scrolled.
    const LPARAM at = MAKELPARAM(20, row * CUList::kDefaultRowHeight + 10);
    list_.GetScrollView()->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
    list_.GetScrollView()->SendMessage(WM_LBUTTONUP, 0, at);
  }

  RecordingParent parent_;
  CUList list_;
};

TEST_F(SkinListTest, UpAndDownMoveTheSelectionQuietlyAndStopAtTheEnds) {
  AddRows({"a", "b", "c"});
  list_.SelectSingleRow(0);
  parent_.Forget();
  Press(VK_DOWN);
  Press(VK_DOWN);
  EXPECT_EQ(list_.GetAnchorRow(), 2);
  EXPECT_EQ(list_.GetSelectionBound(TRUE), 2);
  // The view's window text follows the current row and holds the text of its second column, not
  // its key.
  EXPECT_EQ(list_.GetScrollView()->GetWindowText(), QStringLiteral("text c"));
  Press(VK_DOWN);  // the last row: nothing
  EXPECT_EQ(list_.GetAnchorRow(), 2);
  Press(VK_UP);
  Press(VK_UP);
  Press(VK_UP);  // the first row: nothing
  EXPECT_EQ(list_.GetAnchorRow(), 0);
  // Return is taken although it changes nothing here, while Right is left for others to handle.
  EXPECT_TRUE(list_.OnListKeyDown(VK_RETURN));
  EXPECT_FALSE(list_.OnListKeyDown(VK_RIGHT));
  // Gives posted messages time to arrive; without the wait an empty record would prove nothing
  // about them.
  PumpFor(30);
  EXPECT_TRUE(parent_.Of(UM_LIST_SELECT).empty()) << "keys never tell the parent";
  // The highlighted row and the selected member are two separate states: keys move the first, and
  // only a click or an operation that selects sets the second.
  EXPECT_EQ(list_.GetSelected(), -1) << "nor change the selected member";
}

TEST_F(SkinListTest, AClickTellsTheParentAtOnceAndSelectsTheKey) {
  AddRows({"a", "b", "c"});
  ClickRow(1);
  // A click on the view reaches the parent only once messages have been pumped, hence the wait.
  ASSERT_TRUE(listtest::PumpUntil([this] { return !parent_.Of(UM_LIST_SELECT).empty(); }));
  EXPECT_EQ(list_.GetSelectedText(), QStringLiteral("b"));
  parent_.Forget();
  // Sent straight to the list and checked without pumping, so the parent must have been told
  // before SendMessage returned.
  list_.SendMessage(UM_LIST_SELECT, 1, 1);  // what the click's view hands the list
  const auto told = parent_.Of(UM_LIST_SELECT);
  ASSERT_EQ(told.size(), 1u) << "sent at once, not posted";
  EXPECT_EQ(told[0].wParam, 1u);
  EXPECT_EQ(told[0].lParam, 1);
  EXPECT_EQ(list_.GetSelectedText(), QStringLiteral("b"));
  // Removed from the back so that index 1 still means "b" in the second call. One row is left
  // while the selected index is still 1, and the text must come back empty instead of being read
  // past the end.
  list_.removeItem(2);
  list_.removeItem(1);  // the selected index now lies past the last row
  EXPECT_EQ(list_.GetSelectedText(), QString());
}

TEST_F(SkinListTest, RowOperationsByKey) {
  AddRows({"a", "x", "x", "b"});
  list_.AddThreeColumnRow("x", "kept", "N");  // not marked: stays
  // Removing a row moves the next one into its place, so a loop that steps on regardless would
  // skip the second "x".
  list_.RemoveMarkedRowByKey("x");
  EXPECT_EQ(Keys(), (CStringArray{"a", "b", "x"})) << "two marked rows in a row both go";

  list_.InsertRowAndSelect(1, "n", "new", "Y");
  EXPECT_EQ(Keys(), (CStringArray{"a", "n", "b", "x"}));
  EXPECT_EQ(list_.GetSelectedText(), QStringLiteral("n"));
  // An index past the end is cut down to the end: with four rows present the new one becomes row
  // 4, and both ends of the selection move there.
  list_.InsertRowAndSelect(99, "z", "end", "Y");
  EXPECT_EQ(Keys().last(), QStringLiteral("z"));
  EXPECT_EQ(list_.GetSelectionBound(TRUE), 4);
  EXPECT_EQ(list_.GetSelectionBound(FALSE), 4);

  EXPECT_EQ(list_.FindRowByFirstColumn("b"), 2);
  // Keys are compared with case, so "B" does not find "b".
  EXPECT_EQ(list_.FindRowByFirstColumn("B"), -1);

  parent_.Forget();
  list_.MoveRowByKey("nobody", 0);
  list_.MoveRowByKey("z", -1);
  EXPECT_EQ(Keys(), (CStringArray{"a", "n", "b", "x", "z"})) << "an unknown key or index -1 changes nothing";
  EXPECT_TRUE(parent_.Of(UM_LIST_SELECT).empty());
  // "z" goes from row 4 to row 0 and "a" takes row 4; the rows between stay put, unlike in a move
  // that shifts them. The parent is told once, with the new row.
  list_.MoveRowByKey("z", 0);
  EXPECT_EQ(Keys(), (CStringArray{"z", "n", "b", "x", "a"})) << "the two rows change places";
  const auto told = parent_.Of(UM_LIST_SELECT);
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0].wParam, 0u);
}

// The darkest pixel of a row's text area.
int DarkestGrey(const QImage& picture, int row) {
  // Starts at white and takes the minimum, because the softened edges of letters are lighter than
  // their strokes and would blur an average.
  int darkest = 255;
  for (int y = row * CUList::kDefaultRowHeight + 3; y < (row + 1) * CUList::kDefaultRowHeight - 2; ++y)
    for (int x = 16; x < 120; ++x) darkest = std::min(darkest, qGray(picture.pixel(x, y)));
  return darkest;
}

TEST_F(SkinListTest, ARowInStateNIsGreyOnlyWithGdiText) {
  // Both rows show the same letters, so only the state can make a difference in darkness; row "b"
  // is the yardstick in both rounds.
  list_.AddThreeColumnRow("a", "WWWW", "N");
  list_.AddThreeColumnRow("b", "WWWW", "Y");
  for (const BOOL gdi : {TRUE, FALSE}) {
    list_.SetGdiText(gdi);
    list_.RequestRedraw(TRUE);
    const QImage& picture = list_.GetScrollView()->BackBuffer();
    const int stateN = DarkestGrey(picture, 0);
    const int normal = DarkestGrey(picture, 1);
    EXPECT_LT(normal, 100) << "gdi " << gdi;
    if (gdi) {
      // Grey 153 measures as 153, so a limit of 140 leaves some room while still ruling out dark
      // text.
      EXPECT_GE(stateN, 140) << "RGB(153, 153, 153) text";
    } else {
      EXPECT_LT(stateN, 100) << "GDI+ text is always dark";
    }
  }
}

TEST_F(SkinListTest, HighlightsFollowTheSitePopupStyle) {
  AddRows({"a", "b"});
  list_.SelectSingleRow(0);
  list_.RequestRedraw(TRUE);
  // A copy, not a reference, so the picture stays as it was when the list is painted again below.
  const QImage outlined = list_.GetScrollView()->BackBuffer();
  EXPECT_EQ(outlined.pixelColor(2, 2), QColor(153, 153, 153)) << "outline corner";
  EXPECT_EQ(outlined.pixelColor(100, 12), QColor(255, 255, 255)) << "no fill";

  // The style is read while painting: the list is neither rebuilt nor selected anew, only redrawn.
  qv::SiteValues().Set(&SiteEditionValues::popupStyle, 1);
  list_.RequestRedraw(TRUE);
  // Taken near the right edge, clear of the short row text, so the pixel shows the fill alone.
  EXPECT_EQ(list_.GetScrollView()->BackBuffer().pixelColor(180, 12), QColor(226, 235, 242));
}

}  // namespace
