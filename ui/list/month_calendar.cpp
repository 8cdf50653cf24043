/*
 * Shows one month as a grid of day cells under an optional title, lets the user pick a day or a
 * range, and sends the picked dates to the parent window. Each change of month ends in SetDate,
 * which stores the shown time as a digit key and rebuilds the day records from it. The selection
 * is kept as date strings, which outlive a change of month, and as indexes that belong to the
 * shown month only. Layout is lazy: a cellSize_ of 0 makes the next paint run LayOutGrid, and hit
 * testing uses the cell rectangles that layout left in the day records.
 */
#include "ui/list/month_calendar.h"

#include <QDateTime>
#include <algorithm>

#include "common/date_display.h"
#include "common/debug_log.h"
#include "common/site_values.h"
#include "common/text_convert.h"
#include "common/time_key.h"
#include "common/user_folders.h"
#include "platform/draw/draw_text.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"
#include "ui/list/month_calendar_messages.h"
#include "ui/list/popup_list.h"
#include "ui/skin/calendar_grid.h"

namespace {

// The date templates are expanded with both leading zeros kept and the first
// week-day style.
constexpr int kTemplateFlags = KEEP_MONTH_ZERO | KEEP_DAY_ZERO;
constexpr int kTemplateWeekdayStyle = 1;
// Enough records for the longest month. They are made once and reused; in a shorter month
// RebuildDays marks the rest as out of the month.
constexpr int kDayRecords = 31;
constexpr int kMonthListRowHeight = 25;

// ARGB keeps red in bits 16 to 23 while COLORREF keeps it in the lowest byte, so the channels are
// taken apart and put together again; alpha is dropped. 0xFF0078C8 becomes RGB(0, 120, 200).
COLORREF ColourOfArgb(Gdiplus::ARGB argb) {
  return RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
}

QDateTime LocalTime(std::int64_t seconds) { return QDateTime::fromSecsSinceEpoch(seconds, Qt::LocalTime); }

// Takes the clock from the same call as GoToToday and reads it in the local zone as SetDate does,
// so the day marked as today and the month shown for it agree.
QDate ClientToday() { return LocalTime(GetCurrentServerTime()).date(); }

// A running number that orders months across years: December 2023 gives 24288 and January 2024
// gives 24289. Only comparisons between two such numbers are meaningful.
int MonthNumber(const QDate& date) { return date.year() * 12 + date.month(); }

// Each edge is a strip one pixel wide inside the rectangle. Right and bottom are exclusive, hence
// the minus one.
void DrawEdges(CDC* dc, const CRect& r, UINT edges, COLORREF colour) {
  if (edges == 0) return;
  if ((edges & CALENDAR_EDGE_LEFT) != 0) dc->FillSolidRect(r.left, r.top, 1, r.Height(), colour);
  if ((edges & CALENDAR_EDGE_RIGHT) != 0) dc->FillSolidRect(r.right - 1, r.top, 1, r.Height(), colour);
  if ((edges & CALENDAR_EDGE_TOP) != 0) dc->FillSolidRect(r.left, r.top, r.Width(), 1, colour);
  if ((edges & CALENDAR_EDGE_BOTTOM) != 0) dc->FillSolidRect(r.left, r.bottom - 1, r.Width(), 1, colour);
}

}  // namespace

BEGIN_MESSAGE_MAP(CCalendar, CUSkinView)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_MOUSEMOVE()
  ON_COMMAND(ID_CALENDAR_PREVIOUS_MONTH, &CCalendar::OnPreviousMonth)
  ON_COMMAND(ID_CALENDAR_NEXT_MONTH, &CCalendar::OnNextMonth)
  ON_COMMAND(ID_CALENDAR_MONTH_LIST, &CCalendar::OnMonthList)
  ON_MESSAGE(UM_POPUP_LIST_DEACTIVATED, &CCalendar::OnMonthListDeactivated)
  ON_MESSAGE(UM_FORGET_CLOSING_CLICK, &CCalendar::OnForgetClosingClick)
END_MESSAGE_MAP()

CCalendar::CCalendar() {
  // Pen and brush share a colour, so the circles show no separate outline until a style call
  // passes another pen colour.
  todayBrush_.CreateSolidBrush(RGB(204, 204, 204));
  todayPen_.CreatePen(PS_SOLID, 1, RGB(204, 204, 204));
  selectionBrush_.CreateSolidBrush(RGB(0, 120, 200));
  selectionPen_.CreatePen(PS_SOLID, 1, RGB(0, 120, 200));
  // Day indexes are zero-based throughout the class: record 0 carries the text "1".
  for (int i = 0; i < kDayRecords; ++i) {
    auto day = std::make_unique<CALENDAR_DAY>();
    day->number = QString::number(i + 1);
    days_.push_back(std::move(day));
  }
}

// The window goes while the fonts, buttons and day records it uses still exist; members are
// destroyed only after this body has run.
CCalendar::~CCalendar() { DestroyWindow(); }

int CCalendar::OnCreate(LPCREATESTRUCT cs) {
  if (CUSkinView::OnCreate(cs) == -1) return -1;
  backColourArgb_ = qv::ColorRefToArgb(GetBackColor());
  RemakeFont(titleFont_, CString(), titleFontSize_);
  RemakeFont(weekdayFont_, CString(), weekdayFontSize_);
  RemakeFont(dayFont_, CString(), dayFontSize_);
  weekdayNames_ = CalendarWeekdayNames(weekdayNameType_, weekdaysOnly_);
  // Puts the calendar on the current month, so an owner that wants another month asks for it after
  // the window has been created.
  SetDate(GetCurrentServerTime());
  return 0;
}

// The old font is released before the new one is made in the same object. An empty face means the
// site's default face; the weight is bold in either case.
void CCalendar::RemakeFont(CUFont& font, const CString& face, int size) {
  font.Release();
  const CString used = face.isEmpty() ? qv::SiteValues().Get(&SiteEditionValues::defaultFontFace) : face;
  font.CreateScaledFont(size, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, FF_SWISS, used);
}

// ---- style operations -------------------------------------------------------------------

void CCalendar::SetHeaderStyle(int width, int height, int top, const CString& face, int titleFontSize,
                               COLORREF titleColour, COLORREF fillColour, COLORREF borderColour, UINT borderEdges) {
  headerWidth_ = width;
  headerHeight_ = height;
  headerTop_ = top;
  titleFontSize_ = titleFontSize;
  RemakeFont(titleFont_, face, titleFontSize);
  titleColour_ = titleColour;
  headerFillColour_ = fillColour;
  headerBorderColour_ = borderColour;
  headerBorderEdges_ = borderEdges;
  // No measured width equals -1, so the next PaintHeader sees a change and recomputes the title
  // area.
  titleTextWidth_ = -1;
  // The weekday row hangs below the header, so a new header height or top moves the whole grid; 0
  // asks for a new layout at the next paint.
  cellSize_ = 0;
  if (m_hWnd != 0) Invalidate(FALSE);
}

// Before a month is shown there is nothing to expand, and SetDate does it later. An empty template
// leaves the present title text as it is.
void CCalendar::SetTitleFormat(const CString& format) {
  titleFormat_ = format;
  if (!shownKey_.isEmpty() && !titleFormat_.isEmpty())
    titleText_ = ExpandDateTemplate(shownTime_, titleFormat_, kTemplateFlags, kTemplateWeekdayStyle);
  titleTextWidth_ = -1;
  if (m_hWnd != 0) Invalidate(FALSE);
}

// May be called again: a button that already has a window keeps it and only gets the new image and
// tooltip.
void CCalendar::CreateMonthButtons(const CString& previousImage, const CString& nextImage, int layout, int margin) {
  monthButtonLayout_ = layout;
  monthButtonMargin_ = margin;
  struct Made {
    CUSkinButton& button;
    const CString& image;
    UINT id;
    const char16_t* tooltip;
  };
  for (const Made& made : {Made{previousButton_, previousImage, ID_CALENDAR_PREVIOUS_MONTH, u"이전 달"},
                           Made{nextButton_, nextImage, ID_CALENDAR_NEXT_MONTH, u"다음 달"}}) {
    // Create runs only when there is no window yet. If it fails, this button is skipped and the
    // other one is still tried.
    if (made.button.m_hWnd == 0 &&
        !made.button.Create(CString(), WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, made.id)) {
      continue;
    }
    made.button.SetSkin(GetSkinImagePath(made.image), GetBackColor(), 0, 16, TRUE);
    SetToolTipText(&made.button, QString::fromUtf16(made.tooltip));
  }
  PlaceButtons();
}

// An alignment flag of 0 makes RecomputeTitleArea reserve room for the widest month entry, so the
// title area need not change its width from month to month; other values reserve the title's own
// width.
void CCalendar::CreateDropDownButton(const CString& monthListFormat, int alignmentFlag, int captionFontSize,
                                     int gap) {
  monthListFormat_ = monthListFormat;
  monthListAlignment_ = alignmentFlag;
  monthListFontSize_ = captionFontSize;
  monthListGap_ = gap;
  RemakeFont(monthListFont_, CString(), captionFontSize);
  if (monthListButton_.m_hWnd == 0 &&
      monthListButton_.Create(CString(), WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, ID_CALENDAR_MONTH_LIST)) {
    monthListButton_.SetSkin(GetSkinImagePath(QStringLiteral("conference_btn_calendar_dorpdown.png")), GetBackColor(),
                             0, 16, TRUE);
  }
  // The entries depend on the format just stored, and SetDate refills the list only after a change
  // of year, so it is filled here at once.
  FillMonthList();
  titleTextWidth_ = -1;
  if (m_hWnd != 0) Invalidate(FALSE);
}

void CCalendar::SetWeekdayNames(const CString& face, int fontSize, BOOL weekdaysOnly, int nameType,
                                COLORREF otherDays, COLORREF saturday, COLORREF sunday, int rowOffset) {
  weekdayFontSize_ = fontSize;
  RemakeFont(weekdayFont_, face, fontSize);
  weekdaysOnly_ = weekdaysOnly;
  weekdayNameType_ = nameType;
  weekdayNames_ = CalendarWeekdayNames(nameType, weekdaysOnly != FALSE);
  otherDayColour_ = otherDays;
  saturdayColour_ = saturday;
  sundayColour_ = sunday;
  weekdayRowOffset_ = rowOffset;
  // Set before RebuildDays, which then leaves the cell rectangles alone; the next paint places
  // them with the new row height and columns.
  cellSize_ = 0;
  // The day records hold copies of these colours, so they must be rebuilt to show the new ones.
  // Without a shown month the first SetDate does it.
  if (!shownKey_.isEmpty()) RebuildDays();
}

void CCalendar::SetDayCellStyle(const CString& face, int fontSize, int gridGapAbove, int rowGap) {
  dayFontSize_ = fontSize;
  RemakeFont(dayFont_, face, fontSize);
  gridGapAbove_ = gridGapAbove;
  rowGap_ = rowGap;
  cellSize_ = 0;
  if (m_hWnd != 0) Invalidate(FALSE);
}

// The old brush and pen must be deleted before their wrappers can take new handles. A pen value of
// -1 means the fill colour.
void CCalendar::SetTodayColors(COLORREF fill, COLORREF pen) {
  todayBrush_.DeleteObject();
  todayPen_.DeleteObject();
  todayBrush_.CreateSolidBrush(fill);
  todayPen_.CreatePen(PS_SOLID, 1, pen == static_cast<COLORREF>(-1) ? fill : pen);
  if (m_hWnd != 0) Invalidate(FALSE);
}

void CCalendar::SetSelectedColors(COLORREF fill, COLORREF selectedText, COLORREF pen) {
  selectionBrush_.DeleteObject();
  selectionPen_.DeleteObject();
  selectionBrush_.CreateSolidBrush(fill);
  selectionPen_.CreatePen(PS_SOLID, 1, pen == static_cast<COLORREF>(-1) ? fill : pen);
  selectedTextColour_ = selectedText;
  if (m_hWnd != 0) Invalidate(FALSE);
}

// Switching off drops the end of the range, remembers it in previousEndDate_ and tells the parent.
// Switching on with setActiveEnds begins with a range whose end lies on the start, after which a
// plain click moves the start and a click with Shift moves the end.
void CCalendar::SetRangeMode(BOOL enable, int value, BOOL setActiveEnds) {
  rangeMode_ = enable;
  rangeValue_ = value;
  if (!enable) {
    endIndex_ = -1;
    previousEndDate_ = endDate_;
    endDate_.clear();
    if (setActiveEnds) activeEnds_ = CALENDAR_SETS_START | CALENDAR_SETS_END;
    NotifyParent();
    if (m_hWnd != 0) Invalidate(FALSE);
  } else if (setActiveEnds) {
    activeEnds_ = CALENDAR_SETS_START;
    SetEnd(startIndex_);
  }
}

void CCalendar::SetBorder(COLORREF colour, UINT edges) {
  borderColour_ = colour;
  borderEdges_ = edges;
  // The left edge enters the column calculation in LayOutGrid, so a border change needs a new
  // layout and not just a repaint.
  cellSize_ = 0;
  if (m_hWnd != 0) Invalidate(FALSE);
}

// ---- showing a month --------------------------------------------------------------------

void CCalendar::SetDate(std::int64_t secondsSince1970) {
  const QDateTime local = LocalTime(secondsSince1970);
  // A refused time returns before any member is touched, so title, days and selection still belong
  // to the month shown before.
  if (!local.isValid() || local.date().year() < 1900) {
    DebugLog("The calendar cannot show the time %lld; it keeps its month\n", static_cast<long long>(secondsSince1970));
    return;
  }
  // Must be compared before shownKey_ is overwritten. On the first call the key is empty, which
  // counts as a change of year.
  const bool yearChanged = shownKey_.left(4) != local.toString(QStringLiteral("yyyy"));
  shownTime_ = secondsSince1970;
  shownKey_ = local.toString(QStringLiteral("yyyyMMddHHmmss"));
  if (!titleFormat_.isEmpty())
    titleText_ = ExpandDateTemplate(shownTime_, titleFormat_, kTemplateFlags, kTemplateWeekdayStyle);
  // The month entries are expanded from keys that contain the year, so another year makes them
  // stale.
  if (yearChanged) monthList_.clear();
  // RebuildDays and FillMonthList both read shownKey_, so they can run only after the new key is
  // stored.
  RebuildDays();
  if (monthListButton_.m_hWnd != 0 && monthList_.isEmpty()) FillMonthList();
  RefindSelection();
  if (m_hWnd != 0) Invalidate(FALSE);
}

void CCalendar::ShowMonth(const QDate& date, int hour, int minute, int second) {
  SetDate(QDateTime(date, QTime(hour, minute, second), Qt::LocalTime).toSecsSinceEpoch());
}

// TRUE says that the key could be read. SetDate still applies its own limit, so a year before 1900
// leaves the month unchanged.
BOOL CCalendar::ShowDate(const CString& key) {
  QDate date;
  if (!ParseCalendarDateKey(key, &date)) {
    // Owners pass valid dates; one that is not must not end the program.
    DebugLog("The calendar refused the date key \"%s\"; it keeps its month\n", key);
    return FALSE;
  }
  ShowMonth(date, 1, 0, 0);
  return TRUE;
}

// Either date may lie outside the shown month. The parent is not notified here: only PickDay and
// switching range mode off do that.
void CCalendar::SetSelection(const CString& start, const CString& end) {
  previousStartDate_ = startDate_;
  previousEndDate_ = endDate_;
  startDate_ = start;
  endDate_ = end;
  RefindSelection();
  if (m_hWnd != 0) Invalidate(FALSE);
}

// Shows today's month and empties the selection; today gets its own marker but is not picked.
void CCalendar::GoToToday() {
  SetDate(GetCurrentServerTime());
  SetSelection(CString(), CString());
}

// Entry n stands for month n + 1, which OnMonthList relies on when it turns a choice into a month.
// Each entry is expanded from the first day of the month at midnight: March 2024 uses the key
// 20240301000000.
void CCalendar::FillMonthList() {
  monthList_.clear();
  const CString year = shownKey_.left(4);
  for (int month = 1; month <= 12; ++month) {
    const CString key = year + QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0')) + QStringLiteral("01000000");
    monthList_.append(ExpandTimeKeyTemplate(key, monthListFormat_, kTemplateFlags, kTemplateWeekdayStyle));
  }
}

// Refills the day records for the month in shownKey_: first the shape and colours, then today,
// then the refused past days. The order matters, because the disabled colour has to replace the
// weekday colour set earlier.
void CCalendar::RebuildDays() {
  QDate shown;
  if (!ParseCalendarDateKey(shownKey_, &shown)) return;
  const CalendarMonthShape shape = MonthShapeOf(shown.year(), shown.month());
  firstColumn_ = shape.firstColumn;
  dayCount_ = shape.dayCount;
  for (int d = 0; d < kDayRecords; ++d) {
    CALENDAR_DAY& day = *days_[static_cast<size_t>(d)];
    day.today = FALSE;
    day.enabled = TRUE;
    if (d >= dayCount_) {
      day.rect = CRect();
      day.inMonth = FALSE;
      continue;
    }
    // Column 0 is Sunday and 6 is Saturday. In a month that begins on a Wednesday firstColumn_ is
    // 3, so the 4th (d = 3) falls in column 6 and gets the Saturday colour.
    const int column = (firstColumn_ + d) % 7;
    day.textColour = column == 0 ? sundayColour_ : column == 6 ? saturdayColour_ : otherDayColour_;
    day.inMonth = TRUE;
    day.weekend = column == 0 || column == 6;
  }
  const QDate today = ClientToday();
  todayIndex_ = -1;
  int refusedBefore = 0;  // days before this index are refused when past days are not allowed
  if (MonthNumber(today) == MonthNumber(shown)) {
    todayIndex_ = today.day() - 1;
    days_[static_cast<size_t>(todayIndex_)]->today = TRUE;
    // Today itself stays allowed: on the 12th todayIndex_ is 11, so indexes 0 to 10, the 1st to
    // the 11th, are refused.
    refusedBefore = todayIndex_;
  } else if (MonthNumber(shown) < MonthNumber(today)) {
    // A month before the current one is refused whole; a later month keeps refusedBefore at 0.
    refusedBefore = dayCount_;
  }
  if (!pastDaysAllowed_) {
    for (int d = 0; d < refusedBefore; ++d) {
      days_[static_cast<size_t>(d)]->textColour = disabledColour_;
      days_[static_cast<size_t>(d)]->enabled = FALSE;
    }
  }
  // Another month may begin in another column, so the rectangles are placed again with the known
  // cell size. With no layout yet, this waits for the next paint.
  if (cellSize_ > 0) PlaceDayRects();
  if (m_hWnd != 0) Invalidate(FALSE);
}

// The date strings are the lasting record of the selection; the indexes are derived from them and
// go stale with each change of shownKey_.
void CCalendar::RefindSelection() {
  startIndex_ = CalendarIndexOfDate(startDate_, shownKey_);
  endIndex_ = CalendarIndexOfDate(endDate_, shownKey_);
}

// ---- geometry ---------------------------------------------------------------------------

CRect CCalendar::HeaderRect() const {
  // A header without width or height counts as absent. The empty rectangle makes PaintHeader draw
  // nothing and puts the weekday row at the top of the client area plus its offset.
  if (headerWidth_ < 1 || headerHeight_ < 1) return CRect();
  CRect client;
  GetClientRect(&client);
  const int left = (client.Width() - headerWidth_) / 2;
  return CRect(left, headerTop_, left + headerWidth_, headerTop_ + headerHeight_);
}

// Shared by LayOutGrid and PaintWeekdays, so the names and the grid below them are measured from
// the same line.
int CCalendar::WeekdayRowTop() const {
  const CRect header = HeaderRect();
  return (header.IsRectEmpty() ? 0 : header.bottom) + weekdayRowOffset_;
}

// Turns the client width into columns and the header, name height and gap into the top of the
// grid. The result stays in members until a style call sets cellSize_ to 0.
void CCalendar::LayOutGrid() {
  CRect client;
  GetClientRect(&client);
  const CalendarColumns columns =
      FitCalendarColumns(client.Width(), (borderEdges_ & CALENDAR_EDGE_LEFT) != 0, weekdaysOnly_ != FALSE);
  cellSize_ = columns.cellSize;
  gridLeft_ = columns.gridLeft;
  // A memory device context used only for measuring. Its original font is selected again before it
  // goes out of scope, so weekdayFont_ is not left selected in it.
  CDC dc;
  dc.CreateCompatibleDC(nullptr);
  CFont* previous = dc.SelectObject(static_cast<CFont*>(&weekdayFont_));
  const int nameHeight = dc.GetTextExtent(QStringLiteral(u"월")).cy;
  dc.SelectObject(previous);
  gridTop_ = WeekdayRowTop() + nameHeight + gridGapAbove_;
  PlaceDayRects();
}

// Needs cellSize_, gridLeft_ and gridTop_ from LayOutGrid. A day without a cell gets an empty
// rectangle, which painting and hit testing skip; gridBottom_ ends at the lowest real cell, or at
// gridTop_ when there is none.
void CCalendar::PlaceDayRects() {
  const CalendarColumns columns{cellSize_, gridLeft_};
  gridBottom_ = gridTop_;
  for (int d = 0; d < dayCount_; ++d) {
    const CRect cell = CalendarDayRect(columns, gridTop_, rowGap_, firstColumn_, d, weekdaysOnly_ != FALSE);
    days_[static_cast<size_t>(d)]->rect = cell;
    if (!cell.IsRectEmpty()) gridBottom_ = std::max(gridBottom_, static_cast<int>(cell.bottom));
  }
}

// Centres the text part and lets the drop-down button hang on to its right. With a client 300
// wide, text 80, gap 4 and button image 16, left is 150 - 40 = 110 and right is 110 + 80 + 20 =
// 210.
void CCalendar::RecomputeTitleArea(CDC* dc) {
  const CRect header = HeaderRect();
  int textWidth = titleTextWidth_;
  int buttonPart = 0;
  if (monthListButton_.m_hWnd != 0) {
    buttonPart = monthListGap_ + monthListButton_.GetImageWidth();
    if (monthListAlignment_ == 0) {
      // PaintHeader calls this with the title font selected and draws the title afterwards, so the
      // list font must be swapped out again.
      CFont* previous = dc->SelectObject(static_cast<CFont*>(&monthListFont_));
      monthListWidth_ = 0;
      for (const CString& entry : monthList_)
        monthListWidth_ = std::max(monthListWidth_, static_cast<int>(dc->GetTextExtent(entry).cx));
      dc->SelectObject(previous);
      textWidth = std::max(textWidth, monthListWidth_);
    }
  }
  CRect client;
  GetClientRect(&client);
  const int centre = client.Width() / 2;
  const int left = centre - textWidth / 2;
  titleArea_ = CRect(left, header.top, left + textWidth + buttonPart, header.bottom);
  PlaceButtons();
}

// Runs after the buttons are made, after a resize and after the title area changes. Layout 2 sets
// the month buttons on both sides of the title area; other values set them at the ends of the
// header, inside the margin.
void CCalendar::PlaceButtons() {
  if (m_hWnd == 0) return;
  const CRect header = HeaderRect();
  auto centredTop = [&](CUSkinButton& button) { return header.top + (header.Height() - button.GetImageHeight()) / 2; };
  if (previousButton_.m_hWnd != 0 && nextButton_.m_hWnd != 0) {
    const int pw = previousButton_.GetImageWidth(), nw = nextButton_.GetImageWidth();
    int previousLeft = header.left + monthButtonMargin_;
    int nextLeft = header.right - monthButtonMargin_ - nw;
    if (monthButtonLayout_ == 2) {
      // titleTextWidth_ is -1 while the title waits to be measured; the lower bound of 0 keeps
      // that mark out of the position.
      const int textRight = titleArea_.left + std::max(titleTextWidth_, 0);
      previousLeft = titleArea_.left - monthButtonMargin_ - pw;
      nextLeft = std::max(static_cast<int>(titleArea_.right), textRight) + monthButtonMargin_;
    }
    previousButton_.MoveWindow(previousLeft, centredTop(previousButton_), pw, previousButton_.GetImageHeight(), TRUE);
    nextButton_.MoveWindow(nextLeft, centredTop(nextButton_), nw, nextButton_.GetImageHeight(), TRUE);
  }
  if (monthListButton_.m_hWnd != 0) {
    const int w = monthListButton_.GetImageWidth();
    // The button ends at the right edge of the title area, in the room RecomputeTitleArea added
    // for it.
    monthListButton_.MoveWindow(titleArea_.right - w, centredTop(monthListButton_), w,
                                monthListButton_.GetImageHeight(), TRUE);
  }
}

void CCalendar::OnSize(UINT type, int cx, int cy) {
  CUSkinView::OnSize(type, cx, cy);
  PlaceButtons();
}

// Centres a square of markerSize_ in the cell: 30 in a cell of 40 by 40 leaves 5 on each side. A
// size of 0 or less uses the whole cell.
CRect CCalendar::MarkerRect(const CRect& cell) const {
  if (markerSize_ <= 0) return cell;
  const int left = cell.left + (cell.Width() - markerSize_) / 2;
  const int top = cell.top + (cell.Height() - markerSize_) / 2;
  return CRect(left, top, left + markerSize_, top + markerSize_);
}

// ---- painting ---------------------------------------------------------------------------

void CCalendar::DrawContent(CDC* dc, Gdiplus::Graphics*) {
  CRect client;
  GetClientRect(&client);
  // Style calls only mark the layout as stale; it is done here, before anything reads the cell
  // rectangles.
  if (cellSize_ == 0) LayOutGrid();
  dc->SyncPainter();
  dc->FillSolidRect(&client, ColourOfArgb(backColourArgb_));
  DrawEdges(dc, client, borderEdges_, borderColour_);
  PaintHeader(dc, nullptr, client);
  PaintWeekdays(dc);
  // The order is the layering: today's circle lies under the numbers, and the selection comes
  // last, covering numbers and drawing them again in its own colour.
  PaintToday(dc);
  PaintDayNumbers(dc);
  PaintSelection(dc);
}

void CCalendar::PaintHeader(CDC* dc, Gdiplus::Graphics*, const CRect&) {
  const CRect header = HeaderRect();
  if (header.IsRectEmpty()) return;
  dc->FillSolidRect(&header, headerFillColour_);
  DrawEdges(dc, header, headerBorderEdges_, headerBorderColour_);
  CFont* previous = dc->SelectObject(static_cast<CFont*>(&titleFont_));
  const int width = static_cast<int>(dc->GetTextExtent(titleText_).cx);
  if (width != titleTextWidth_) {
    // Stored before the call because RecomputeTitleArea and PlaceButtons read it.
    titleTextWidth_ = width;
    RecomputeTitleArea(dc);
  }
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(titleColour_);
  // With a drop-down button the title sits in the title area, before the button.
  CRect box = header;
  if (monthListButton_.m_hWnd != 0) {
    box.left = titleArea_.left;
    // Leaves out the part reserved for the button: a title area from 110 to 210 with gap 4 and
    // image 16 gives a box from 110 to 190, in which the text is centred.
    box.right = titleArea_.right - monthListGap_ - monthListButton_.GetImageWidth();
  }
  dc->DrawText(titleText_, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  dc->SelectObject(previous);
}

void CCalendar::PaintWeekdays(CDC* dc) {
  CFont* previous = dc->SelectObject(static_cast<CFont*>(&weekdayFont_));
  const int top = WeekdayRowTop();
  const int height = dc->GetTextExtent(QStringLiteral(u"월")).cy;
  dc->SetBkMode(TRANSPARENT);
  const int count = static_cast<int>(weekdayNames_.size());
  for (int c = 0; c < count; ++c) {
    COLORREF colour = otherDayColour_;
    // The first name gets the Sunday colour and the last the Saturday colour. With weekdays only,
    // neither end is a weekend day, so all names share one colour.
    if (!weekdaysOnly_ && c == 0) colour = sundayColour_;
    if (!weekdaysOnly_ && c == count - 1) colour = saturdayColour_;
    dc->SetTextColor(colour);
    CRect box(gridLeft_ + c * cellSize_, top, gridLeft_ + (c + 1) * cellSize_, top + height);
    dc->DrawText(weekdayNames_.at(c), &box, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
  dc->SelectObject(previous);
}

void CCalendar::PaintToday(CDC* dc) {
  // todayIndex_ is -1 whenever the shown month is not the current one.
  if (!showToday_ || todayIndex_ < 0 || todayIndex_ >= dayCount_) return;
  const CRect cell = days_[static_cast<size_t>(todayIndex_)]->rect;
  if (cell.IsRectEmpty()) return;
  const CRect marker = MarkerRect(cell);
  CBrush* oldBrush = dc->SelectObject(&todayBrush_);
  CPen* oldPen = dc->SelectObject(&todayPen_);
  dc->Ellipse(&marker);
  // The members must not stay selected in the caller's context, since SetTodayColors deletes and
  // remakes them.
  dc->SelectObject(oldPen);
  dc->SelectObject(oldBrush);
}

// The caller selects dayFont_ and the transparent mode first; the height measured here depends on
// that font.
void CCalendar::PaintNumber(CDC* dc, int index, COLORREF colour) {
  const CALENDAR_DAY& day = *days_[static_cast<size_t>(index)];
  const CRect cell = day.rect;
  if (cell.IsRectEmpty()) return;
  const int textHeight = dc->GetTextExtent(day.number).cy;
  // Centred, then one pixel lower: a cell from 100 with height 40 and text 14 high puts the text
  // at 100 + 13 + 1 = 114.
  const int top = cell.top + (cell.Height() - textHeight) / 2 + 1;
  CRect box(cell.left, top, cell.right, top + textHeight);
  dc->SetTextColor(colour);
  dc->DrawText(day.number, &box, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
}

void CCalendar::PaintDayNumbers(CDC* dc) {
  CFont* previous = dc->SelectObject(static_cast<CFont*>(&dayFont_));
  dc->SetBkMode(TRANSPARENT);
  // Weekend and refused days need no case here, because RebuildDays has already put the right
  // colour into each record.
  for (int d = 0; d < dayCount_; ++d) PaintNumber(dc, d, days_[static_cast<size_t>(d)]->textColour);
  dc->SelectObject(previous);
}

void CCalendar::PaintSelection(CDC* dc) {
  // A start outside the shown month has no index but still has a date, and its range may reach
  // into this month. Only when both are missing is there nothing to draw.
  if (startIndex_ < 0 && startDate_.isEmpty()) return;
  CFont* previousFont = dc->SelectObject(static_cast<CFont*>(&dayFont_));
  CBrush* previousBrush = dc->SelectObject(&selectionBrush_);
  CPen* previousPen = dc->SelectObject(&selectionPen_);
  dc->SetBkMode(TRANSPARENT);
  auto circle = [&](int index) {
    if (index < 0 || index >= dayCount_) return;
    const CRect cell = days_[static_cast<size_t>(index)]->rect;
    if (cell.IsRectEmpty()) return;
    const CRect marker = MarkerRect(cell);
    dc->Ellipse(&marker);
    PaintNumber(dc, index, selectedTextColour_);
  };
  // An empty end and an end equal to the start are both drawn as one circle, without a band.
  const bool single = endDate_.isEmpty() || endDate_ == startDate_;
  if (single) {
    circle(startIndex_);
  } else {
    // Unlike the indexes, these positions may lie outside the month. The band is clamped to the
    // month's days, and circle ignores an end that is outside.
    int low = CalendarPositionOfDate(startDate_, shownKey_, dayCount_);
    int high = CalendarPositionOfDate(endDate_, shownKey_, dayCount_);
    // The end may have been picked before the start; the members keep the order of picking and
    // only the drawing is sorted.
    if (low > high) std::swap(low, high);
    const int first = std::max(low, 0), last = std::min(high, dayCount_ - 1);
    for (int k = first; k <= last; ++k) {
      const CALENDAR_DAY& day = *days_[static_cast<size_t>(k)];
      if (day.weekend && !weekendsAllowed_) continue;
      const CRect cell = day.rect;
      if (cell.IsRectEmpty()) continue;
      const CRect marker = MarkerRect(cell);
      const int centre = cell.left + cell.Width() / 2;
      // The band runs from the centre of the first cell to the centre of the last. For the 10th to
      // the 12th, index 9 is filled from its centre to the right, 10 across its full width and 11
      // up to its centre.
      CRect band(k == low ? centre : cell.left, marker.top, k == high ? centre : cell.right, marker.bottom);
      dc->FillRect(&band, &selectionBrush_);
      PaintNumber(dc, k, selectedTextColour_);
    }
    // Drawn after the bands so that the circles round off their straight ends; each circle
    // repaints its number, which it would otherwise hide.
    circle(low);
    circle(high);
  }
  dc->SelectObject(previousPen);
  dc->SelectObject(previousBrush);
  dc->SelectObject(previousFont);
}

// ---- input ------------------------------------------------------------------------------

int CCalendar::HitDay(CPoint point) const {
  // Gives the zero-based day index, or -1 outside the cells. PtInRect leaves out the right and
  // bottom edges, so neighbouring cells do not share a pixel.
  for (int d = 0; d < dayCount_; ++d) {
    const CRect cell = days_[static_cast<size_t>(d)]->rect;
    if (!cell.IsRectEmpty() && cell.PtInRect(point)) return d;
  }
  return -1;
}

// Keeps the index and the date string in step; setting one without the other would show the
// selection wrongly after a change of month.
void CCalendar::SetStart(int index) {
  previousStartDate_ = startDate_;
  startIndex_ = index;
  startDate_ = CalendarDateOfIndex(shownKey_, index);
}

void CCalendar::SetEnd(int index) {
  previousEndDate_ = endDate_;
  endIndex_ = index;
  endDate_ = CalendarDateOfIndex(shownKey_, index);
}

// Without range mode both ends take the clicked day. In range mode a Shift click away from an
// existing start moves only the end; other clicks move the ends named in activeEnds_, and with
// both flags set the range shrinks to the clicked day.
void CCalendar::PickDay(int index, BOOL shift) {
  const bool hasStart = startIndex_ >= 0 || !startDate_.isEmpty();
  if (!rangeMode_) {
    SetStart(index);
    SetEnd(index);
  } else if (shift && hasStart && index != startIndex_) {
    SetEnd(index);
  } else {
    if ((activeEnds_ & CALENDAR_SETS_START) != 0) {
      SetStart(index);
      if (endIndex_ == -1 && endDate_.isEmpty() && CalendarIndexOfDate(previousEndDate_, shownKey_) >= 0)
        SetEnd(todayIndex_);
    }
    if ((activeEnds_ & CALENDAR_SETS_END) != 0) {
      SetEnd(index);
      if (startIndex_ == -1 && startDate_.isEmpty()) SetStart(todayIndex_);
    }
  }
  NotifyParent();
  Invalidate(FALSE);
}

void CCalendar::NotifyParent() {
  if (startIndex_ < 0 && startDate_.isEmpty()) return;
  CString start = startDate_;
  CString end = endDate_;
  if (start.isEmpty()) start = QStringLiteral("%1").arg(startIndex_ + 1, 2, 10, QLatin1Char('0'));
  // Works on copies, so the parent gets the smaller text first while the members keep the order of
  // picking. An empty end is left out, because it would sort before each start and be swapped into
  // its place.
  if (!end.isEmpty() && end < start) std::swap(start, end);
  CWnd* parent = GetParent();
  if (parent == nullptr || parent->m_hWnd == 0) return;
  // Ownership of the dates moves into the call; they are not used here afterwards.
  qv::SendOwned(parent->m_hWnd, UM_CALENDAR_PICKED, std::make_unique<PickedDates>(PickedDates{start, end}));
}

void CCalendar::OnLButtonDown(UINT flags, CPoint point) {
  // With a drop-down button the title acts as part of it, so this test comes before the day cells.
  if (monthListButton_.m_hWnd != 0 && titleArea_.PtInRect(point)) {
    OnMonthList();
    return;
  }
  const int hit = HitDay(point);
  if (hit < 0) return;
  const CALENDAR_DAY& day = *days_[static_cast<size_t>(hit)];
  // Refused days end here, before PickDay, so they change no selection and send no message.
  if (day.weekend && !weekendsAllowed_) return;
  if (!day.enabled && !pastDaysAllowed_) return;
  PickDay(hit, (flags & MK_SHIFT) != 0 ? TRUE : FALSE);
}

// The second press of a quick pair arrives as a double click; treating it as a press keeps fast
// clicking from losing every other one.
void CCalendar::OnLButtonDblClk(UINT flags, CPoint point) { OnLButtonDown(flags, point); }

void CCalendar::OnMouseMove(UINT flags, CPoint point) {
  if (monthListButton_.m_hWnd != 0 && titleArea_.PtInRect(point)) SetCursor(LoadCursor(nullptr, IDC_HAND));
  CWnd::OnMouseMove(flags, point);
}

void CCalendar::OnPreviousMonth() {
  QDate shown;
  if (!ParseCalendarDateKey(shownKey_, &shown)) return;
  // Counts from the 1st, a day that exists in each month. addMonths also crosses the year: January
  // 2024 leads to December 2023.
  ShowMonth(QDate(shown.year(), shown.month(), 1).addMonths(-1), 1, 0, 0);
}

void CCalendar::OnNextMonth() {
  QDate shown;
  if (!ParseCalendarDateKey(shownKey_, &shown)) return;
  ShowMonth(QDate(shown.year(), shown.month(), 1).addMonths(1), 1, 0, 0);
}

void CCalendar::OnMonthList() {
  // The list is modal: a click while it is open only closes it, and that closing
  // click must not open it again.
  if (monthListOpen_ || monthListButton_.m_hWnd == 0) return;
  // Set by OnMonthListDeactivated when the list closed with the cursor over the title. The click
  // is used up here, and the next one opens the list again.
  if (closingClickInTitle_) {
    closingClickInTitle_ = FALSE;
    return;
  }
  QDate shown;
  if (!ParseCalendarDateKey(shownKey_, &shown)) return;
  // SetDate empties the list on a change of year; the lookup of the shown month below needs all
  // twelve entries.
  if (monthList_.size() != 12) FillMonthList();
  // Under the title and its button, as wide as both, so the entries have room.
  CRect anchor = titleArea_;
  ClientToScreen(&anchor);
  monthListOpen_ = TRUE;
  monthListButton_.FlipImage(TRUE);
  const int chosen = CPopupList::TrackList(monthList_, 12, this, kMonthListRowHeight, &anchor,
                                           monthList_.at(shown.month() - 1), 0, CPopupList::kDefaultFontSize);
  // The window may have been destroyed while the list was running, so nothing of it is touched
  // before this check.
  if (m_hWnd == 0) return;
  monthListButton_.FlipImage(FALSE);
  monthListOpen_ = FALSE;
  // Posted instead of clearing the flag at once: it must outlast this call so that the click which
  // closed the list can still be recognised when it arrives.
  PostMessage(UM_FORGET_CLOSING_CLICK);
  // Choice 0 is January, hence the plus one. A value outside 0 to 11 keeps the shown month.
  if (chosen >= 0 && chosen < 12) ShowMonth(QDate(shown.year(), chosen + 1, 1), 1, 0, 0);
  Invalidate(FALSE);
}

// Takes the cursor position at the moment the list loses activation and converts it to client
// coordinates, in which titleArea_ is kept.
LRESULT CCalendar::OnMonthListDeactivated(WPARAM, LPARAM) {
  POINT cursor{0, 0};
  GetCursorPos(&cursor);
  ScreenToClient(&cursor);
  closingClickInTitle_ = titleArea_.PtInRect(cursor) ? TRUE : FALSE;
  return 0;
}

// The list can also close without a click on the title arriving afterwards; without this reset the
// next real click there would be swallowed.
LRESULT CCalendar::OnForgetClosingClick(WPARAM, LPARAM) {
  closingClickInTitle_ = FALSE;
  return 0;
}
