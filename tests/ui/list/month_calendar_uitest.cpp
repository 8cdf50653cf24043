// The month calendar view with the fixed-metrics font, the generated skin and the
// client clock set to Friday 15 March 2024, noon.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>

#include "common/site_values.h"
#include "common/time_key.h"
#include "platform/window/owned_post.h"
#include "support/fixed_font.h"
#include "ui/skin/calendar_grid.h"
#include "ui/list/month_calendar.h"
#include "ui/list/popup_list.h"
#include "ui/skin/skin_test_fixtures.h"
#include "ui/skinned_test.h"

namespace {

// Noon by default, well away from midnight, so the local date is the one given.
std::int64_t LocalSeconds(int year, int month, int day, int hour = 12) {
  return QDateTime(QDate(year, month, day), QTime(hour, 0), Qt::LocalTime).toSecsSinceEpoch();
}

// A parent that takes the picked dates (and frees them, as a receiver must).
class PickParent : public skintest::ColourParent {
 public:
  std::vector<std::pair<CString, CString>> picks;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == UM_CALENDAR_PICKED) {
      const PickedDates dates = qv::TakePostedValue<PickedDates>(wParam);
      picks.emplace_back(dates.start, dates.end);
      return 0;
    }
    return ColourParent::WindowProc(message, wParam, lParam);
  }
};

class MonthCalendarTest : public qvtest::SkinnedUiTest {
 protected:
  // The clock is set before any calendar exists, so Make opens on March 2024 with the 15th as
  // today.
  void SetUp() override {
    ASSERT_TRUE(qvtest::LoadFixedFont());
    SetCurrentServerTime(LocalSeconds(2024, 3, 15));
    ASSERT_TRUE(parent_.Make(300, 320));
  }
  void TearDown() override {
    // The hook is static and refers to locals of the test that set it, so it must not outlive that
    // test.
    CPopupList::SetOpenHook(nullptr);
    calendar_.DestroyWindow();
    parent_.DestroyWindow();
    SetCurrentServerTime(0);
    qvtest::SkinnedUiTest::TearDown();
  }
  // The sizes used throughout come from here: a width of 230 gives cells of 32 with the grid
  // starting at x 3, and the rows are 3 apart. The picture taken at the end paints once before a
  // test reads or clicks cell rectangles.
  void Make(int width = 230) {
    const CString face = QString::fromLatin1(qvtest::kFixedFace);
    ASSERT_TRUE(calendar_.CreateView(CRect(0, 0, width, 300), &parent_, RGB(255, 255, 255), 0, FALSE));
    calendar_.SetHeaderStyle(180, 31, 3, face, 16, RGB(34, 34, 34), RGB(255, 255, 255), RGB(255, 255, 255), 0);
    calendar_.CreateMonthButtons(QStringLiteral("conference_btn_calendar_previous.png"),
                                 QStringLiteral("conference_btn_calendar_next.png"), 1, 0);
    calendar_.SetWeekdayNames(face, 16, FALSE, 1, RGB(34, 34, 34), RGB(0, 120, 200), RGB(205, 73, 34), 4);
    calendar_.SetDayCellStyle(face, 16, 10, 3);
    calendar_.SetDisabledDayColor(RGB(170, 170, 170));
    calendar_.ShowWindow(SW_SHOW);
    Paint();
  }
  QImage Paint() { return skintest::Picture(calendar_); }
  // The index counts from 0, so 9 is the 10th. Shift travels in wParam, not through noted key
  // states. The pick has reached parent_ by the time this returns.
  void Click(int dayIndex, bool shift = false) {
    const CPoint p = CRect(calendar_.Day(dayIndex).rect).CenterPoint();
    calendar_.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | (shift ? MK_SHIFT : 0), MAKELPARAM(p.x, p.y));
  }
  // A point of the day's cell inside its marker but clear of the number.
  QColor MarkerColour(const QImage& picture, int dayIndex) {
    const CRect cell = calendar_.Day(dayIndex).rect;
    return skintest::At(picture, cell.left + 5, cell.CenterPoint().y);
  }
  // One pixel from the cell's left edge lies outside the marker, so this sees only the band that
  // joins the days of a range.
  QColor BandColour(const QImage& picture, int dayIndex) {
    const CRect cell = calendar_.Day(dayIndex).rect;
    return skintest::At(picture, cell.left + 1, cell.CenterPoint().y);
  }

  // Declared before calendar_, so the parent object is destroyed after it.
  PickParent parent_;
  CCalendar calendar_;
};

TEST(CalendarGridTest, TheWidthIsCutIntoSquareColumns) {
  struct Case {
    int width;
    bool leftBorder;
    bool weekdaysOnly;
    int cellSize;
    int gridLeft;
  };
  // The width is lowered by 2 until it divides evenly by 7, or by 5 without weekends, and half of
  // what is lost becomes the left margin. 233 goes down to 225: cells of 45 and a grid starting at
  // 4.
  const Case cases[] = {
      {230, false, false, 32, 3},  // 230, 228 and 226 are no multiples of 7; 224 is
      {224, false, false, 32, 0}, {231, false, false, 33, 0},
      {232, true, false, 32, 4},  // 230 after the border, then as above from 1
      {230, false, true, 46, 0},  {233, false, true, 45, 4},
  };
  for (const Case& c : cases) {
    const CalendarColumns fitted = FitCalendarColumns(c.width, c.leftBorder, c.weekdaysOnly);
    EXPECT_EQ(fitted.cellSize, c.cellSize) << c.width;
    EXPECT_EQ(fitted.gridLeft, c.gridLeft) << c.width;
  }
}

TEST(CalendarGridTest, WeekdayNamesOfEachTypeAndTheWeekdaysOnlyRule) {
  EXPECT_EQ(CalendarWeekdayNames(1, false).join(','), QStringLiteral(u"일,월,화,수,목,금,토"));
  EXPECT_EQ(CalendarWeekdayNames(2, false).first(), QStringLiteral(u"일요일"));
  EXPECT_EQ(CalendarWeekdayNames(3, false).join(','), QStringLiteral("SUN,MON,TUES,WED,THUR,FRI,SAT"));
  // Without weekends both ends of the week are dropped, leaving five names.
  EXPECT_EQ(CalendarWeekdayNames(4, true).join(','), QStringLiteral("Mon,Tues,Wed,Thur,Fri"));
  EXPECT_EQ(CalendarWeekdayNames(5, false).last(), QStringLiteral("sat"));
}

TEST(CalendarGridTest, OnlyDatesTheCalendarCanShowAreAccepted) {
  for (const char* good : {"20240229", "19000101", "20241231235959"})
    EXPECT_TRUE(ParseCalendarDateKey(good, nullptr)) << good;
  // One rule each: before 1900, month 13, month 0, a day past the month's end, day 0, seven
  // digits, separators, nothing.
  for (const char* bad : {"18991231", "20241301", "20240001", "20240230", "20240100", "2024031", "2024-3-1", ""})
    EXPECT_FALSE(ParseCalendarDateKey(bad, nullptr)) << bad;
}

TEST_F(MonthCalendarTest, MonthsOfKnownShapeFillTheGrid) {
  Make();
  EXPECT_EQ(calendar_.CellSize(), 32);
  EXPECT_EQ(calendar_.GridLeft(), 3);
  struct Case {
    const char* key;
    int firstColumn;
    int days;
    int rows;
  };
  // Rows are the leading blanks plus the days, divided by 7 and rounded up: 6 + 31 = 37 takes six,
  // 0 + 28 exactly four, 5 + 31 = 36 six, 4 + 29 = 33 five.
  const Case cases[] = {
      {"20250301", 6, 31, 6},  // a Saturday start with 31 days: six rows
      {"20150201", 0, 28, 4},  // a non-leap February starting on Sunday: four
      {"20240301", 5, 31, 6},
      {"20240201", 4, 29, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    ASSERT_TRUE(calendar_.ShowDate(c.key));
    Paint();
    EXPECT_EQ(calendar_.DayCount(), c.days);
    const CRect first = calendar_.Day(0).rect;
    EXPECT_EQ(first.left, 3 + 32 * c.firstColumn);
    EXPECT_EQ(first.Width(), 32);
    const CRect last = calendar_.Day(c.days - 1).rect;
    EXPECT_EQ(last.top, calendar_.GridTop() + (c.rows - 1) * (32 + 3)) << "the row gap of 3 between rows";
    EXPECT_EQ(calendar_.GridBottom(), last.bottom);
    // In a shorter month the slot after the last day can still be read, but it is marked as
    // outside the month and has no area.
    if (c.days < 31) {
      EXPECT_FALSE(calendar_.Day(c.days).inMonth);
      EXPECT_TRUE(CRect(calendar_.Day(c.days).rect).IsRectEmpty());
    }
    for (int d = 0; d < c.days; ++d) {
      const int column = (c.firstColumn + d) % 7;
      EXPECT_EQ(calendar_.Day(d).weekend, column == 0 || column == 6);
    }
  }
}

TEST_F(MonthCalendarTest, TheTitleAndTheTodayMarkerFollowTheClientClock) {
  Make();
  EXPECT_EQ(calendar_.TitleText(), QStringLiteral(u"2024년 03월"));
  // The 15th has index 14, since days count from 0.
  EXPECT_EQ(calendar_.TodayIndex(), 14);
  EXPECT_TRUE(calendar_.Day(14).today);
  EXPECT_EQ(MarkerColour(Paint(), 14), QColor(204, 204, 204));
  EXPECT_EQ(MarkerColour(Paint(), 13), QColor(255, 255, 255));
  calendar_.ShowDate("20240401");
  EXPECT_EQ(calendar_.TodayIndex(), -1);
  calendar_.GoToToday();
  EXPECT_EQ(calendar_.ShownDateKey().left(6), QStringLiteral("202403"));
}

TEST_F(MonthCalendarTest, ASingleClickPicksOneDayAndShiftPicksARangeInEitherOrder) {
  Make();
  calendar_.SetRangeMode(TRUE, 0, FALSE);
  Click(9);
  Click(19, true);
  ASSERT_EQ(parent_.picks.size(), 2u);
  EXPECT_EQ(parent_.picks[0], std::make_pair(CString("20240310"), CString("20240310")));
  EXPECT_EQ(parent_.picks[1], std::make_pair(CString("20240310"), CString("20240320")));
  const QImage range = Paint();
  EXPECT_EQ(MarkerColour(range, 9), QColor(0, 120, 200));
  // Index 12 lies between the ends 9 and 19; 21 lies behind them and keeps the background.
  EXPECT_EQ(BandColour(range, 12), QColor(0, 120, 200)) << "the band between the ends";
  EXPECT_EQ(BandColour(range, 21), QColor(255, 255, 255));

  Click(24);
  Click(4, true);  // an end before the start: the dates come exchanged
  ASSERT_EQ(parent_.picks.size(), 4u);
  EXPECT_EQ(parent_.picks[3], std::make_pair(CString("20240305"), CString("20240325")));

  calendar_.SetRangeMode(FALSE, 0, TRUE);
  // Leaving range mode clears the old end date at once, before another click.
  EXPECT_TRUE(calendar_.EndDate().isEmpty());
  Click(7, true);  // out of range mode Shift changes nothing
  EXPECT_EQ(parent_.picks.back(), std::make_pair(CString("20240308"), CString("20240308")));
}

TEST_F(MonthCalendarTest, ARangeFromAnEarlierMonthIsBandedFromTheFirstCell) {
  Make();
  calendar_.SetSelection("20240220", "20240305");
  const QImage picture = Paint();
  // -1 means the start is not in the shown month. The band therefore has to begin at cell 0 rather
  // than at a start cell.
  EXPECT_EQ(calendar_.StartIndex(), -1);
  EXPECT_EQ(calendar_.EndIndex(), 4);
  EXPECT_EQ(BandColour(picture, 0), QColor(0, 120, 200));
  EXPECT_EQ(MarkerColour(picture, 4), QColor(0, 120, 200));
  EXPECT_EQ(BandColour(picture, 5), QColor(255, 255, 255));
}

TEST_F(MonthCalendarTest, RefusedWeekendsAndPastDaysIgnoreClicksAndStayOutOfTheBand) {
  Make();
  calendar_.SetWeekendsAllowed(FALSE);
  calendar_.SetPastDaysAllowed(FALSE);
  calendar_.SetDate(GetCurrentServerTime());  // rebuilds the days with the rule
  Click(16);                                  // Sunday 17 March
  Click(13);                                  // Thursday 14 March, before today
  EXPECT_TRUE(parent_.picks.empty());
  EXPECT_FALSE(calendar_.Day(13).enabled);
  EXPECT_EQ(calendar_.Day(13).textColour, RGB(170, 170, 170));
  // Today itself does not count as past.
  EXPECT_TRUE(calendar_.Day(14).enabled);

  calendar_.SetRangeMode(TRUE, 0, FALSE);
  Click(14);
  // The range runs from Friday the 15th to Wednesday the 20th, so its ends are allowed while the
  // 16th and 17th in between are refused.
  Click(19, true);
  ASSERT_EQ(parent_.picks.size(), 2u);
  const QImage picture = Paint();
  EXPECT_EQ(BandColour(picture, 17), QColor(0, 120, 200)) << "Monday in the band";
  EXPECT_EQ(BandColour(picture, 15), QColor(255, 255, 255)) << "Saturday is left out";
  EXPECT_EQ(BandColour(picture, 16), QColor(255, 255, 255)) << "Sunday is left out";

  calendar_.ShowDate("20240201");
  for (int d = 0; d < calendar_.DayCount(); ++d) EXPECT_FALSE(calendar_.Day(d).enabled) << "a past month";
  calendar_.ShowDate("20240401");
  // 1 April 2024 is a Monday and lies ahead, so neither rule refuses it.
  EXPECT_TRUE(calendar_.Day(0).enabled);
}

TEST_F(MonthCalendarTest, TheMonthButtonsCrossTheYearAndFindTheSelectionAgain) {
  Make();
  calendar_.SetTitleFormat(QStringLiteral("[YEAR].[MONTH]"));
  calendar_.CreateDropDownButton(QStringLiteral("[YEAR]/[MONTH]"), 0, 16, 5);
  ASSERT_TRUE(calendar_.ShowDate("20241215"));
  calendar_.SetSelection("20241231", "20241231");
  EXPECT_EQ(calendar_.StartIndex(), 30);
  EXPECT_EQ(calendar_.MonthList().at(11), QStringLiteral("2024/12"));

  calendar_.SendMessage(WM_COMMAND, ID_CALENDAR_NEXT_MONTH, 0);
  EXPECT_EQ(calendar_.TitleText(), QStringLiteral("2025.01"));
  // Going to the next month moves the shown date to its first day, at one o'clock.
  EXPECT_EQ(calendar_.ShownDateKey(), QStringLiteral("20250101010000"));
  EXPECT_EQ(calendar_.MonthList().at(0), QStringLiteral("2025/01")) << "the list follows the year";
  // The selected 31 December is not in this month, so the index is -1 while the stored date is
  // kept; coming back finds index 30 again.
  EXPECT_EQ(calendar_.StartIndex(), -1);

  calendar_.SendMessage(WM_COMMAND, ID_CALENDAR_PREVIOUS_MONTH, 0);
  EXPECT_EQ(calendar_.TitleText(), QStringLiteral("2024.12"));
  EXPECT_EQ(calendar_.MonthList().at(0), QStringLiteral("2024/01"));
  EXPECT_EQ(calendar_.StartIndex(), 30);
  EXPECT_EQ(calendar_.StartDate(), QStringLiteral("20241231"));

  // The real buttons send the same commands.
  const CRect next = [&] {
    // GetWindowRect answers in screen coordinates, but the expected edge is in the calendar's own.
    CRect r;
    calendar_.NextButton().GetWindowRect(&r);
    calendar_.ScreenToClient(&r);
    return r;
  }();
  // The header of 180 is centred in 230, which leaves 25 on each side, so its right end is at 205.
  EXPECT_EQ(next.right, 230 - (230 - 180) / 2) << "layout 1: at the header's right end";
}

TEST_F(MonthCalendarTest, AnInvalidDateKeyIsRefusedAndTheMonthStays) {
  Make();
  const CString shown = calendar_.ShownDateKey();
  for (const char* key : {"18991231", "20241301", "20240232", "2024"}) {
    EXPECT_FALSE(calendar_.ShowDate(key)) << key;
    EXPECT_EQ(calendar_.ShownDateKey(), shown) << key;
  }
  // The first day of 1900 is the earliest date accepted, the counterpart of the refused 18991231.
  EXPECT_TRUE(calendar_.ShowDate("19000101"));
  EXPECT_EQ(calendar_.TitleText(), QStringLiteral(u"1900년 01월"));
}

TEST_F(MonthCalendarTest, TheMonthListOpensUnderTheTitleAndShowsThePickedMonth) {
  Make();
  calendar_.CreateDropDownButton(QStringLiteral("[MONTH]"), 0, 16, 5);
  Paint();
  struct Seen {
    CRect window;
    // -2 is not a row index, so a hook that did not run cannot pass unnoticed.
    int selected = -2;
    int rows = 0;
    bool open = false;
  } seen;
  int row = 6;  // July
  // Runs while the popup is open, inside the SendMessage that opened it. row is captured by
  // reference, so setting it to -1 later turns the pick into a dismissal.
  CPopupList::SetOpenHook([&](CPopupList* popup) {
    popup->GetWindowRect(&seen.window);
    seen.selected = popup->List().GetSelectionBound(TRUE);
    seen.rows = popup->List().GetRowCount();
    seen.open = calendar_.IsMonthListOpen() != FALSE;
    if (row < 0) {
      // Posted, so the popup closes after the hook has returned and not underneath it.
      popup->PostMessage(WM_CLOSE);
      return;
    }
    // List rows are 25 high: row 6 gives y 160, inside 150 to 175.
    const LPARAM at = MAKELPARAM(10, row * 25 + 10);
    popup->List().GetScrollView()->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
    popup->List().GetScrollView()->SendMessage(WM_LBUTTONUP, 0, at);
  });
  CRect title = calendar_.TitleArea();
  calendar_.ClientToScreen(&title);
  const CPoint inTitle = calendar_.TitleArea().CenterPoint();
  calendar_.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(inTitle.x, inTitle.y));
  EXPECT_TRUE(seen.open);
  EXPECT_EQ(seen.rows, 12);
  EXPECT_EQ(seen.selected, 2) << "the shown month is marked";
  // Both rectangles are in screen coordinates. Twelve rows of 25 and 3 more pixels make 303.
  EXPECT_EQ(seen.window, CRect(title.left, title.bottom, title.right, title.bottom + 12 * 25 + 3));
  EXPECT_FALSE(calendar_.IsMonthListOpen());
  EXPECT_EQ(calendar_.ShownDateKey().left(6), QStringLiteral("202407"));
  EXPECT_EQ(calendar_.TitleText(), QStringLiteral(u"2024년 07월"));

  row = -1;  // dismissed: the month stays
  // The command opens the same list as a click on the title, so the hook runs again.
  calendar_.SendMessage(WM_COMMAND, ID_CALENDAR_MONTH_LIST, 0);
  EXPECT_EQ(calendar_.ShownDateKey().left(6), QStringLiteral("202407"));
}

}  // namespace
