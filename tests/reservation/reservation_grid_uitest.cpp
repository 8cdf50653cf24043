// The booking grids' rows as drawn: blocks in the palette's colours where their times
// fall, a closed room's hatched closure, the now line held to 7:00-20:00, and the
// day grid's room column.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QWidget>

#include "common/time_key.h"
#include "reservation/conference_daily_list.h"
#include "reservation/conference_status_list.h"
#include "ui/skinned_test.h"

namespace {

CStringArray Row(const CString& start, const CString& end, const CString& bookable, const CString& closure = {}) {
  CStringArray row = {"R301", "A", "Room", start, end, "", bookable, closure, QStringLiteral(u"공사"),
                      "s", "kimms\\Kim", "kimms\\Kim", "", "1", "", "tip", "0", "RSV1", start + "/" + end};
  return row;
}

class GridRowTest : public qvtest::SkinnedUiTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(parent_.CreateEx(0, "QvGridParent", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 800, 200, 0, 0));
  }
  void TearDown() override {
    SetCurrentServerTime(0);
    parent_.DestroyWindow();
    qvtest::SkinnedUiTest::TearDown();
  }
  template <class List>
  QImage Paint(List& list, const std::vector<CStringArray>& rows) {
    if (list.GetSafeHwnd() == 0) {
      EXPECT_TRUE(list.CreateList(CRect(0, 0, 700, 120), &parent_, 1200, RGB(255, 255, 255),
                                  QStringLiteral("scrollbar_alpha.png"), TRUE));
      list.OnInitialUpdate();
    }
    list.SetRows(rows);
    list.redraw();
    return list.GetScrollView()->GetWidget()->grab().toImage();
  }
  static void SetClock(int hour, int minute) {
    SetCurrentServerTime(QDateTime(QDate::currentDate(), QTime(hour, minute)).toSecsSinceEpoch());
  }
  // The pixels of the line's blue (antialiased over two columns) around x.
  static int CountBlueAround(const QImage& image, int x, int top, int bottom) {
    int count = 0;
    for (int y = top; y < bottom; ++y) {
      bool blue = false;
      for (int dx = -1; dx <= 1; ++dx) {
        const QColor c(image.pixel(x + dx, y));
        blue = blue || (c.blue() > c.red() + 60 && c.green() > c.red());
      }
      count += blue ? 1 : 0;
    }
    return count;
  }
  // The axis of a row drawn in the list's view.
  static int HourWidth(const QImage& image, int gridLeft) { return (image.width() - 24 - gridLeft) / 13; }

  CWnd parent_;
};

TEST_F(GridRowTest, StatusRowsDrawBlocksClosuresAndTheNowLine) {
  SetClock(12, 0);
  const CString day = QDate::currentDate().toString("yyyyMMdd");
  CConferenceStatusList list;
  CStringArray two = Row(day + "0900," + day + "1300", day + "1030," + day + "1400", "Y");
  two[kStatusTooltip] = QStringLiteral("first!#^&second");
  QImage picture = Paint(list, {two});
  const int w = HourWidth(picture, 73);
  const QColor first(0x5E, 0x97, 0xCD), second(0x4A, 0x80, 0xC5);
  EXPECT_EQ(QColor(picture.pixel(2 * w + 75 + 1, 17)), first);
  EXPECT_EQ(QColor(picture.pixel(static_cast<int>(3.5 * w) + 1 + 72 - 1, 17)), first);
  EXPECT_NE(QColor(picture.pixel(static_cast<int>(3.5 * w) + 1 + 72 + 1, 17)), first);
  EXPECT_EQ(QColor(picture.pixel(6 * w + 75 + 5, 17)), second);
  ASSERT_EQ(list.Blocks().size(), 2u);
  EXPECT_EQ(list.Blocks()[1].text, "second");
  EXPECT_EQ(list.Blocks()[1].rect.left, 6 * w + 75);

  // A closure from an earlier day to a later one spans the whole axis, hatched.
  const CString before = QDate::currentDate().addDays(-3).toString("yyyyMMdd");
  const CString after = QDate::currentDate().addDays(30).toString("yyyyMMdd");
  picture = Paint(list, {Row(day + "0700", day + "2000", "N", before + "0000~" + after + "2359")});
  int hatch = 0, back = 0;
  for (int x = 80; x < 80 + 12 * w; ++x) {
    hatch += QColor(picture.pixel(x, 10)) == QColor(0xC2, 0xC8, 0xD4) ? 1 : 0;
    back += QColor(picture.pixel(x, 10)) == QColor(0xCC, 0xD0, 0xD9) ? 1 : 0;
  }
  EXPECT_GT(hatch, 10);
  EXPECT_GT(back, hatch);
  ASSERT_EQ(list.Blocks().size(), 1u);
  EXPECT_EQ(list.Blocks()[0].rect.left, 75);
  EXPECT_EQ(list.Blocks()[0].rect.right, 13 * w + 1 + 72);  // 23:59's extra pixel stays
  EXPECT_TRUE(list.Blocks()[0].text.startsWith(QStringLiteral(u"이유 : 공사\n기간 : ")));
  // A closure from midnight today starts at 7:00 too, clear of the date column.
  picture = Paint(list, {Row(day + "0700", day + "2000", "N", day + "0000~" + after + "2359")});
  ASSERT_EQ(list.Blocks().size(), 1u);
  EXPECT_EQ(list.Blocks()[0].rect.left, 75);
  EXPECT_NE(QColor(picture.pixel(40, 10)), QColor(0xCC, 0xD0, 0xD9));

  // The now line: at 6:30 on 7:00, at 21:15 on 20:00.
  for (const auto& [hour, minute, x] : {std::tuple{6, 30, 73}, std::tuple{21, 15, 73 + 13 * w}}) {
    SetClock(hour, minute);
    picture = Paint(list, {Row(day + "0900", day + "1000", "Y")});
    EXPECT_GT(CountBlueAround(picture, x, 0, 34), 8) << hour;
    EXPECT_EQ(CountBlueAround(picture, 73 + 6 * w, 0, 34), 0) << hour;  // not at 13:00
  }
}

TEST_F(GridRowTest, DayRowsNameTheirRoomAndHideByTheFilter) {
  SetClock(12, 0);
  const CString day = QDate::currentDate().toString("yyyyMMdd");
  CConferenceDailyList list;
  CStringArray closed = Row(day + "0700", day + "2000", "N", day + "0000~" + day + "2359");
  closed[kStatusRoomId] = "R502";
  QImage picture = Paint(list, {Row(day + "1100", day + "1300", "Y"), closed});
  const int w = HourWidth(picture, 164);
  EXPECT_EQ(QColor(picture.pixel(4 * w + 166 + 2, 25)), QColor(0x5E, 0x97, 0xCD));  // 11:00, the first block
  int text = 0;
  for (int x = 0; x < 160; ++x)
    for (int y = 26; y < 46; ++y) text += QColor(picture.pixel(x, y)) == QColor(0, 0, 0) ? 1 : 0;
  EXPECT_GT(text, 10);  // the room's name
  // With the filter the closed room and the room in use at 12:00 take no height.
  list.SetBookableOnly(true);
  CImageDC dc(700, 60);
  Gdiplus::Graphics graphics(&dc);
  EXPECT_EQ(list.DrawRow(&graphics, &dc, 0, 0, 0, 700, 51, FALSE, FALSE, FALSE), 0);
  EXPECT_EQ(list.DrawRow(&graphics, &dc, 1, 0, 0, 700, 51, FALSE, FALSE, FALSE), 0);
  SetClock(14, 0);
  EXPECT_EQ(list.DrawRow(&graphics, &dc, 0, 0, 0, 700, 51, FALSE, FALSE, FALSE), 51);
}

}  // namespace
