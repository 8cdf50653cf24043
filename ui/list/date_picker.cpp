/*
 * Implements two pop-up date pickers that report a chosen day by a posted message, not by a return
 * value. CDatePicker frames the skinned calendar, hands its picked-dates message on to the notify
 * window and then closes. CUDatePicker wraps the platform calendar, limits it to the days from
 * today to DatePickerRangeEnd, and posts selection changes to its parent while staying open. In
 * both, OnCreate makes the children with empty rectangles and OnSize gives them their places.
 * Closing is posted as well, so the handler that asks for it finishes first.
 */
#include "ui/list/date_picker.h"

#include <QDateTime>

#include "common/text_convert.h"
#include "common/time_key.h"
#include "common/user_folders.h"
#include "common/web_link_values.h"
#include "common/window_placements.h"
#include "platform/draw/window_dc.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"
#include "ui/skin/gdi_mgr.h"
#include "ui/skin/mem_dc.h"

namespace {
// Margin in pixels round the calendar, where the frame's own background and border show.
constexpr int kCalendarInset = 10;
}  // namespace

BEGIN_MESSAGE_MAP(CDatePicker, CUSkinFrameWnd)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_PAINT()
ON_WM_ACTIVATE()
ON_MESSAGE(UM_CALENDAR_PICKED, &CDatePicker::OnCalendarPicked)
END_MESSAGE_MAP()

BOOL CDatePicker::Create(const RECT& rect, CWnd* notifyWindow) {
  // Kept as a plain pointer and read again when a day is picked, so the notify window has to
  // outlive the picker.
  notify_ = notifyWindow;
  if (!CreateFrame(&rect, FALSE, FALSE, FRAME_TOPMOST_TOOL, notifyWindow)) return FALSE;
  ShowWindow(SW_SHOW);
  return TRUE;
}

int CDatePicker::OnCreate(LPCREATESTRUCT cs) {
  if (CUSkinFrameWnd::OnCreate(cs) == -1) return -1;
  // The calendar starts without a size and OnSize stretches it over the frame. Returning -1 makes
  // the creation fail, so Create answers FALSE.
  if (!calendar_.CreateView(CRect(0, 0, 0, 0), this, RGB(255, 255, 255), 0, FALSE)) return -1;
  StyleCalendar();
  calendar_.SetDate(GetCurrentServerTime());
  calendar_.ShowWindow(SW_SHOW);
  return 0;
}

void CDatePicker::StyleCalendar() {
  const CString face = QStringLiteral(u"돋움");
  calendar_.SetHeaderStyle(180, 31, 3, face, 20, RGB(34, 34, 34), RGB(255, 255, 255), RGB(255, 255, 255), 0);
  calendar_.SetTitleFormat(QStringLiteral("[YEAR].[MONTH]"));
  calendar_.CreateMonthButtons(QStringLiteral("conference_btn_calendar_previous.png"),
                               QStringLiteral("conference_btn_calendar_next.png"), 1, 0);
  calendar_.SetWeekdayNames(face, 17, FALSE, 1, RGB(34, 34, 34), RGB(0, 120, 200), RGB(205, 73, 34), 14);
  calendar_.SetDayCellStyle(face, 16, 10, 3);
  calendar_.SetTodayColors(RGB(204, 204, 204), RGB(204, 204, 204));
  calendar_.SetSelectedColors(RGB(0, 120, 200), RGB(255, 255, 255), RGB(0, 120, 200));
  calendar_.CreateDropDownButton(QStringLiteral("[MONTH]"), 0, 20, 5);
}

void CDatePicker::OnSize(UINT type, int cx, int cy) {
  CUSkinFrameWnd::OnSize(type, cx, cy);
  // A size message may come before OnCreate has made the calendar, hence the handle test. A client
  // area of 300 by 260 gives a calendar of 280 by 240 at (10, 10).
  if (calendar_.m_hWnd != 0)
    calendar_.MoveWindow(kCalendarInset, kCalendarInset, cx - 2 * kCalendarInset, cy - 2 * kCalendarInset, TRUE);
}

void CDatePicker::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  CUMemDC mem(&dc, &client);
  // The fill comes before the frame, which it would otherwise cover; both reach the screen in one
  // copy, without flicker.
  mem.FillRect(&client, CGdiMgr::GetInstance().GetBrush(1, RGB(255, 255, 255)));
  mem.FrameRect(&client, CGdiMgr::GetInstance().GetBrush(1, RGB(102, 102, 102)));
  mem.CopyToTarget();
}

void CDatePicker::OnActivate(UINT state, CWnd* other, BOOL minimized) {
  CUSkinFrameWnd::OnActivate(state, other, minimized);
  // A click anywhere else closes the picker without a result.
  if (state == WA_INACTIVE) PostMessage(WM_CLOSE);
}

// The dates go on to the window to notify, or are freed when there is none.
LRESULT CDatePicker::OnCalendarPicked(WPARAM wParam, LPARAM) {
  // TakePosted takes the dates over from the calendar's message and PostOwned passes them on, so
  // they have one owner at each step.
  qv::PostOwned(notify_ != nullptr ? notify_->m_hWnd : HWND(0), UM_CALENDAR_PICKED, qv::TakePosted<PickedDates>(wParam));
  PostMessage(WM_CLOSE);
  return 0;
}

// ---- the plain picker ---------------------------------------------------------------------

QDate DatePickerRangeEnd(const QDate& today) {
  // QDate::addMonths keeps the day where the next month has it, else takes its last.
  return today.addMonths(1);
}

BEGIN_MESSAGE_MAP(CUDatePicker, CWnd)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_ERASEBKGND()
ON_WM_PAINT()
ON_COMMAND(CUDatePicker::kCloseButtonId, &CUDatePicker::OnCloseButton)
ON_NOTIFY(MCN_SELCHANGE, CUDatePicker::kCalendarId, &CUDatePicker::OnSelectionChange)
ON_NOTIFY(NM_SETFOCUS, CUDatePicker::kCalendarId, &CUDatePicker::OnCalendarFocus)
END_MESSAGE_MAP()

BOOL CUDatePicker::Create(CWnd* parent, int x, int y) {
  parent_ = parent;
  const CString cls = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS, LoadCursor(nullptr, IDC_ARROW),
                                          CGdiMgr::GetInstance().GetBrush(1, RGB(255, 255, 255)));
  // Asked for at (100, 50), the picker would cover (100, 50) to (350, 250); KeptOnScreen may shift
  // that rectangle.
  const CRect placed = KeptOnScreen(CRect(x, y, x + kWidth, y + kHeight));
  const CString title = GetApplicationName() + QStringLiteral(" Date Picker");
  if (!CreateEx(0, cls, title, WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, placed, parent, 0)) {
    return FALSE;
  }
  ShowWindow(SW_SHOW);
  return TRUE;
}

int CUDatePicker::OnCreate(LPCREATESTRUCT cs) {
  if (CWnd::OnCreate(cs) == -1) return -1;
  // A missing close button is tolerated and the picker still opens; without the calendar, below,
  // the creation fails.
  if (closeButton_.Create(CString(), WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kCloseButtonId))
    closeButton_.SetSkin(GetSkinImagePath(QStringLiteral("btn_top_close.png")), RGB(255, 255, 255), 0, 16, TRUE);
  if (!calendar_.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kCalendarId)) return -1;
  // The platform calendar draws no border of its own to switch off.
  const QDate today = QDateTime::fromSecsSinceEpoch(GetCurrentServerTime(), Qt::LocalTime).date();
  SYSTEMTIME first{}, last{};
  first.wYear = static_cast<WORD>(today.year());
  first.wMonth = static_cast<WORD>(today.month());
  first.wDay = static_cast<WORD>(today.day());
  const QDate end = DatePickerRangeEnd(today);
  last.wYear = static_cast<WORD>(end.year());
  last.wMonth = static_cast<WORD>(end.month());
  last.wDay = static_cast<WORD>(end.day());
  // The range is set before the selection; today is its first day, so the selection lies inside
  // it.
  calendar_.SetRange(&first, &last);
  calendar_.SetCurSel(first);
  // Above the calendar, which covers the whole client area.
  if (closeButton_.m_hWnd != 0) closeButton_.BringWindowToTop();
  return 0;
}

void CUDatePicker::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  // One pixel stays free on each side for the frame drawn in OnEraseBkgnd: 250 by 200 gives a
  // calendar of 248 by 198.
  if (calendar_.m_hWnd != 0) calendar_.MoveWindow(1, 1, cx - 2, cy - 2, TRUE);
  if (closeButton_.m_hWnd != 0) {
    const int w = closeButton_.GetImageWidth(), h = closeButton_.GetImageHeight();
    // Keeps the button 5 pixels from the right edge and centred on y = 17: in a window 250 wide, a
    // 16 by 16 image goes to (229, 9).
    closeButton_.MoveWindow(cx - 5 - w, 17 - h / 2, w, h, TRUE);
  }
}

BOOL CUDatePicker::OnEraseBkgnd(CDC* dc) {
  if (dc == nullptr) return TRUE;
  CRect client;
  GetClientRect(&client);
  CUMemDC mem(dc, &client);
  {
    // The graphics object ends with this block, so its drawing is complete before the memory
    // picture is copied.
    Gdiplus::Graphics graphics(&mem);
    Gdiplus::SolidBrush fill(Gdiplus::Color(255, 0, 255, 0));
    graphics.FillRectangle(&fill, 0, 0, client.Width(), client.Height());
    Gdiplus::Pen frame(Gdiplus::Color(255, 0, 0, 0));
    // The right and bottom lines are drawn at the given width and height, so one less keeps them
    // inside the client area.
    graphics.DrawRectangle(&frame, 0, 0, client.Width() - 1, client.Height() - 1);
  }
  mem.CopyToTarget();
  return TRUE;
}

// The paint DC only marks the window as painted; the picture itself comes from OnEraseBkgnd.
void CUDatePicker::OnPaint() { CPaintDC dc(this); }

void CUDatePicker::OnCloseButton() { PostMessage(WM_CLOSE); }

void CUDatePicker::OnSelectionChange(NMHDR*, LRESULT* result) {
  SYSTEMTIME day{};
  // A failed read is posted too, with -1 for the year, month and day, so the parent's text is then
  // no date.
  const bool read = calendar_.GetCurSel(&day) != FALSE;
  const CString text =
      QString::asprintf("%04d%02d%02d", read ? day.wYear : -1, read ? day.wMonth : -1, read ? day.wDay : -1);
  if (parent_ != nullptr) {
    qv::PostOwned(parent_->m_hWnd, UM_DATE_PICKED, std::make_unique<CString>(text), reinterpret_cast<LPARAM>(this));
  }
  *result = 0;
}

void CUDatePicker::OnCalendarFocus(NMHDR*, LRESULT* result) {
  // The picker keeps the focus itself, so its owner's keys do not reach the calendar.
  SetFocus();
  *result = 0;
}
