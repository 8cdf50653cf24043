// The rich edit's skinned scroll bar: its drag arithmetic, its grid, and how it
// follows and scrolls a real edit.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QScrollBar>
#include <QTextEdit>

#include "common/settings_reader.h"
#include "support/program_folders.h"
#include "ui/list/rich_edit_ctrl.h"
#include "ui/skin/rich_edit_scroll_bar.h"
#include "../../platform/window/window_test_util.h"

namespace {

// The expected values fit start + dy * total / clientHeight - 2, held between 0 and total - page +
// 2. With 400 units over 100 pixels, dy 10 gives 0 + 40 - 2 = 38, and dy 1000 stops at 400 - 100 +
// 2 = 302.
TEST(RichScrollMetrics, DragsStopAtTheLimits) {
  RichScrollMetrics m;
  m.page = 100;
  m.total = 400;
  m.clientHeight = 100;
  m.cellHeight = 10;
  const struct {
    int start, dy, expected;
  } cases[] = {{0, 10, 38}, {0, 1000, 302}, {200, -1000, 0}, {50, 0, 48}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dy);
    EXPECT_EQ(m.DraggedPosition(c.start, c.dy), c.expected);
  }
  // Without arrows the whole height is the track: top 200 * 100 / 400 = 50, height 100 * 100 / 400
  // = 25.
  m.position = 200;
  EXPECT_EQ(m.ThumbTop(), 50);
  EXPECT_EQ(m.ThumbHeight(), 25);
  // Arrows take one cell at each end, so the track is 80 pixels: top 10 + 200 * 80 / 400, height
  // 100 * 80 / 400.
  m.arrows = true;
  EXPECT_EQ(m.ThumbTop(), 10 + 40);
  EXPECT_EQ(m.ThumbHeight(), 20);
  // y = 10 still counts as the top arrow and y = 90 already as the bottom one.
  EXPECT_EQ(m.PartAt(10), 1);
  EXPECT_EQ(m.PartAt(50), 2);
  EXPECT_EQ(m.PartAt(90), 3);
}

class RichScrollBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearIniValueCache();
    QImage skin(90, 30, QImage::Format_ARGB32);
    skin.fill(Qt::darkGray);
    QDir().mkpath(folders_.ProgramDir() + "Skins");
    ASSERT_TRUE(skin.save(folders_.ProgramDir() + "Skins/rich_scroll.png"));
    ASSERT_TRUE(parent_.CreatePopup(QStringLiteral("QvScrollOwner"), 300, 120));
    ASSERT_TRUE(edit_.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 280, 120), &parent_, 3));
    parent_.ShowWindow(SW_SHOW);
  }
  void TearDown() override {
    // The bar was created with pointers to the edit and the parent, so it goes first.
    bar_.DestroyWindow();
    edit_.DestroyWindow();
    parent_.DestroyWindow();
    ClearIniValueCache();
  }
  // A failed ASSERT here leaves only this helper; the calling test runs on.
  void CreateBar() {
    ASSERT_TRUE(bar_.Create(&parent_, &edit_, "rich_scroll.png", CRect(280, 0, 290, 120), RGB(1, 2, 3), TRUE));
  }

  qvtest::ProgramFolders folders_;
  wndtest::RecordingWnd parent_;
  CURichEditCtrl edit_;
  CURichEditScrollBar bar_;
};

// The 90 x 30 image has three rows; nine columns are 10 wide, eight are 90 / 8 = 11, rounded down.
TEST_F(RichScrollBarTest, TheWideSettingCutsTheImageIntoEightColumns) {
  CreateBar();
  EXPECT_EQ(bar_.CellSize(), CSize(10, 10));
  folders_.Installed("Client.ini", "TREE", "SCROLLBAR_WIDE", "Y");
  ClearIniValueCache();
  EXPECT_EQ(bar_.CellSize(), CSize(11, 10));
}

TEST_F(RichScrollBarTest, ABarBesideTextThatFitsShowsOnlyItsBackground) {
  edit_.SetWindowText("short");
  CreateBar();
  // Nothing happening cannot be waited for, so the bar gets a fixed time to pick up the edit's
  // state.
  wndtest::Spin(150);
  EXPECT_FALSE(bar_.Metrics().CanScroll());
  // The skin is dark grey, so any cell drawn at the bar's middle would hide the back colour.
  const QImage shown = bar_.GetWidget()->grab().toImage();
  EXPECT_EQ(shown.pixelColor(5, 60), QColor(1, 2, 3));
}

TEST_F(RichScrollBarTest, TheBarFollowsTheEditAndDraggingScrollsIt) {
  CString text;
  for (int i = 0; i < 80; ++i) text += QString("line %1\r\n").arg(i);
  edit_.SetWindowText(text);
  CreateBar();
  ASSERT_TRUE(wndtest::WaitUntil([this] { return bar_.Metrics().CanScroll(); }));
  EXPECT_EQ(edit_.GetCustomScrollBar(), &bar_);
  EXPECT_EQ(edit_.TextEdit()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);

  edit_.SetScrollPos(POINT{0, 200});
  // The bar settles two units below the requested 200, the same offset as in DraggedPosition.
  ASSERT_TRUE(wndtest::WaitUntil([this] { return bar_.Metrics().position == 198; }));

  // A press on the top arrow starts a drag like one on the thumb.
  ::SendMessage(bar_.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  EXPECT_TRUE(bar_.IsDragging());
  EXPECT_EQ(bar_.Part(), 1);
  ::SendMessage(bar_.m_hWnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(5, 5 + 1000));
  const RichScrollMetrics m = bar_.Metrics();
  EXPECT_EQ(m.position, m.total - m.page + 2);
  ASSERT_TRUE(wndtest::WaitUntil([this] {
    return edit_.TextEdit()->verticalScrollBar()->value() == edit_.TextEdit()->verticalScrollBar()->maximum();
  }));
  ::SendMessage(bar_.m_hWnd, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  EXPECT_FALSE(bar_.IsDragging());
}

}  // namespace
