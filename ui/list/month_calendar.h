#pragma once
// CCalendar: the owner-drawn month calendar view: a header with the month's title,
// previous-month and next-month buttons, an optional drop-down button listing the
// twelve months of the shown year, a row of week-day names and a grid of square
// day cells. The user picks one day, or a range in range mode (Shift extends from
// the start), and the calendar sends the picked dates to its parent as texts of
// eight digits. Owners give it its look through the style operations after the
// view exists. "Today" is the date of the client clock when the days are rebuilt.
#include <memory>
#include <vector>

#include "common/ufont.h"
#include "platform/draw/gdi_objects.h"
#include "ui/skin/skin_button.h"
#include "ui/skin/skin_view.h"

// The dates of a pick: the earlier always first, the end empty when there is none.
struct PickedDates {
  CString start;
  CString end;
};
// Sent to the parent after every pick: wParam an owned PickedDates (qv::SendOwned), 0.
constexpr UINT UM_CALENDAR_PICKED = WM_USER + 852;

constexpr UINT ID_CALENDAR_PREVIOUS_MONTH = 1001;
constexpr UINT ID_CALENDAR_NEXT_MONTH = 1002;
constexpr UINT ID_CALENDAR_MONTH_LIST = 1003;

// Border edge flags (the view's and the header's).
constexpr UINT CALENDAR_EDGE_LEFT = 1;
constexpr UINT CALENDAR_EDGE_RIGHT = 2;
constexpr UINT CALENDAR_EDGE_TOP = 4;
constexpr UINT CALENDAR_EDGE_BOTTOM = 8;

// Active ends of range mode: what a click sets.
constexpr UINT CALENDAR_SETS_START = 1;
constexpr UINT CALENDAR_SETS_END = 2;

struct CALENDAR_DAY {
  RECT rect{0, 0, 0, 0};
  CString number;  // "1" to "31"
  COLORREF textColour = RGB(0, 0, 0);
  BOOL today = FALSE;
  BOOL inMonth = FALSE;
  BOOL weekend = FALSE;  // first and last column
  BOOL enabled = TRUE;   // FALSE for refused past days
};

class CCalendar : public CUSkinView {
 public:
  CCalendar();
  ~CCalendar() override;

  // ---- style operations (after the view exists) ----
  void SetHeaderStyle(int width, int height, int top, const CString& face, int titleFontSize, COLORREF titleColour,
                      COLORREF fillColour, COLORREF borderColour, UINT borderEdges);
  void SetTitleFormat(const CString& format);
  void CreateMonthButtons(const CString& previousImage, const CString& nextImage, int layout, int margin);
  void CreateDropDownButton(const CString& monthListFormat, int alignmentFlag, int captionFontSize, int gap);
  void SetWeekdayNames(const CString& face, int fontSize, BOOL weekdaysOnly, int nameType, COLORREF otherDays,
                       COLORREF saturday, COLORREF sunday, int rowOffset);
  void SetDayCellStyle(const CString& face, int fontSize, int gridGapAbove, int rowGap);
  void SetTodayColors(COLORREF fill, COLORREF pen = static_cast<COLORREF>(-1));
  void SetSelectedColors(COLORREF fill, COLORREF selectedText, COLORREF pen = static_cast<COLORREF>(-1));
  void SetRangeMode(BOOL enable, int value, BOOL setActiveEnds);
  // The members no other operation changes, for owners that want them.
  void SetBorder(COLORREF colour, UINT edges);
  void SetPastDaysAllowed(BOOL allowed) { pastDaysAllowed_ = allowed; }
  void SetWeekendsAllowed(BOOL allowed) { weekendsAllowed_ = allowed; }
  void SetMarkerSize(int size) { markerSize_ = size; }
  void SetShowToday(BOOL show) { showToday_ = show; }
  void SetDisabledDayColor(COLORREF colour) { disabledColour_ = colour; }
  void SetActiveEnds(UINT ends) { activeEnds_ = ends; }

  // ---- dates ----
  // Shows the month of the time (seconds since 1970).
  void SetDate(std::int64_t secondsSince1970);
  // Shows the month of a key beginning with eight digits. A key the calendar
  // cannot show (a year before 1900, a month or day out of range) is refused and
  // logged, and the shown month stays: FALSE then.
  BOOL ShowDate(const CString& key);
  void SetSelection(const CString& start, const CString& end);
  void GoToToday();

  // ---- state, for owners and tests ----
  const CString& ShownDateKey() const { return shownKey_; }
  const CString& TitleText() const { return titleText_; }
  const CStringArray& MonthList() const { return monthList_; }
  const CStringArray& WeekdayNames() const { return weekdayNames_; }
  const CString& StartDate() const { return startDate_; }
  const CString& EndDate() const { return endDate_; }
  int StartIndex() const { return startIndex_; }
  int EndIndex() const { return endIndex_; }
  int TodayIndex() const { return todayIndex_; }
  int DayCount() const { return dayCount_; }
  int CellSize() const { return cellSize_; }
  int GridLeft() const { return gridLeft_; }
  int GridTop() const { return gridTop_; }
  int GridBottom() const { return gridBottom_; }
  const CALENDAR_DAY& Day(int index) const { return *days_.at(static_cast<size_t>(index)); }
  const CRect& TitleArea() const { return titleArea_; }
  CUSkinButton& PreviousButton() { return previousButton_; }
  CUSkinButton& NextButton() { return nextButton_; }
  CUSkinButton& MonthListButton() { return monthListButton_; }
  BOOL IsMonthListOpen() const { return monthListOpen_; }

  void DrawContent(CDC* dc, Gdiplus::Graphics* graphics) override;

 protected:
  int OnCreate(LPCREATESTRUCT cs);
  void OnSize(UINT type, int cx, int cy);
  void OnLButtonDown(UINT flags, CPoint point);
  void OnLButtonDblClk(UINT flags, CPoint point);
  void OnMouseMove(UINT flags, CPoint point);
  void OnPreviousMonth();
  void OnNextMonth();
  void OnMonthList();
  LRESULT OnMonthListDeactivated(WPARAM, LPARAM);
  LRESULT OnForgetClosingClick(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  void ShowMonth(const QDate& date, int hour, int minute, int second);
  void FillMonthList();
  void RebuildDays();
  void LayOutGrid();
  void PlaceDayRects();
  void PlaceButtons();
  void RecomputeTitleArea(CDC* dc);
  void RefindSelection();
  void SetStart(int index);
  void SetEnd(int index);
  void NotifyParent();
  int HitDay(CPoint point) const;
  void PickDay(int index, BOOL shift);
  CRect HeaderRect() const;
  int WeekdayRowTop() const;
  CRect MarkerRect(const CRect& cell) const;

  void PaintBorders(CDC* dc, const CRect& client);
  void PaintHeader(CDC* dc, Gdiplus::Graphics* graphics, const CRect& client);
  void PaintWeekdays(CDC* dc);
  void PaintToday(CDC* dc);
  void PaintDayNumbers(CDC* dc);
  void PaintSelection(CDC* dc);
  void PaintNumber(CDC* dc, int index, COLORREF colour);

  static void RemakeFont(CUFont& font, const CString& face, int size);

  Gdiplus::ARGB backColourArgb_ = 0xFFFFFFFF;
  COLORREF borderColour_ = RGB(0, 0, 0);
  UINT borderEdges_ = 0;
  std::int64_t shownTime_ = 0;
  CString shownKey_;
  CString titleText_;
  CString titleFormat_ = QStringLiteral(u"[YEAR]년 [MONTH]월");
  int headerWidth_ = 0;
  int headerHeight_ = 0;
  int headerTop_ = 0;
  CUFont titleFont_;
  int titleFontSize_ = 16;
  COLORREF titleColour_ = RGB(0, 0, 0);
  COLORREF headerFillColour_ = RGB(0, 0, 0);
  COLORREF headerBorderColour_ = RGB(0, 0, 0);
  UINT headerBorderEdges_ = 0;
  CUSkinButton previousButton_;
  CUSkinButton nextButton_;
  int monthButtonLayout_ = 1;
  int monthButtonMargin_ = 0;
  int titleTextWidth_ = -1;
  CUFont monthListFont_;
  CString monthListFormat_;
  int monthListAlignment_ = 0;
  int monthListWidth_ = 0;
  int monthListGap_ = 0;
  int monthListFontSize_ = 16;
  CUSkinButton monthListButton_;
  CRect titleArea_;
  CStringArray monthList_;
  BOOL monthListOpen_ = FALSE;
  BOOL closingClickInTitle_ = FALSE;
  CUFont weekdayFont_;
  int weekdayFontSize_ = 16;
  int weekdayNameType_ = 1;
  CStringArray weekdayNames_;
  BOOL weekdaysOnly_ = FALSE;
  COLORREF otherDayColour_ = RGB(0, 0, 0);
  COLORREF saturdayColour_ = RGB(0, 120, 200);
  COLORREF sundayColour_ = RGB(255, 0, 0);
  int weekdayRowOffset_ = 0;
  int cellSize_ = 0;
  int gridLeft_ = 0;
  CUFont dayFont_;
  int dayFontSize_ = 16;
  BOOL pastDaysAllowed_ = TRUE;
  int markerSize_ = 0;
  BOOL weekendsAllowed_ = TRUE;
  CBrush todayBrush_;
  CPen todayPen_;
  CBrush selectionBrush_;
  CPen selectionPen_;
  COLORREF selectedTextColour_ = RGB(255, 255, 255);
  COLORREF disabledColour_ = RGB(204, 204, 204);
  int rangeMode_ = 0;
  int rangeValue_ = 0;
  int gridGapAbove_ = 0;
  int rowGap_ = 0;
  std::vector<std::unique_ptr<CALENDAR_DAY>> days_;
  int firstColumn_ = 0;
  int gridTop_ = -1;
  int dayCount_ = 0;
  BOOL showToday_ = TRUE;
  int todayIndex_ = -1;
  CString startDate_;
  int startIndex_ = -1;
  CString endDate_;
  int endIndex_ = -1;
  CString previousStartDate_;
  CString previousEndDate_;
  int gridBottom_ = 0;
  UINT activeEnds_ = CALENDAR_SETS_START | CALENDAR_SETS_END;
};
