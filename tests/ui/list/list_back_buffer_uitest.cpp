// The pass draws into the picture the scroll view showed the pass before last: what
// it shows is only what this pass drew, at the list's size now, and a copy of an
// earlier picture that someone still holds keeps its pixels.
#include <gtest/gtest.h>

#include "platform/window/window_test_util.h"
#include "ui/list/list_fixture.h"

namespace {

using listtest::ListTest;

class ListBackBufferTest : public ListTest {
 protected:
  // Any pixel of the row's band that is not the background.
  static bool HasInk(const QImage& picture, int top, int bottom) {
    for (int y = top; y < bottom; ++y)
      for (int x = 0; x < picture.width() - 20; ++x)
        if (picture.pixelColor(x, y) != QColor(255, 255, 255)) return true;
    return false;
  }
};

TEST_F(ListBackBufferTest, EachPassShowsOnlyWhatItDrewAtTheListsSizeNow) {
  MakeList();
  list_.drawTexts = true;
  AddRows(3);
  list_.redraw();
  const QImage withRows = View().BackBuffer();  // held: its pixels must stay
  ASSERT_TRUE(HasInk(withRows, 40, 60));
  list_.redraw();  // the second picture; the next pass draws into the first again
  list_.ClearAllItems(FALSE);
  AddRows(1);
  list_.redraw();
  list_.redraw();
  EXPECT_TRUE(HasInk(View().BackBuffer(), 0, 20));
  EXPECT_FALSE(HasInk(View().BackBuffer(), 40, 60)) << "the third row of an earlier pass shows through";
  EXPECT_TRUE(HasInk(withRows, 40, 60));
  list_.MoveWindow(0, 0, 214, 200);
  list_.redraw();
  list_.redraw();
  EXPECT_EQ(View().BackBuffer().size(), QSize(200, 200));
}

// The picture a pass lets go is kept for the next pass only while passes come: once they
// are quiet it goes, the shown one stays, and the next pass draws into a new one.
TEST_F(ListBackBufferTest, TheSparePictureGoesOnceThePassesAreQuiet) {
  MakeList();
  list_.SetSparePictureKeepMs(50);
  list_.drawTexts = true;
  AddRows(3);
  list_.redraw();
  list_.redraw();
  ASSERT_TRUE(list_.HoldsSparePicture());
  ASSERT_TRUE(wndtest::WaitUntil([&] { return !list_.HoldsSparePicture(); }));
  EXPECT_TRUE(HasInk(View().BackBuffer(), 40, 60)) << "the shown picture went with the spare";
  list_.ClearAllItems(FALSE);
  AddRows(1);
  list_.redraw();
  EXPECT_TRUE(HasInk(View().BackBuffer(), 0, 20));
  EXPECT_FALSE(HasInk(View().BackBuffer(), 40, 60)) << "the third row of an earlier pass shows through";
  EXPECT_TRUE(list_.HoldsSparePicture());
}

// A tab not chosen holds its list inside a hidden page of the shown main window: the
// list keeps no list-sized pictures there, and paints when the page is shown again.
TEST_F(ListBackBufferTest, AListOnAHiddenPageOfAShownWindowKeepsNoPicturesUntilShown) {
  CWnd page;
  ASSERT_TRUE(page.CreateEx(0, QStringLiteral("QvListTestPage"), QStringLiteral("page"), WS_CHILD | WS_VISIBLE,
                            CRect(0, 0, 400, 400), &parent_, 1));
  ASSERT_TRUE(list_.Create("test list", CRect(0, 0, 314, 300), &page, 100, RGB(255, 255, 255),
                           "scrollbar_white.png", TRUE, FALSE, FALSE, FALSE, 16));
  list_.drawTexts = true;
  AddRows(3);
  list_.redraw();
  list_.redraw();
  ASSERT_FALSE(View().BackBuffer().isNull());

  page.ShowWindow(SW_HIDE);
  EXPECT_TRUE(View().BackBuffer().isNull());
  AddRows(2);
  list_.redraw();
  EXPECT_TRUE(View().BackBuffer().isNull()) << "painted behind a hidden page";

  page.ShowWindow(SW_SHOW);
  ASSERT_TRUE(wndtest::WaitUntil([&] { return !View().BackBuffer().isNull(); }));
  EXPECT_TRUE(HasInk(View().BackBuffer(), 80, 100)) << "the row added while hidden is missing";
  list_.DestroyWindow();
}

// The main window fills its tabs before it first shows: a list on a page not chosen
// paints no picture then, nor when the window shows, and paints when its page does.
TEST_F(ListBackBufferTest, AListOnAHiddenPageOfAWindowNotShownYetPaintsWhenItsPageShows) {
  CWnd window;
  ASSERT_TRUE(window.CreateEx(0, QStringLiteral("QvListTestLateWindow"), QStringLiteral("late"), WS_POPUP,
                              CRect(0, 0, 400, 400), nullptr, 0));
  CWnd page;
  ASSERT_TRUE(page.CreateEx(0, QStringLiteral("QvListTestPage"), QStringLiteral("page"), WS_CHILD,
                            CRect(0, 0, 400, 400), &window, 1));
  listtest::TestList list;
  list.drawTexts = true;
  ASSERT_TRUE(list.Create("test list", CRect(0, 0, 314, 300), &page, 100, RGB(255, 255, 255), "scrollbar_white.png",
                          TRUE, FALSE, FALSE, FALSE, 16));
  list.AddRow(-1, 3, u"row 0", u"", u"");
  list.redraw();
  EXPECT_TRUE(list.GetScrollView()->BackBuffer().isNull()) << "painted behind a page not chosen";

  window.ShowWindow(SW_SHOW);
  list.redraw();
  EXPECT_TRUE(list.GetScrollView()->BackBuffer().isNull()) << "painted behind a page not chosen";

  page.ShowWindow(SW_SHOW);
  ASSERT_TRUE(wndtest::WaitUntil([&] { return !list.GetScrollView()->BackBuffer().isNull(); }));
  EXPECT_TRUE(HasInk(list.GetScrollView()->BackBuffer(), 0, 20)) << "the row added while hidden is missing";
  list.DestroyWindow();
  window.DestroyWindow();
}

// A list hidden itself (a result list before its first search) paints nothing while
// rows come; shown, it shows them at once, and a list hidden after showing keeps what
// it showed for its next show.
TEST_F(ListBackBufferTest, AListHiddenItselfPaintsWhenShown) {
  MakeList();
  list_.drawTexts = true;
  list_.ShowWindow(SW_HIDE);
  const int before = list_.CountPasses();
  AddRows(3);
  list_.redraw();
  EXPECT_EQ(list_.CountPasses(), before) << "a pass for a list nobody sees";

  list_.ShowWindow(SW_SHOW);
  EXPECT_EQ(list_.CountPasses(), before + 1);
  EXPECT_TRUE(HasInk(View().BackBuffer(), 40, 60)) << "the third row is missing";

  list_.ShowWindow(SW_HIDE);
  EXPECT_FALSE(View().BackBuffer().isNull());
  list_.ShowWindow(SW_SHOW);
  EXPECT_EQ(list_.CountPasses(), before + 1) << "nothing changed while hidden";
}

}  // namespace
