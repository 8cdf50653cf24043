// The list's scroll view and scroll bar: scrolling by keys, wheel, arrows, track and
// thumb; presses, drags and copies; row tooltips.
#include <gtest/gtest.h>

#include <QElapsedTimer>

#include "common/settings_reader.h"
#include "common/site_values.h"
#include "platform/window/system_metrics.h"
#include "platform/window/virtual_keys.h"
#include "ui/list/list_fixture.h"

namespace {

using listtest::PumpFor;
using listtest::PumpUntil;

// Packs a client point the way mouse messages carry it. The WORD casts cut each coordinate to 16
// bits, so a negative x cannot spill into y.
LPARAM At(int x, int y) { return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)); }

class ListScrollTest : public listtest::ListTest {
 protected:
  // These settings and the dragging flag live outside the fixture, so they are put back before the
  // base teardown; a test that stops in mid drag would otherwise leave ListThumbDragging set.
  void TearDown() override {
    qv::ResetKeyStates();
    qv::SiteValues().Set(&SiteEditionValues::popupStyle, 0);
    qv::SiteValues().Set(&SiteEditionValues::messageVersion, std::int16_t{1});
    ListThumbDragging = FALSE;
    ListTest::TearDown();
  }
  int Key(UINT key) {
    View().SendMessage(WM_KEYDOWN, key, 0);
    return list_.GetScrollOffset();
  }
  int CountOwn(UINT message) { return list_.CountOwn(message); }
  std::vector<listtest::Sent> Own(UINT message) {
    std::vector<listtest::Sent> out;
    for (const auto& s : list_.own)
      if (s.message == message) out.push_back(s);
    return out;
  }
};

TEST_F(ListScrollTest, PagesAndArrowsMoveByTheViewLessFiftyAndClamp) {
  MakeList();  // the view is 300 high
  View().SetContentHeight(1000, FALSE);
  // A page is the 300 pixel view less 50, so 250. The largest offset is 1000 - 300 = 700, which
  // caps End and the jump to 5000; Page Up from 100 would reach -150 and stops at 0.
  EXPECT_EQ(Key(VK_NEXT), 250);
  EXPECT_EQ(Key(VK_NEXT), 500);
  View().ScrollTo(0, 600);
  EXPECT_EQ(Key(VK_END), 700);
  View().ScrollTo(0, 100);
  EXPECT_EQ(Key(VK_PRIOR), 0);
  EXPECT_EQ(Key(VK_DOWN), 50);
  EXPECT_EQ(Key(VK_UP), 0);
  EXPECT_EQ(Key(VK_UP), 0);
  View().ScrollTo(0, 5000);
  EXPECT_EQ(list_.GetScrollOffset(), 700);
}

TEST_F(ListScrollTest, TheWheelMovesFiftyAndIsHandledEvenWhenEverythingFits) {
  MakeList();
  View().SetContentHeight(1000, FALSE);
  // The row total, not the content height, tells the wheel whether everything fits: with 200 in a
  // view of 300 the message is handled but nothing moves.
  View().SetRowTotal(200);
  EXPECT_TRUE(View().SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), At(10, 10)));
  EXPECT_EQ(list_.GetScrollOffset(), 0);
  View().SetRowTotal(1000);
  View().SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), At(10, 10));
  EXPECT_EQ(list_.GetScrollOffset(), 50);
  View().SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, 120), At(10, 10));
  EXPECT_EQ(list_.GetScrollOffset(), 0);
  PumpFor(20);
  EXPECT_EQ(CountOwn(UM_LIST_WHEEL_SCROLLED), 2);
}

TEST_F(ListScrollTest, ThumbGeometry) {
  struct Case {
    int height, total, offset, cell;
    bool arrows;
    int top, bottom;
  };
  // With arrows the thumb is 143 long, from 14 to 157 at the start and from 143 to 286 at the end,
  // since 300 - 14 = 286. Without arrows it is 150, half the height for half the content, and its
  // end position is (300 - 5) / 2 = 147 after rounding down.
  const Case cases[] = {
      {300, 600, 0, 14, true, 14, 157},
      {300, 600, 300, 14, true, 143, 286},  // the end: the bottom is H - A
      {300, 600, 0, 14, false, 0, 150},     // the pop-up style: no arrows
      {300, 600, 300, 14, false, 147, 297}, // travel over the height less 5
      {300, 300, 0, 14, true, 0, 0},        // everything fits: no thumb
      {300, 0, 0, 14, true, 0, 0},
  };
  for (const Case& c : cases) {
    const ListThumbGeometry thumb = ComputeListThumb(c.height, c.total, c.offset, c.cell, c.arrows);
    EXPECT_EQ(thumb.top, c.top) << c.total << " at " << c.offset << (c.arrows ? " arrows" : "");
    EXPECT_EQ(thumb.bottom, c.bottom) << c.total << " at " << c.offset << (c.arrows ? " arrows" : "");
  }
  MakeList();
  AddRows(30);  // 600 pixels
  list_.redraw();
  PumpFor(30);
  EXPECT_EQ(CRect(Bar().GetThumbRect()), CRect(0, 14, 14, 157));
}

TEST_F(ListScrollTest, TrackClicksMoveFiveHundredWhateverTheHeight) {
  MakeList();
  AddRows(100);  // 2000 pixels
  list_.redraw();
  PumpFor(30);
  Bar().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(5, 250));  // below the thumb
  Bar().SendMessage(WM_LBUTTONUP, 0, At(5, 250));
  EXPECT_EQ(list_.GetScrollOffset(), 500);
  list_.redraw();
  // y 20 is past the 14 pixel arrow and, at offset 500, above the thumb, so this counts as a track
  // press, not as an arrow press or a drag.
  Bar().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(5, 20));  // above it
  Bar().SendMessage(WM_LBUTTONUP, 0, At(5, 20));
  EXPECT_EQ(list_.GetScrollOffset(), 0);
}

TEST_F(ListScrollTest, HoldingAnArrowRepeatsAfterThreeHundredThenEveryHundred) {
  MakeList();
  AddRows(100);
  list_.redraw();
  View().ScrollTo(0, 1000);
  QElapsedTimer clock;
  clock.start();
  // y 5 is on the top arrow. The first step of 50 comes with the press itself, before any repeat.
  Bar().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(5, 5));
  EXPECT_EQ(list_.GetScrollOffset(), 950);
  ASSERT_TRUE(PumpUntil([&] { return list_.GetScrollOffset() <= 900; }, 3000));
  // Only a lower limit is checked, so a slow machine that repeats late does not fail here.
  EXPECT_GE(clock.elapsed(), 300);
  ASSERT_TRUE(PumpUntil([&] { return list_.GetScrollOffset() <= 850; }, 3000));
  // Released over the track: the repeat stops.
  Bar().SendMessage(WM_LBUTTONUP, 0, At(5, 150));
  const int stopped = list_.GetScrollOffset();
  // 400 ms covers the first wait of 300 and one interval of 100, so a repeat still running would
  // show.
  PumpFor(400);
  EXPECT_EQ(list_.GetScrollOffset(), stopped);
}

TEST_F(ListScrollTest, DraggingTheThumbScrollsByTheTotalOverTheHeight) {
  MakeList();
  AddRows(30);  // 600 pixels: the thumb runs from 14 to 157
  list_.redraw();
  PumpFor(30);
  Bar().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(5, 20));
  EXPECT_TRUE(Bar().IsDragging());
  EXPECT_TRUE(ListThumbDragging);
  Bar().SendMessage(WM_MOUSEMOVE, MK_LBUTTON, At(5, 120));
  // The pointer moved 100 pixels, and each stands for 600 / 300 = 2 pixels of content. At y 290 it
  // would be 270 * 2 = 540, so the clamp to 305 takes over.
  EXPECT_EQ(list_.GetScrollOffset(), 200);
  Bar().SendMessage(WM_MOUSEMOVE, MK_LBUTTON, At(5, 290));  // past the end: clamped
  EXPECT_EQ(list_.GetScrollOffset(), 305);
  Bar().SendMessage(WM_LBUTTONUP, 0, At(5, 290));
  EXPECT_FALSE(ListThumbDragging);
}

TEST_F(ListScrollTest, ThePopupStyleBarHasNoArrows) {
  qv::SiteValues().Set(&SiteEditionValues::popupStyle, 1);
  listtest::TestList popup;  // the style is read when the bar is made
  ASSERT_TRUE(popup.Create("popup list", CRect(0, 0, 314, 300), &parent_, 101, RGB(255, 255, 255),
                           "scrollbar_white.png", TRUE, FALSE, FALSE, FALSE, 16));
  popup.MoveWindow(0, 0, 314, 300);
  CUListScrollBar& bar = *popup.GetScrollBar();
  EXPECT_FALSE(bar.HasArrows());
  for (int i = 0; i < 30; ++i) popup.AddRow(-1, 3, u"row", u"", u"");
  popup.redraw();
  PumpFor(30);
  EXPECT_EQ(CRect(bar.GetThumbRect()), CRect(0, 0, 14, 150));
  // With arrows, y 5 would lie on the 14 pixel top arrow; here the thumb starts at 0, so the same
  // point begins a drag.
  bar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(5, 5));  // the thumb, not an arrow
  EXPECT_TRUE(bar.IsDragging());
  bar.SendMessage(WM_LBUTTONUP, 0, At(5, 5));
}

TEST_F(ListScrollTest, ARowDragStartsOnceThePointerLeavesTheDragRectangleEitherWay) {
  MakeList();
  list_.SetRowSelectMode(TRUE);
  AddRows(5);
  list_.redraw();
  const int dx = GetSystemMetrics(SM_CXDRAG);
  const int dy = GetSystemMetrics(SM_CYDRAG);
  ASSERT_GT(dx, 0);
  ASSERT_GT(dy, 0);
  // A press below the last row selects nothing and cannot start a drag.
  View().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(20, 250));
  // Five rows of 20 pixels end at 100, so y 250 hits none and the press leaves no row for the
  // later move to drag.
  EXPECT_EQ(View().GetPressedRow(), -1);
  View().SendMessage(WM_MOUSEMOVE, MK_LBUTTON, At(60, 290));
  View().SendMessage(WM_LBUTTONUP, 0, At(60, 290));
  PumpFor(20);
  EXPECT_EQ(CountOwn(UM_LIST_ROW_DRAG), 0);
  EXPECT_TRUE(Own(UM_LIST_SELECT).empty());

  // Within the rectangle around the press nothing starts, however it moves; straight
  // across or straight down out of it, a drag of the pressed row starts.
  const struct {
    const char* name;
    int x, y;
  } ways[] = {{"across", 20 + dx + 1, 30}, {"down", 20, 30 + dy + 1}, {"back up", 20, 30 - dy - 1}};
  // Drag messages pile up in list_.own during this test, so the expected count grows by one with
  // each way.
  size_t started = 0;
  for (const auto& way : ways) {
    SCOPED_TRACE(way.name);
    View().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(20, 30));  // row 1
    // Exactly dx and dy away is still inside the rectangle; the decisive move below goes one pixel
    // further.
    View().SendMessage(WM_MOUSEMOVE, MK_LBUTTON, At(20 + dx, 30 + dy));
    View().SendMessage(WM_MOUSEMOVE, MK_LBUTTON, At(20 - dx, 30 - dy));
    PumpFor(20);
    EXPECT_EQ(Own(UM_LIST_ROW_DRAG).size(), started);
    View().SendMessage(WM_MOUSEMOVE, MK_LBUTTON, At(way.x, way.y));
    PumpFor(20);
    const auto drags = Own(UM_LIST_ROW_DRAG);
    ASSERT_EQ(drags.size(), ++started);
    EXPECT_EQ(drags.back().wParam, 1u);
    // The message carries the pressed row and the point of the press, not the point where the
    // pointer left the rectangle.
    EXPECT_EQ(drags.back().lParam, At(20, 30));
    EXPECT_EQ(list_.GetSelectedRows(), (std::vector<int>{1}));
    View().SendMessage(WM_LBUTTONUP, 0, At(way.x, way.y));
  }
}

TEST_F(ListScrollTest, TextSelectionAndTheLeftCtrlCopy) {
  MakeList();
  list_.drawTexts = true;
  AddRows(3);
  list_.redraw();
  // Nothing selected: no copy.
  qv::NoteKeyDown(VK_CONTROL, qv::KeySide::kLeft);
  View().SendMessage(WM_KEYDOWN, 'C', 0);
  qv::ResetKeyStates();
  // Drag inside row 0's text ("row 0" from x 4).
  View().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(6, 5));
  View().SendMessage(WM_MOUSEMOVE, MK_LBUTTON, At(26, 5));  // on the 'w'
  EXPECT_EQ(View().GetSelectedText(), "row");
  View().SendMessage(WM_LBUTTONUP, 0, At(26, 5));
  qv::NoteKeyDown(VK_CONTROL, qv::KeySide::kRight);
  View().SendMessage(WM_KEYDOWN, 'C', 0);
  qv::ResetKeyStates();
  PumpFor(20);
  // Covers both earlier attempts: left Ctrl+C with nothing selected and right Ctrl+C with a
  // selection.
  EXPECT_TRUE(list_.copiedTexts.empty());
  qv::NoteKeyDown(VK_CONTROL, qv::KeySide::kLeft);
  View().SendMessage(WM_KEYDOWN, 'C', 0);
  PumpFor(20);
  EXPECT_EQ(list_.copiedTexts, (std::vector<CString>{"row"}));
  // A drag across rows copies the row range.
  qv::ResetKeyStates();
  View().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(6, 5));
  // y 50 lies in row 2 (40 to 60), so the selection spans rows 0 to 2 and goes out as a row range,
  // not as text.
  View().SendMessage(WM_MOUSEMOVE, MK_LBUTTON, At(6, 50));
  View().SendMessage(WM_LBUTTONUP, 0, At(6, 50));
  qv::NoteKeyDown(VK_CONTROL, qv::KeySide::kLeft);
  View().SendMessage(WM_KEYDOWN, 'C', 0);
  PumpFor(20);
  EXPECT_EQ(list_.copiedRows, (std::vector<std::pair<int, int>>{{0, 2}}));
}

TEST_F(ListScrollTest, InputWaitsWhileAPassRuns) {
  MakeList();
  list_.SetRowSelectMode(TRUE);
  AddRows(3);
  // SendMessage delivers the press at once, inside the drawing that redraw started, which a posted
  // message would not do.
  list_.duringDraw = [&] { View().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(10, 30)); };
  list_.redraw();
  list_.duringDraw = nullptr;
  EXPECT_EQ(View().GetPressedRow(), -1);
  View().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(10, 30));
  EXPECT_EQ(View().GetPressedRow(), 1);
  View().SendMessage(WM_LBUTTONUP, 0, At(10, 30));
}

TEST_F(ListScrollTest, RowTooltipsReduceHyperlinkFieldsAndReadDocumentDescriptions) {
  // The text after the closing bracket is dropped along with the field, and a field whose bracket
  // is never closed takes the rest of the text with it.
  EXPECT_EQ(CUListScrollViewItem::ReduceHyperlinkFields("see HYPERLINK \"http://x.kr\" [the label] after"),
            "see [the label]");
  EXPECT_EQ(CUListScrollViewItem::ReduceHyperlinkFields("no fields here"), "no fields here");
  EXPECT_EQ(CUListScrollViewItem::ReduceHyperlinkFields("a HYPERLINK b [unclosed"), "a ");
  MakeList();
  list_.SetRowSelectMode(TRUE);
  list_.SetTooltipColumn(1);
  list_.AddRow(-1, 3, u"r0", u"see HYPERLINK \"http://x.kr\" [label] after", u"");
  list_.AddRow(-1, 3, u"r1", u"{\"DOC_DESC\":\"the document\"}", u"");
  list_.AddRow(-1, 3, u"r2", u"", u"");
  list_.redraw();
  View().SendMessage(WM_MOUSEMOVE, 0, At(10, 5));
  EXPECT_EQ(View().LastTip().text, "see HYPERLINK \"http://x.kr\" [label] after");  // version 1
  qv::SiteValues().Set(&SiteEditionValues::messageVersion, std::int16_t{2});
  // Still over row 0, so the shorter text is due to the new version and not to another row.
  View().SendMessage(WM_MOUSEMOVE, 0, At(11, 6));
  EXPECT_EQ(View().LastTip().text, "see [label]");
  // The tip window shows it after its delay, beside the pointer.
  EXPECT_TRUE(View().GetTooltip()->IsWaiting());
  EXPECT_TRUE(PumpUntil([&] { return View().GetTooltip()->IsShown() != FALSE; }));
  EXPECT_EQ(View().GetTooltip()->DisplayText(), "see [label]");
  View().SendMessage(WM_MOUSEMOVE, 0, At(10, 25));
  // Version 2 alone does not unpack the JSON; the description appears only after the setting below
  // is in place.
  EXPECT_EQ(View().LastTip().text, "{\"DOC_DESC\":\"the document\"}");
  folders_.Installed("Client.ini", "LOGINVIEW", "LOGIN_DLL", "SITE68");
  View().SendMessage(WM_MOUSEMOVE, 0, At(11, 26));
  EXPECT_EQ(View().LastTip().text, "the document");
  // y 45 is row 2, whose tooltip cell is empty. The tip already shown or waiting is withdrawn
  // instead of staying with old text.
  View().SendMessage(WM_MOUSEMOVE, 0, At(10, 45));  // an empty cell hides the tip
  EXPECT_FALSE(View().LastTip().shown);
  EXPECT_FALSE(View().GetTooltip()->IsShown());
  EXPECT_FALSE(View().GetTooltip()->IsWaiting());
}

TEST_F(ListScrollTest, TheWideVariantUsesTheBigImageAndEighteenPixelCells) {
  folders_.Installed("Client.ini", "TREE", "SCROLLBAR_WIDE", "Y");
  // Settings are cached, so the cache is emptied after the change and before Create, which picks
  // the bar's width from them.
  ClearIniValueCache();
  listtest::TestList wide;
  ASSERT_TRUE(wide.Create("wide list", CRect(0, 0, 318, 300), &parent_, 102, RGB(255, 255, 255),
                          "scrollbar_alpha.png", TRUE, FALSE, FALSE, FALSE, 16));
  wide.MoveWindow(0, 0, 318, 300);
  EXPECT_TRUE(wide.IsWideScrollBar());
  EXPECT_EQ(wide.GetScrollBarWidth(), 18);
  EXPECT_EQ(wide.GetScrollButtonHeight(), 18);
  ASSERT_NE(wide.GetScrollBarImage(), nullptr);
  EXPECT_EQ(wide.GetScrollBarImage()->GetWidth(), 162u);  // big_scrollbar_alpha.png
  CRect bar;
  wide.GetScrollBar()->GetWindowRect(&bar);
  EXPECT_EQ(bar.Width(), 18);
  // Put back, again with the cache emptied, so that lists made by later tests do not get the wide
  // bar.
  folders_.Installed("Client.ini", "TREE", "SCROLLBAR_WIDE", "N");
  ClearIniValueCache();
}

TEST_F(ListScrollTest, DelayedRowTooltipsWaitForTheListsDelay) {
  qv::SiteValues().Set(&SiteEditionValues::useDelayedListTooltips, true);
  list_.SetTooltipPlacement(200, 0, 0, -1, -1);
  MakeList();
  list_.SetRowSelectMode(TRUE);
  list_.SetTooltipColumn(0);
  AddRows(3);
  list_.redraw();
  View().SendMessage(WM_MOUSEMOVE, 0, At(10, 25));
  EXPECT_FALSE(View().LastTip().shown);  // the list's delay runs first
  // Sending the timer message by hand ends the delay without waiting for the real timer.
  View().SendMessage(WM_TIMER, CUListScrollViewItem::kTooltipTimer, 0);  // the delay is over
  EXPECT_TRUE(View().LastTip().shown);
  EXPECT_EQ(View().LastTip().text, "row 1");
  View().SendMessage(WM_MOUSELEAVE, 0, 0);
  // Not among the values TearDown puts back above, so it is reset here.
  qv::SiteValues().Set(&SiteEditionValues::useDelayedListTooltips, false);
}

}  // namespace
