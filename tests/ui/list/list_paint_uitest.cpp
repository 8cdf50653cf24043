// The painting pass of the owner-drawn list: one pass at a time, coalesced requests,
// rows drawn only near the view, the cached total, the anchor and the notifications,
// the background and the overlay buttons, and rows changed by a worker meanwhile.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "common/critical_section.h"
#include "common/site_values.h"
#include "ui/list/list_fixture.h"
#include "ui/skin/skin_test_fixtures.h"

namespace {

using listtest::ListTest;
using listtest::PumpFor;
using listtest::PumpUntil;

class ListPaintTest : public ListTest {};

TEST_F(ListPaintTest, AnEmptyListPaintsOnlyItsBackground) {
  MakeList();
  EXPECT_EQ(list_.redraw(), 0);
  EXPECT_TRUE(list_.drawn.empty());
  const QImage& picture = View().BackBuffer();
  ASSERT_FALSE(picture.isNull());
  EXPECT_EQ(picture.size(), QSize(300, 300));
  EXPECT_EQ(picture.pixelColor(150, 150), QColor(255, 255, 255));
  EXPECT_FALSE(list_.IsBusy());
  EXPECT_FALSE(GETSINGLE(CCS).IsHeld());
}

// Each pass starts from the list's plain colour: what an earlier pass drew into the
// reused picture never shows through (a date row drawn over its own old copy came out
// darker once).
TEST_F(ListPaintTest, APassOverAReusedPictureShowsNothingOfTheEarlierOnes) {
  MakeList();
  list_.drawTexts = true;
  AddRows(3);
  list_.redraw();
  const auto darkPixels = [this] {
    const QImage& picture = View().BackBuffer();
    int dark = 0;
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x) dark += qGray(picture.pixel(x, y)) < 128 ? 1 : 0;
    return dark;
  };
  ASSERT_GT(darkPixels(), 0) << "the rows' texts were drawn";
  list_.ClearAllItems(FALSE);
  for (int pass = 0; pass < 3; ++pass) {  // every picture the passes take turns with
    list_.redraw();
    EXPECT_EQ(darkPixels(), 0) << "pass " << pass;
    EXPECT_EQ(View().BackBuffer().pixelColor(150, 10), QColor(255, 255, 255));
  }
}

// Over its list's plain fill the rows' view paints every pixel itself and the windows
// under it are skipped there: where its picture is see-through or does not reach, the
// list's colour shows as it did under it, never the parent; over a background picture
// the view lets what is under it through again.
TEST_F(ListPaintTest, TheRowsViewShowsTheListsColourWhereItsPictureIsSeeThroughOrShort) {
  const COLORREF listColour = RGB(10, 200, 30);
  ASSERT_TRUE(list_.Create("test list", CRect(0, 0, 314, 300), &parent_, 100, listColour, "scrollbar_white.png", TRUE,
                           FALSE, FALSE, FALSE, 16));
  list_.MoveWindow(0, 0, 314, 300);
  list_.redraw();
  EXPECT_TRUE(View().GetWidget()->testAttribute(Qt::WA_OpaquePaintEvent));
  QImage picture(100, 100, QImage::Format_ARGB32_Premultiplied);  // shorter than the view
  picture.fill(Qt::transparent);
  for (int y = 0; y < 50; ++y)
    for (int x = 0; x < 100; ++x) picture.setPixelColor(x, y, x < 50 ? QColor(Qt::blue) : QColor(255, 0, 0, 128));
  for (int pass = 0; pass < 2; ++pass) {  // the second paint reuses what the first found out about the picture
    View().SetBackBuffer(picture);
    const QImage shown = parent_.GetWidget()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const QColor list(10, 200, 30);
    EXPECT_EQ(shown.pixelColor(20, 20), QColor(Qt::blue));
    const QColor half = shown.pixelColor(70, 20);  // half red over the list's green
    EXPECT_NEAR(half.red(), 133, 3);
    EXPECT_NEAR(half.green(), 100, 3);
    for (const QPoint at : {QPoint(20, 80), QPoint(200, 20), QPoint(150, 250), QPoint(299, 299)})
      EXPECT_EQ(shown.pixelColor(at), list) << "at " << at.x() << "," << at.y();
  }
  QImage backdrop(40, 40, QImage::Format_ARGB32);
  backdrop.fill(Qt::red);
  const QString path = folders_.Path("backdrop.png");
  ASSERT_TRUE(backdrop.save(path));
  list_.SetBackgroundImage(path, 0, 0, 0);
  EXPECT_FALSE(View().GetWidget()->testAttribute(Qt::WA_OpaquePaintEvent)) << "a background picture lets the parent through";
}

TEST_F(ListPaintTest, TenDeferredRequestsGiveOnePass) {
  MakeList();
  AddRows(3);
  PumpFor(150);
  const int before = list_.CountPasses();
  for (int i = 0; i < 10; ++i) {
    list_.RequestRedraw(FALSE);
    PumpFor(5);
  }
  PumpFor(250);
  EXPECT_EQ(list_.CountPasses(), before + 1);
  // Without coalescing every request is its own pass.
  list_.SetRedrawCoalescing(FALSE);
  for (int i = 0; i < 3; ++i) list_.RequestRedraw(FALSE);
  PumpFor(50);
  EXPECT_EQ(list_.CountPasses(), before + 4);
}

TEST_F(ListPaintTest, ANestedPassReturnsTheCachedTotalAtOnce) {
  MakeList();
  AddRows(2);
  list_.redraw();
  list_.nestedRedraw = true;
  EXPECT_EQ(list_.redraw(), 40);
  EXPECT_EQ(list_.nestedResult, 40);
  EXPECT_EQ(list_.drawn.size(), 2u);
}

TEST_F(ListPaintTest, OnlyRowsNearTheViewAreDrawn) {
  MakeList();        // a 300-pixel view
  AddRows(100, 10);  // 1000 pixels of rows
  list_.redraw();
  // From the top: rows starting up to 150 pixels below the view are drawn; the walk
  // stops after the first row starting more than 50 below it.
  ASSERT_FALSE(list_.drawn.empty());
  EXPECT_EQ(list_.drawn.front(), 0);
  EXPECT_EQ(list_.drawn.back(), 36);  // top 360 is the first beyond 350
  EXPECT_EQ(list_.GetFirstVisibleRow(), 0);
  EXPECT_EQ(list_.GetLastVisibleRow(), 29);
  View().ScrollTo(0, 500);
  list_.redraw();
  EXPECT_EQ(list_.drawn.front(), 49);  // its bottom, 500, reaches the offset
  EXPECT_EQ(list_.drawnTops.front(), -10);
  EXPECT_EQ(list_.drawn.back(), 86);
  EXPECT_EQ(list_.GetFirstVisibleRow(), 50);
  EXPECT_EQ(list_.GetLastVisibleRow(), 79);
  EXPECT_EQ(list_.GetCachedHeight(), 1000);
  EXPECT_EQ(View().GetContentHeight(), 1005);
}

// A list keeping its heights draws, places and finds rows as one measuring them all.
TEST_F(ListPaintTest, KeptHeightsDrawFindAndPlaceRowsAsMeasuredOnes) {
  struct Seen {
    std::vector<int> drawn, tops;
    int first, last, total, hit, rectTop, rectBottom;
    bool operator==(const Seen&) const = default;
  };
  auto run = [&](BOOL keep, int offset) {
    if (keep) list_.KeepRowHeights(TRUE);
    View().ScrollTo(0, offset);
    list_.redraw();
    const RECT rect = list_.GetRowRect(41);
    return Seen{list_.drawn, list_.drawnTops, list_.GetFirstVisibleRow(), list_.GetLastVisibleRow(),
                list_.GetCachedHeight(), list_.HitTestRow(5, 37), static_cast<int>(rect.top),
                static_cast<int>(rect.bottom)};
  };
  MakeList();
  for (int i = 0; i < 60; ++i) AddRows(1, i % 7 == 0 ? 0 : 10 + i % 5 * 7);
  std::vector<Seen> measured;
  for (int offset : {0, 333, 5000}) measured.push_back(run(FALSE, offset));
  for (std::size_t i = 0; i < measured.size(); ++i) {
    const int offset = std::vector<int>{0, 333, 5000}[i];
    const Seen kept = run(TRUE, offset);
    EXPECT_EQ(kept.drawn, measured[i].drawn) << offset;
    EXPECT_EQ(kept.tops, measured[i].tops) << offset;
    EXPECT_TRUE(kept == measured[i]) << offset;
  }
}

TEST_F(ListPaintTest, AKeptHeightChangesOnlyWhenTheRowIsForgottenOrTheRowsChange) {
  MakeList();
  list_.KeepRowHeights(TRUE);
  AddRows(5, 10);
  EXPECT_EQ(list_.redraw(), 50);
  (*list_.GetRow(2))[0]->value1 = 30;
  EXPECT_EQ(list_.redraw(), 50);
  list_.ForgetKeptHeight(2);
  EXPECT_EQ(list_.redraw(), 70);
  AddRows(1, 5);
  list_.AddRow(0, 1, u"first");
  EXPECT_EQ(list_.redraw(), 70 + 5 + 20);
  list_.removeItem(3);  // the 30-pixel row, one place down
  EXPECT_EQ(list_.redraw(), 65);
  EXPECT_EQ(list_.GetRowRect(1).bottom - list_.GetRowRect(1).top, 10);
  list_.ClearAllItems(FALSE);
  EXPECT_EQ(list_.redraw(), 0);
}

TEST_F(ListPaintTest, AZeroHeightRowSharesThePlaceOfTheRowBeforeWithTheLayoutFlag) {
  MakeList(314, 300, TRUE);
  AddRows(1, 30);
  AddRows(1, 0);
  AddRows(1, 20);
  list_.redraw();
  EXPECT_EQ(list_.drawn, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(list_.drawnTops, (std::vector<int>{0, 0, 30}));
}

TEST_F(ListPaintTest, TheSelectionRangeIsDrawnSelected) {
  MakeList();
  AddRows(5);
  list_.SendMessage(UM_LIST_SELECT, 1, 3);  // a text-mode range
  EXPECT_EQ(list_.selectedSeen, (std::vector<int>{1, 2, 3}));
}

TEST_F(ListPaintTest, TopReachedIsArmedByTheFirstNoticeAndPostedByTheSecond) {
  MakeList();
  AddRows(50);
  list_.redraw();
  ASSERT_FALSE(list_.IsTopReachedArmed());
  list_.SendMessage(UM_LIST_SCROLL_CHANGED, 0, 0);
  EXPECT_TRUE(list_.IsTopReachedArmed());
  PumpFor(50);
  // Whatever the first notice and the paint left queued is delivered before counting.
  QCoreApplication::sendPostedEvents();
  list_.own.clear();
  list_.SendMessage(UM_LIST_SCROLL_CHANGED, 0, 0);
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(list_.CountOwn(UM_LIST_TOP_REACHED), 1);
  // Everything fits: nothing is posted.
  list_.ClearAllItems(TRUE);
  AddRows(2);
  list_.redraw();
  list_.own.clear();
  list_.SendMessage(UM_LIST_SCROLL_CHANGED, 0, 0);
  PumpFor(20);
  EXPECT_EQ(list_.CountOwn(UM_LIST_TOP_REACHED), 0);
}

TEST_F(ListPaintTest, TheLastRowDrawnIsToldOncePerRowCount) {
  MakeList();
  AddRows(3);
  list_.own.clear();
  list_.redraw();
  list_.redraw();
  PumpFor(20);
  EXPECT_EQ(list_.CountOwn(UM_LIST_LAST_ROW_DRAWN), 1);
  AddRows(1);
  list_.redraw();
  PumpFor(20);
  EXPECT_EQ(list_.CountOwn(UM_LIST_LAST_ROW_DRAWN), 2);
  // A pass while a worker is still filling the list draws a last row that is not the
  // list's last: it is told by the first pass after the filling.
  list_.SetWorkerBusy(TRUE);
  AddRows(1);
  list_.redraw();
  PumpFor(20);
  EXPECT_EQ(list_.CountOwn(UM_LIST_LAST_ROW_DRAWN), 2);
  AddRows(1);
  list_.SetWorkerBusy(FALSE);
  list_.redraw();
  PumpFor(20);
  EXPECT_EQ(list_.CountOwn(UM_LIST_LAST_ROW_DRAWN), 3);
}

TEST_F(ListPaintTest, StickToBottomScrollsALongListToItsEnd) {
  MakeList();
  AddRows(40);  // 800 pixels
  list_.StickToBottom();
  EXPECT_TRUE(PumpUntil([&] { return list_.GetScrollOffset() == 505; }));
  EXPECT_FALSE(list_.HasLayoutAnchor());
  // With a search keyword the request waits.
  View().ScrollTo(0, 0);
  list_.SetHighlightKeyword("row", 0);
  list_.StickToBottom();
  PumpFor(50);
  EXPECT_FALSE(list_.HasLayoutAnchor());
}

TEST_F(ListPaintTest, CoverModeCutsTheWiderPictureEvenly) {
  MakeList();
  // A 600x150 picture in a 400x400 parent: twice as wide as the view's shape, so a
  // quarter of its width goes on each side: the middle half shows.
  QImage picture(600, 150, QImage::Format_ARGB32);
  for (int x = 0; x < 600; ++x)
    for (int y = 0; y < 150; ++y) picture.setPixelColor(x, y, x < 150 || x >= 450 ? Qt::red : Qt::blue);
  const QString path = folders_.Path("cover.png");
  picture.save(path);
  list_.SetBackgroundImage(path, 0, 0, 1);
  list_.redraw();
  const QImage& painted = View().BackBuffer();
  EXPECT_EQ(painted.pixelColor(2, 150), QColor(Qt::blue));
  EXPECT_EQ(painted.pixelColor(297, 150), QColor(Qt::blue));
}

TEST_F(ListPaintTest, StretchAndTileModesCoverTheParentsShape) {
  MakeList();
  QImage halves(100, 100, QImage::Format_ARGB32);
  for (int x = 0; x < 100; ++x)
    for (int y = 0; y < 100; ++y) halves.setPixelColor(x, y, x < 50 ? Qt::red : Qt::blue);
  const QString stretched = folders_.Path("halves.png");
  halves.save(stretched);
  list_.SetBackgroundImage(stretched, 0, 0, 2);  // over the 400 x 400 parent
  list_.redraw();
  EXPECT_EQ(View().BackBuffer().pixelColor(190, 10), QColor(Qt::red));
  EXPECT_EQ(View().BackBuffer().pixelColor(210, 10), QColor(Qt::blue));
  QImage corner(40, 40, QImage::Format_ARGB32);
  corner.fill(Qt::blue);
  for (int x = 0; x < 10; ++x)
    for (int y = 0; y < 10; ++y) corner.setPixelColor(x, y, Qt::red);
  const QString tiled = folders_.Path("corner.png");
  corner.save(tiled);
  list_.SetBackgroundImage(tiled, 5, 0, 0);  // tiles from x -5
  list_.redraw();
  EXPECT_EQ(View().BackBuffer().pixelColor(36, 2), QColor(Qt::red));   // the second tile's corner
  EXPECT_EQ(View().BackBuffer().pixelColor(2, 42), QColor(Qt::red));    // the next line starts at x 0
  EXPECT_EQ(View().BackBuffer().pixelColor(36, 42), QColor(Qt::blue));
  EXPECT_EQ(View().BackBuffer().pixelColor(50, 20), QColor(Qt::blue));
}

TEST_F(ListPaintTest, OverlayButtonsOfModeOneRunLeftFromTheTopRight) {
  MakeList();
  const CString strip = skintest::WriteStrip(folders_.CustomSkinDir(), "overlay.png",
                                             {Qt::red, Qt::green, Qt::gray, Qt::blue}, 10, 12);
  list_.AddOverlayButton(strip, "first", 1);
  list_.AddOverlayButton(strip, "second", 1);
  ASSERT_EQ(list_.GetOverlayButtonRects().size(), 2u);
  EXPECT_EQ(list_.GetOverlayButtonRects()[0], CRect(280, 10, 290, 22));
  EXPECT_EQ(list_.GetOverlayButtonRects()[1], CRect(245, 10, 255, 22));
  EXPECT_EQ(View().BackBuffer().pixelColor(285, 15), QColor(Qt::red));
  list_.SendMessage(UM_LIST_BUTTON_TEST, 250, 15);
  EXPECT_EQ(list_.GetButtonState(), 2);
  EXPECT_EQ(list_.GetButtonIndex(), 1);
  EXPECT_EQ(View().BackBuffer().pixelColor(250, 15), QColor(Qt::green));
  list_.SendMessage(UM_LIST_BUTTON_PRESS, 250, 15);
  EXPECT_EQ(View().BackBuffer().pixelColor(250, 15), QColor(Qt::blue));
  list_.SendMessage(UM_LIST_BUTTON_TEST, 100, 100);
  EXPECT_EQ(list_.GetButtonIndex(), 1);  // pressed, not hovering: the test leaves it
  EXPECT_TRUE(list_.HitTestButton(282, 12));
  EXPECT_FALSE(list_.HitTestButton(270, 12));
}

TEST_F(ListPaintTest, AKeywordSetWhileAWorkerClearsAndRefillsTheRowsTouchesOnlyLiveRows) {
  MakeList();
  list_.drawTexts = true;
  const auto fill = [this] {
    for (int i = 0; i < 40; ++i) list_.AddRow(-1, 2, u"row", u"x");
  };
  fill();
  std::atomic<bool> done{false};
  std::thread worker([&] {
    for (int round = 0; round < 300; ++round) {
      list_.ClearAllItems(FALSE);
      fill();
    }
    done = true;
  });
  for (int round = 0; !done; ++round) {
    list_.redraw();  // the cells drawn get their text layers
    list_.SetHighlightKeyword(round % 2 == 0 ? "row" : "x", 0);
  }
  worker.join();
  EXPECT_EQ(list_.GetRowCount(), 40);
  EXPECT_FALSE(GETSINGLE(CCS).IsHeld());
}

TEST_F(ListPaintTest, WorkersAddAndClearRowsDuringPassesWithoutLosingARow) {
  MakeList();
  list_.drawTexts = true;
  std::atomic<bool> stop{false};
  std::atomic<int> added{0};
  std::thread adder([&] {
    for (int i = 0; i < 400; ++i) {
      list_.AddRow(i % 3 == 0 ? 0 : -1, 2, u"worker row", u"x");
      ++added;
      list_.RequestRedraw(FALSE);
    }
  });
  std::thread clearer([&] {
    while (!stop) {
      std::this_thread::sleep_for(std::chrono::milliseconds(3));
      list_.ClearAllItems(FALSE);
    }
  });
  for (int i = 0; i < 200 && added < 400; ++i) {
    list_.redraw();
    PumpFor(2);
  }
  adder.join();
  stop = true;
  clearer.join();
  list_.ClearAllItems(FALSE);
  // After the clearer stops, a second burst is kept whole.
  std::thread second([&] {
    for (int i = 0; i < 300; ++i) list_.AddRow(-1, 1, u"kept");
  });
  for (int i = 0; i < 50; ++i) list_.redraw();
  second.join();
  EXPECT_EQ(list_.GetRowCount(), 300);
  EXPECT_EQ(list_.redraw(), 300 * 20);
  EXPECT_FALSE(GETSINGLE(CCS).IsHeld());
  // A worker's repaint request reaches the list as a posted message.
  const int before = list_.CountPasses();
  std::thread([&] { list_.RequestRedraw(FALSE); }).join();
  EXPECT_TRUE(PumpUntil([&] { return list_.CountPasses() > before; }));
}

// A worker appending while a pass draws goes on without waiting for the pass: here the
// pass waits inside its first row's drawing until the worker has appended its rows,
// which a list whose appends wait for the measuring lock never gets past (the bound
// only ends that failing wait). The rows keep the worker's order, the pass draws what
// it counted at its start, and the next pass takes the new rows in.
TEST_F(ListPaintTest, RowsAppendedWhileAPassDrawsGoInAtOnceAndInOrder) {
  MakeList();
  AddRows(3);
  std::mutex lock;
  std::condition_variable appendedAll;
  bool workerDone = false;
  bool doneInsideThePass = false;
  std::thread worker;
  list_.duringDraw = [&] {
    if (worker.joinable()) return;
    worker = std::thread([&] {
      for (int i = 0; i < 200; ++i) list_.AddRow(-1, 1, QStringLiteral("appended %1").arg(i).utf16());
      std::lock_guard<std::mutex> hold(lock);
      workerDone = true;
      appendedAll.notify_all();
    });
    std::unique_lock<std::mutex> hold(lock);
    doneInsideThePass = appendedAll.wait_for(hold, std::chrono::seconds(20), [&] { return workerDone; });
  };
  list_.redraw();
  list_.duringDraw = nullptr;
  worker.join();
  EXPECT_TRUE(doneInsideThePass);
  EXPECT_EQ(list_.drawn, (std::vector<int>{0, 1, 2}));
  ASSERT_EQ(list_.GetRowCount(), 203);
  for (int i = 0; i < 200; ++i) EXPECT_EQ(list_.GetItemText(3 + i, 0), QStringLiteral("appended %1").arg(i));
  EXPECT_EQ(list_.redraw(), 203 * 20);
  EXPECT_FALSE(GETSINGLE(CCS).IsHeld());
}

}  // namespace

namespace {

class MeasureTextTest : public listtest::ListTest {
 protected:
  SIZE Measure(const CString& text, int width, int maxLines, CString* wrapped, int emoticon = 30) {
    CImageDC dc(10, 10);
    return list_.MeasureMessageText(&dc, listtest::FixedFont(), text, width, maxLines, wrapped, emoticon);
  }
};

TEST_F(MeasureTextTest, PrefixesLinesSpacingAndTheLineLimit) {
  listtest::RegisterTestEmoticons(folders_.ProgramDir());
  MakeList();
  struct Case {
    const char* text;
    int width;
    int maxLines;
    const char* wrapped;
    SIZE size;
  };
  const Case cases[] = {
      {"<FONT face=x>word", 200, -1, "word", {32, 19}},
      {"<FONT a><REPLY quoted!#%>word", 200, -1, "word", {32, 19}},
      {"ab\ncd", 200, -1, "ab\ncd", {16, 39}},          // one line feed: no spacing
      {"ab\ncd\nef", 200, -1, "ab\ncd\nef", {16, 65}},  // three lines: 6 pixels
      {"aaaa bbbb cccc", 40, -1, "aaaa \nbbbb \ncccc", {40, 65}},
      // The spacing of the wrapped lines is counted before the limit drops them.
      {"aaaa bbbb cccc", 40, 1, "aa...", {40, 25}},
      {"/smile/", 200, -1, "/smile/", {80, 29}},  // measured as ten dots, at least the emoticon high
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    CString wrapped;
    const SIZE size = Measure(c.text, c.width, c.maxLines, &wrapped);
    EXPECT_EQ(wrapped, c.wrapped);
    EXPECT_EQ(size.cx, c.size.cx);
    EXPECT_EQ(size.cy, c.size.cy);
  }
  // No width or a limit of no lines: an empty result (the limit of 0 raised an error as written).
  CString wrapped = "left";
  SIZE none = Measure("some text", 0, -1, &wrapped);
  EXPECT_EQ(none.cx, 0);
  EXPECT_EQ(wrapped, "left");
  none = Measure("some text", 100, 0, &wrapped);
  EXPECT_EQ(none.cx, 0);
  EXPECT_EQ(none.cy, 0);
  EXPECT_EQ(wrapped, "");
}

}  // namespace

namespace {

// A hidden list paints nothing while it is moved and sized; its first picture comes
// when it is shown, at the size it has then.
TEST_F(ListPaintTest, AHiddenListPaintsWhenShownNotWhileResized) {
  MakeList();
  AddRows(3);
  list_.ShowWindow(SW_HIDE);
  const int before = list_.CountPasses();
  for (int width : {200, 250, 280}) list_.MoveWindow(0, 0, width, 300);
  EXPECT_EQ(list_.CountPasses(), before);
  list_.ShowWindow(SW_SHOW);
  EXPECT_EQ(list_.CountPasses(), before + 1);
  EXPECT_EQ(View().BackBuffer().width(), 280 - 14);
  // Shown again without a move in between: nothing waits to be painted.
  list_.ShowWindow(SW_HIDE);
  list_.ShowWindow(SW_SHOW);
  EXPECT_EQ(list_.CountPasses(), before + 1);
}

}  // namespace

namespace {

// A shown list inside a window not shown yet (a window being built): its moves paint
// nothing, and the window's first show paints it once, at its last size, with the
// picture an ordinary pass gives.
TEST_F(ListPaintTest, AListInsideAHiddenWindowPaintsOnceAtTheWindowsFirstShow) {
  CWnd window;
  ASSERT_TRUE(window.CreateEx(0, QStringLiteral("QvListTestHiddenParent"), QStringLiteral("hidden"), WS_POPUP,
                              CRect(0, 0, 400, 400), nullptr, 0));
  listtest::TestList list;
  list.drawTexts = true;
  ASSERT_TRUE(list.Create("hidden list", CRect(0, 0, 0, 0), &window, 100, RGB(255, 255, 255),
                          "scrollbar_white.png", TRUE, FALSE, FALSE, FALSE, 16));
  for (int i = 0; i < 40; ++i) list.AddRow(-1, 3, QStringLiteral("row %1").arg(i).utf16(), u"", u"");
  PumpFor(150);  // the rows' own paint requests come and go first
  const int before = list.CountPasses();
  for (int width : {200, 250, 314}) list.MoveWindow(0, 0, width, 300);
  PumpFor(150);
  EXPECT_EQ(list.CountPasses(), before) << "nothing is painted while the window is hidden";

  window.ShowWindow(SW_SHOW);
  ASSERT_TRUE(PumpUntil([&] { return list.CountPasses() > before; }));
  PumpFor(150);
  EXPECT_EQ(list.CountPasses(), before + 1);
  const QImage shown = list.GetScrollView()->BackBuffer();
  ASSERT_EQ(shown.size(), QSize(300, 300));
  EXPECT_FALSE(list.drawn.empty());
  // The same pixels as a pass made now at that size, and the first screen is not blank.
  list.redraw();
  EXPECT_EQ(shown, list.GetScrollView()->BackBuffer());
  const QImage screen = list.GetScrollView()->GetWidget()->grab().toImage();
  EXPECT_EQ(screen.convertToFormat(QImage::Format_RGB32), shown.convertToFormat(QImage::Format_RGB32));
  bool inked = false;
  for (int x = 0; x < 100 && !inked; ++x) inked = qGray(shown.pixel(x, 10)) < 128;
  EXPECT_TRUE(inked) << "the first row's text is drawn";
  list.DestroyWindow();
  window.DestroyWindow();
}

}  // namespace
