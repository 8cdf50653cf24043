// The pass draws into the picture the scroll view showed the pass before last: what
// it shows is only what this pass drew, at the list's size now, and a copy of an
// earlier picture that someone still holds keeps its pixels.
#include <gtest/gtest.h>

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

}  // namespace
