// The thumbnail strip and its scroll bar: the 66-pixel thumbnail rule, selection by
// click, step and key with what the parent is told, the drawing of the cells, and the
// bar's thumb and steps.
#include <vector>

#include "album_fixture.h"
#include "files/album/album_messages.h"
#include "files/album/horizontal_scroll_bar.h"
#include "files/album/horizontal_scroll_view.h"
#include "platform/window/owned_post.h"
#include "platform/window/virtual_keys.h"

namespace albumtest {
namespace {

// Packs client coordinates the way mouse messages carry them, x in the low word and y in the high
// word.
LPARAM Point(int x, int y) { return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)); }

// The strip's parent: records what it is told and answers the bar as the album does.
class StripHost : public HostWindow, public IScrollBarOwner {
 public:
  // The sprite is kept as a member because the bar receives it by reference.
  StripHost() : HostWindow(400, 120) { sprite_ = QImage(QStringLiteral(QV_PROGRAM_BIN_DIR "/Skins/scrollbar_black.png")); }
  // Sync messages and commands are noted and still go on to the base class. The show-item message
  // ends here, because its payload is taken over and must not be taken a second time.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == UM_ALBUM_SYNC_SCROLL) ++syncs;
    if (message == UM_ALBUM_SHOW_ITEM) {
      const auto shown = qv::TakePosted<AlbumShowItem>(wParam);
      shownItems.push_back(shown->item);
      shownNames.push_back(shown->sender);
      return 0;
    }
    if (message == WM_COMMAND) commands.push_back(LOWORD(wParam));
    return HostWindow::WindowProc(message, wParam, lParam);
  }
  int GetScrollCellWidth() const override { return 14; }
  int GetScrollCellHeight() const override { return 14; }
  const QImage& ScrollBarSprite() const override { return sprite_; }
  COLORREF ScrollBarBackColour() const override { return RGB(0x31, 0x31, 0x31); }

  int syncs = 0;
  CStringArray shownItems;
  CStringArray shownNames;
  std::vector<UINT> commands;

 private:
  QImage sprite_;
};

class StripTest : public AlbumTest {
 protected:
  // At 70 pixels a cell, the strip's 350 show exactly five cells. The bar is tied to the strip
  // last, when both windows exist.
  void SetUp() override {
    AlbumTest::SetUp();
    ASSERT_TRUE(strip_.CreateStrip(&host_));
    strip_.MoveWindow(0, 0, 350, 70);
    ASSERT_TRUE(bar_.CreateBar(&host_));
    bar_.MoveWindow(0, 80, 350, 14);
    bar_.SetTarget(&strip_, &host_);
  }
  // The bar goes first because it has the strip as its target.
  void TearDown() override {
    bar_.DestroyWindow();
    strip_.DestroyWindow();
    AlbumTest::TearDown();
  }
  // Writes ten real pictures, each with its own red value, and gives each item a name that differs
  // from its path, so a mix-up of the two would show.
  void TenItems() {
    CStringArray items, names;
    for (int i = 0; i < 10; ++i) {
      items << WritePicture(Temp(QStringLiteral("[THUMBNAIL]p%1.png").arg(i)), 100, 80, qRgb(20 * i, 90, 90),
                            qRgb(20 * i, 90, 90), "PNG");
      names << QStringLiteral("name%1#x").arg(i);
    }
    strip_.SetItems(items, names);
  }
  // The strip's show-item message reaches the host through the queue, so tests pump before reading
  // what was shown. The sync count can be read straight after the call.
  void Pump() { qvtest::PumpFor(20); }

  StripHost host_;
  CHorizontalScrollView strip_;
  CHorizontalScrollBar bar_;
};

TEST(AlbumThumbnailSizeTest, TheShorterOrTheSmallSideBecomesSixtySix) {
  struct Case {
    int w, h;
    CSize size;
  };
  // Sizes are truncated. 200 x 100 scales by its height to 132 x 66. In 50 x 30 both sides are
  // below 66, so the width becomes 66 and the height 30 x 66 / 50 = 39.6, cut to 39. A picture
  // without a size gets the full square, which also avoids dividing by zero.
  const Case cases[] = {{50, 30, CSize(66, 39)},   {200, 100, CSize(132, 66)}, {100, 200, CSize(66, 132)},
                        {66, 66, CSize(66, 66)},   {30, 90, CSize(66, 198)},   {90, 30, CSize(198, 66)},
                        {660, 990, CSize(66, 99)}, {0, 0, CSize(66, 66)}};
  for (const Case& c : cases) EXPECT_EQ(AlbumThumbnailSize(c.w, c.h), c.size) << c.w << "x" << c.h;
}

TEST_F(StripTest, TenItemsInThreeHundredFiftyPixelsScrollOverSixHundredEightyTwo) {
  TenItems();
  EXPECT_EQ(strip_.GetItemCount(), 10);
  // Ten cells of 70 make 700, and the extent is 18 less. In a strip of 350 the furthest scroll
  // position is therefore 682 - 350 = 332.
  EXPECT_EQ(strip_.GetExtent(), 682);
  EXPECT_EQ(strip_.GetSelectedIndex(), -1);
  CHorizontalScrollView empty;
  ASSERT_TRUE(empty.CreateStrip(&host_));
  // Without items the extent is zero, not the negative number that the same subtraction would
  // give.
  EXPECT_EQ(empty.GetExtent(), 0);
  empty.DestroyWindow();
}

TEST_F(StripTest, AClickSelectsScrollsIntoSightAndTellsTheParent) {
  TenItems();
  strip_.SendMessage(WM_LBUTTONDOWN, 0, Point(300, 30));  // cell 4, its right edge at 350
  EXPECT_EQ(strip_.GetSelectedIndex(), 4);
  EXPECT_EQ(strip_.GetScrollX(), 0);                     // 350 is the visible edge: 350 - 350
  EXPECT_EQ(host_.syncs, 1);
  Pump();
  ASSERT_EQ(host_.shownItems.size(), 1);
  EXPECT_EQ(host_.shownItems[0], strip_.Items()[4]);
  EXPECT_EQ(host_.shownNames[0], QStringLiteral("name4#x"));
  // The last pixel of cell 4, which covers 280 to 349, still belongs to it.
  strip_.SendMessage(WM_LBUTTONDOWN, 0, Point(349, 30));
  EXPECT_EQ(strip_.GetSelectedIndex(), 4);
  strip_.ScrollToPosition(332);
  // The scroll position is added before dividing: (300 + 332) / 70 gives 9. That cell's right edge
  // at 700 would ask for position 350, but the limit holds it at 332.
  strip_.SendMessage(WM_LBUTTONDOWN, 0, Point(300, 30));  // 632: cell 9
  EXPECT_EQ(strip_.GetSelectedIndex(), 9);
  EXPECT_EQ(strip_.GetScrollX(), 332);
  // Cell 4 begins at 280, left of the view, so the strip scrolls back just far enough to show its
  // left edge.
  strip_.SendMessage(WM_LBUTTONDOWN, 0, Point(10, 30));  // 342: cell 4, scrolled back to 280
  EXPECT_EQ(strip_.GetSelectedIndex(), 4);
  EXPECT_EQ(strip_.GetScrollX(), 280);
}

TEST_F(StripTest, ClicksPastTheLastCellAndStepsAtEitherEndAreIgnored) {
  CStringArray items{Temp("[THUMBNAIL]a.png"), Temp("[THUMBNAIL]b.png")};
  strip_.SetItems(items, {"a", "b"});
  // Two cells end at 140, so 200 hits none. The selection stays empty and the parent hears
  // nothing.
  strip_.SendMessage(WM_LBUTTONDOWN, 0, Point(200, 30));
  EXPECT_EQ(strip_.GetSelectedIndex(), -1);
  EXPECT_EQ(host_.syncs, 0);
  // Setting the index directly does not notify the parent, which is why the counts below can stay
  // at zero.
  strip_.SetSelectedIndex(1);
  strip_.SelectNext();
  EXPECT_EQ(strip_.GetSelectedIndex(), 1);
  strip_.SetSelectedIndex(0);
  strip_.SelectPrevious();
  EXPECT_EQ(strip_.GetSelectedIndex(), 0);
  EXPECT_EQ(host_.syncs, 0);
  Pump();
  EXPECT_TRUE(host_.shownItems.empty());
}

TEST_F(StripTest, StepsScrollTheSelectionIntoSight) {
  TenItems();
  strip_.SetSelectedIndex(3);
  strip_.SelectNext();  // 4: (5 x 70 = 350) reaches the edge
  EXPECT_EQ(strip_.GetSelectedIndex(), 4);
  EXPECT_EQ(strip_.GetScrollX(), 0);
  // Cell 5 ends at 420, which is 70 past the visible 350.
  strip_.SelectNext();
  EXPECT_EQ(strip_.GetScrollX(), 70);
  strip_.SetSelectedIndex(2);
  // Cell 1 begins at 70, exactly the current scroll position, so it is already in sight and
  // nothing moves.
  strip_.SelectPrevious();
  EXPECT_EQ(strip_.GetSelectedIndex(), 1);
  EXPECT_EQ(strip_.GetScrollX(), 70);
  // One for each of the three steps; the two direct settings add none.
  EXPECT_EQ(host_.syncs, 3);
  Pump();
  EXPECT_EQ(host_.shownItems.size(), 3);
}

TEST_F(StripTest, NavigationKeysBecomeThePreviousAndNextCommandsEndSelectingTheNext) {
  TenItems();
  // Seven keys go in and six commands come out: the space bar is not a navigation key and sends
  // none. End gives the same command as Next and does not jump to the last item.
  for (UINT key : {VK_PRIOR, VK_HOME, VK_LEFT, VK_NEXT, VK_END, VK_RIGHT, VK_SPACE})
    strip_.SendMessage(WM_KEYDOWN, key, 0);
  EXPECT_EQ(host_.commands, (std::vector<UINT>{1001, 1001, 1001, 1002, 1002, 1002}));
}

TEST_F(StripTest, CellsShowTheirThumbnailsAndTheSelectionFrame) {
  // Three kinds of item: a picture that decodes, a path with no file, and a file that exists but
  // is overwritten below with plain text.
  CStringArray items{WritePicture(Temp("[THUMBNAIL]w.png"), 50, 30, qRgb(0, 200, 0), qRgb(0, 200, 0), "PNG"),
                     Temp("[THUMBNAIL]missing.png"),
                     WritePicture(Temp("[THUMBNAIL]bad.png"), 10, 10, 0, 0, "PNG")};
  QFile bad(items[2]);
  ASSERT_TRUE(bad.open(QIODevice::WriteOnly | QIODevice::Truncate));
  bad.write("not a picture");
  bad.close();
  strip_.SetItems(items, {"a", "b", "c"});
  strip_.SetSelectedIndex(1);
  // Grabbing paints the strip into an image, so the pixels can be read without relying on the
  // screen.
  const QImage shot = strip_.GetWidget()->grab().toImage();
  ASSERT_NE(strip_.Thumbnail(0), nullptr);
  EXPECT_EQ(strip_.Thumbnail(0)->size(), QSize(66, 39));
  const QImage placeholder(QStringLiteral(QV_PROGRAM_BIN_DIR "/Skins/album_img_noImg_underList.png"));
  // The placeholder is scaled to a width of 66 with its height truncated, as a small picture is.
  const QSize placeholderSize(66, 66 * placeholder.height() / placeholder.width());
  ASSERT_NE(strip_.Thumbnail(1), nullptr);
  EXPECT_EQ(strip_.Thumbnail(1)->size(), placeholderSize);
  ASSERT_NE(strip_.Thumbnail(2), nullptr);  // a file that does not decode: the placeholder too
  EXPECT_EQ(strip_.Thumbnail(2)->size(), placeholderSize);
  EXPECT_EQ(shot.pixel(30, 20), qRgb(0, 200, 0));
  // Cell 1 begins at 70, so x = 71 lies in its frame; x = 1 is the same spot in the unselected
  // cell 0.
  EXPECT_EQ(shot.pixel(71, 30), qRgb(0xFF, 0xB4, 0x00));  // the selected cell's frame
  EXPECT_EQ(shot.pixel(1, 30), qRgb(0x31, 0x31, 0x31));   // the others' in the strip's colour
  // Three cells end at 210, well left of this point.
  EXPECT_EQ(shot.pixel(300, 30), qRgb(0x31, 0x31, 0x31));  // right of the last cell
}

TEST_F(StripTest, TheBarsThumbFollowsThePositionAgainstTheTotal) {
  struct Case {
    int position, total;
    CRect thumb;
  };
  // W 350, cell 14: track 308; width 14 + 308 / T x 350; left trunc(14 + 308 / T x p) + 1.
  const Case cases[] = {
      {0, 700, CRect(15, 0, 183, 14)},
      {332, 700, CRect(161, 0, 329, 14)},
      {350, 700, CRect(169, 0, 336, 14)},  // clamped to W - c
      {0, 0, CRect()},
      {0, 300, CRect()},  // narrower than the bar
  };
  // With a total of 700 the width is 14 + 154 = 168. Position 332 gives 14 + 146.08, cut to 160,
  // plus 1, so the thumb runs from 161 to 329. Position 350 would end at 337 and is cut at 336,
  // where the right arrow begins. A total of zero or one below the bar's width gives no thumb.
  for (const Case& c : cases) {
    bar_.SendMessage(UM_SCROLLBAR_POSITION, c.position, c.total);
    EXPECT_EQ(bar_.GetThumbRect(), c.thumb) << c.position << "/" << c.total;
    EXPECT_EQ(ComputeHorizontalThumb(350, 14, 14, c.position, c.total), c.thumb);
  }
}

TEST_F(StripTest, TheBarsArrowsTrackAndThumbScrollTheStrip) {
  CStringArray items, names;
  for (int i = 0; i < 30; ++i) {
    items << Temp(QStringLiteral("[THUMBNAIL]x%1.png").arg(i));
    names << CString();
  }
  strip_.SetItems(items, names);  // extent 2082, limit 1732
  // The host counts syncs without passing them back to the bar, so the test tells the bar its
  // position itself, here and after later scrolls.
  bar_.SendMessage(UM_SCROLLBAR_POSITION, 0, 2100);
  bar_.SendMessage(WM_LBUTTONDOWN, 0, Point(340, 7));  // right arrow
  bar_.SendMessage(WM_LBUTTONUP, 0, Point(340, 7));
  // An arrow moves the strip by 50 pixels, and the left arrow below takes the same step back to 0.
  EXPECT_EQ(strip_.GetScrollX(), 50);
  EXPECT_EQ(host_.syncs, 1);
  bar_.SendMessage(WM_LBUTTONDOWN, 0, Point(5, 7));  // left arrow
  EXPECT_EQ(strip_.GetScrollX(), 0);
  bar_.SendMessage(UM_SCROLLBAR_POSITION, 0, 2100);
  // At position 0 the thumb ends near 80, so 300 lies on the track beyond it and the strip moves
  // by 500 instead of an arrow's 50.
  bar_.SendMessage(WM_LBUTTONDOWN, 0, Point(300, 7));  // the track right of the thumb
  EXPECT_EQ(strip_.GetScrollX(), 500);
  bar_.SendMessage(UM_SCROLLBAR_POSITION, 500, 2100);
  // Copied before the drag, because the expected values below are measured from where the thumb
  // stood when it was pressed.
  const CRect thumb = bar_.GetThumbRect();
  bar_.SendMessage(WM_LBUTTONDOWN, 0, Point(thumb.left + 2, 7));
  ASSERT_TRUE(bar_.IsDragging());
  bar_.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, Point(thumb.left + 12, 7));
  // Ten pixels of the bar's 350 stand for 2100 x 10 / 350 = 60 pixels of the strip, giving 560.
  EXPECT_EQ(strip_.GetScrollX(), 500 + 2100 * 10 / 350);
  bar_.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, Point(thumb.left + 400, 7));  // the thumb stops at the arrow
  // The distance counts from the press, not from the previous move, so the start is again 500. The
  // thumb's travel ends when its right edge reaches 336, however far the mouse goes.
  EXPECT_EQ(strip_.GetScrollX(), 500 + 2100 * (336 - thumb.right) / 350);
  // Releasing ends the drag even though the pointer is no longer over the thumb.
  bar_.SendMessage(WM_LBUTTONUP, 0, Point(0, 7));
  EXPECT_FALSE(bar_.IsDragging());
}

}  // namespace
}  // namespace albumtest
