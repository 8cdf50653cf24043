// The two date pickers with the client clock set by each test.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QDateTime>

#include "common/screen_geometry.h"
#include "common/time_key.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"
#include "ui/list/date_picker.h"
#include "ui/skin/skin_test_fixtures.h"
#include "ui/skinned_test.h"

namespace {

// The tests open a skinned calendar popup and a plain month picker, drive them with clicks,
// selection changes and window messages, and check what reaches the owner window. The fixture sets
// the server time before a picker opens, because the month shown and the days offered follow that
// clock. Results arrive as posted messages, so a test runs processEvents before it looks at them
// or at a closed window.
std::int64_t LocalNoon(int year, int month, int day) {
  // Noon is far from either midnight, so an hour's clock change cannot move the time to another
  // day.
  return QDateTime(QDate(year, month, day), QTime(12, 0), Qt::LocalTime).toSecsSinceEpoch();
}

// A window that takes the texts the pickers send and frees them.
class DateOwner : public skintest::ColourParent {
 public:
  std::vector<std::pair<CString, CString>> calendarPicks;
  std::vector<CString> dates;
  // The sender's address as a plain number, kept only to be compared.
  std::vector<LPARAM> dateSenders;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == UM_CALENDAR_PICKED) {
      // TakePostedValue hands over the value behind wParam and frees it, so a message's wParam may
      // be taken only once.
      const PickedDates dates = qv::TakePostedValue<PickedDates>(wParam);
      calendarPicks.emplace_back(dates.start, dates.end);
      return 0;
    }
    if (message == UM_DATE_PICKED) {
      dates.push_back(qv::TakePostedValue<CString>(wParam));
      dateSenders.push_back(lParam);
      return 0;
    }
    return ColourParent::WindowProc(message, wParam, lParam);
  }
};

class DatePickerTest : public qvtest::SkinnedUiTest {
 protected:
  void SetUp() override {
    SetCurrentServerTime(LocalNoon(2024, 3, 1));
    ASSERT_TRUE(owner_.Make(300, 300));
  }
  void TearDown() override {
    // A picker may have closed itself during the test, so each handle is checked first. The
    // pickers go before the owner they report to, and the clock is set back so that the test's
    // date does not carry over.
    for (HWND h : opened_)
      if (IsWindow(h)) ::DestroyWindow(h);
    owner_.DestroyWindow();
    SetCurrentServerTime(0);
    qvtest::SkinnedUiTest::TearDown();
  }
  CDatePicker* OpenSkinned(CWnd* notify) {
    auto* picker = new CDatePicker;
    EXPECT_TRUE(picker->Create(CRect(100, 100, 330, 370), notify));
    // The handle is kept, not the pointer: IsWindow can still be asked about it after the picker
    // has closed.
    opened_.push_back(picker->m_hWnd);
    skintest::Picture(picker->Calendar());
    return picker;
  }
  CUDatePicker* OpenPlain(int x, int y) {
    auto* picker = new CUDatePicker;
    EXPECT_TRUE(picker->Create(&owner_, x, y));
    opened_.push_back(picker->m_hWnd);
    return picker;
  }
  // The index counts the days of the month from 0, so 4 is the 5th. The click goes to the middle
  // of that day's rectangle, in the calendar's own coordinates.
  static void ClickDay(CCalendar& calendar, int index) {
    const CPoint p = CRect(calendar.Day(index).rect).CenterPoint();
    calendar.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
  }

  DateOwner owner_;
  std::vector<HWND> opened_;
};

TEST_F(DatePickerTest, APickedDayGoesToTheNotifyWindowAndClosesThePicker) {
  CDatePicker* picker = OpenSkinned(&owner_);
  const HWND window = picker->m_hWnd;
  EXPECT_TRUE(picker->IsWindowVisible());
  EXPECT_NE(picker->GetExStyle() & WS_EX_TOOLWINDOW, 0u) << "a topmost tool frame";
  CCalendar& calendar = picker->Calendar();
  EXPECT_EQ(calendar.TitleText(), QStringLiteral("2024.03"));
  EXPECT_EQ(calendar.MonthList().at(2), QStringLiteral("03"));
  CRect inner;
  calendar.GetWindowRect(&inner);
  EXPECT_EQ(inner, CRect(110, 110, 320, 360)) << "10 pixels in from every side";

  ClickDay(calendar, 4);
  QCoreApplication::processEvents();
  ASSERT_EQ(owner_.calendarPicks.size(), 1u);
  // The message carries a start and an end; a single click fills both with the same day.
  EXPECT_EQ(owner_.calendarPicks[0], std::make_pair(CString("20240305"), CString("20240305")));
  EXPECT_FALSE(IsWindow(window));
}

TEST_F(DatePickerTest, LosingActivationOrHavingNoNotifyWindowClosesWithoutAResult) {
  CDatePicker* picker = OpenSkinned(&owner_);
  const HWND first = picker->m_hWnd;
  picker->SendMessage(WM_ACTIVATE, WA_INACTIVE, 0);
  QCoreApplication::processEvents();
  EXPECT_FALSE(IsWindow(first));
  EXPECT_TRUE(owner_.calendarPicks.empty());

  // Without a notify window the click must still close the picker, and nothing may reach the owner
  // of the earlier one.
  CDatePicker* alone = OpenSkinned(nullptr);
  const HWND second = alone->m_hWnd;
  ClickDay(alone->Calendar(), 9);
  QCoreApplication::processEvents();
  EXPECT_FALSE(IsWindow(second));
  EXPECT_TRUE(owner_.calendarPicks.empty());
}

TEST_F(DatePickerTest, ThePlainPickerPostsEveryChosenDayAsEightDigits) {
  CUDatePicker* picker = OpenPlain(50, 60);
  CRect r;
  picker->GetWindowRect(&r);
  EXPECT_EQ(r, CRect(50, 60, 300, 260));
  EXPECT_EQ(picker->GetWindowText(), QStringLiteral("Quorvex7 Date Picker"));
  auto* calendar = qobject_cast<QCalendarWidget*>(picker->MonthCalendar().GetWidget());
  ASSERT_NE(calendar, nullptr);
  // Both days lie in the range offered on 1 March, which ends on 1 April. They are chosen before
  // any event is processed, so each change must post a message of its own, and in order.
  calendar->setSelectedDate(QDate(2024, 3, 5));
  calendar->setSelectedDate(QDate(2024, 3, 28));
  QCoreApplication::processEvents();
  EXPECT_EQ(owner_.dates, (std::vector<CString>{"20240305", "20240328"}));
  EXPECT_EQ(owner_.dateSenders.at(0), reinterpret_cast<LPARAM>(picker));

  // Choosing a day leaves this picker open, unlike the skinned one; the close button's command
  // ends it.
  const HWND window = picker->m_hWnd;
  picker->SendMessage(WM_COMMAND, CUDatePicker::kCloseButtonId, 0);
  QCoreApplication::processEvents();
  EXPECT_FALSE(IsWindow(window));
}

TEST_F(DatePickerTest, ThePlainPickerOffersTodayToAboutAMonthAhead) {
  struct Case {
    QDate today;
    QDate last;
  };
  const Case cases[] = {
      {QDate(2024, 3, 1), QDate(2024, 4, 1)},
      {QDate(2023, 12, 15), QDate(2024, 1, 15)},  // December runs into the next year
      {QDate(2024, 1, 31), QDate(2024, 2, 29)},   // a day February lacks: its last day
      {QDate(2023, 1, 30), QDate(2023, 2, 28)},
  };
  for (const Case& c : cases) EXPECT_EQ(DatePickerRangeEnd(c.today), c.last) << c.today.toString().toStdString();

  // The clock moves before the picker opens, so the control's range must come from the server time
  // set here and not from the computer's date.
  SetCurrentServerTime(LocalNoon(2023, 12, 15));
  CUDatePicker* picker = OpenPlain(50, 60);
  SYSTEMTIME first{}, last{};
  ASSERT_TRUE(picker->MonthCalendar().GetRange(&first, &last));
  EXPECT_EQ(QDate(first.wYear, first.wMonth, first.wDay), QDate(2023, 12, 15));
  EXPECT_EQ(QDate(last.wYear, last.wMonth, last.wDay), QDate(2024, 1, 15));
}

TEST_F(DatePickerTest, ThePlainPickerStaysInsideTheScreenAndKeepsTheFocus) {
  CRect area;
  GetTaskbarAwareScreenRect(&area, false);
  CUDatePicker* picker = OpenPlain(area.right - 10, area.bottom - 10);
  CRect r;
  picker->GetWindowRect(&r);
  // The window is 250 by 200. With a right edge at 1920 it is asked to open at 1910 and must move
  // back to 1670, so that it ends exactly at the edge; the bottom works alike.
  EXPECT_EQ(r, CRect(area.right - 250, area.bottom - 200, area.right, area.bottom));

  QApplication::setActiveWindow(picker->GetWidget());
  // Focus given to the inner calendar must end up at the picker itself.
  picker->MonthCalendar().GetWidget()->setFocus();
  QCoreApplication::processEvents();
  EXPECT_EQ(CWnd::GetFocus(), picker);
}

}  // namespace
