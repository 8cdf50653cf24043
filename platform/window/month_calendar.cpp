/*
 * Wraps a QCalendarWidget as a window control and converts between its QDate and the SYSTEMTIME
 * that callers use. A day picked by the user runs from the widget's selectionChanged signal to the
 * parent as two notifications, while SetCurSel and SetRange raise setting_ around their changes so
 * that the same signal stays quiet. Both connections are made in OnWidgetCreated with the widget
 * as context, so they end with it.
 */
#include "platform/window/month_calendar.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDate>

#include "platform/window/window_api.h"
#include "platform/window/wnd_access.h"

namespace {

// An impossible day such as 31 February becomes an invalid QDate, which the setters test for
// before they touch the widget.
QDate DateOf(const SYSTEMTIME& t) { return QDate(t.wYear, t.wMonth, t.wDay); }

SYSTEMTIME SystemTimeOf(const QDate& d) {
  SYSTEMTIME t;
  t.wYear = static_cast<WORD>(d.year());
  t.wMonth = static_cast<WORD>(d.month());
  t.wDay = static_cast<WORD>(d.day());
  // Sunday is 7 % 7 = 0, and Monday stays 1.
  t.wDayOfWeek = static_cast<WORD>(d.dayOfWeek() % 7);  // Qt counts Monday 1 .. Sunday 7
  return t;
}

}  // namespace

BOOL CMonthCalCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(QStringLiteral("SysMonthCal32"), QString(), style, rect, parent, id);
}

QWidget* CMonthCalCtrl::CreateWidget(QWidget* parentWidget, const CREATESTRUCT&) {
  auto* calendar = new QCalendarWidget(parentWidget);
  calendar->setFirstDayOfWeek(Qt::Sunday);
  calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
  calendar->setSelectedDate(QDate::currentDate());
  return calendar;
}

void CMonthCalCtrl::OnWidgetCreated() {
  QCalendarWidget* calendar = Calendar();
  QObject::connect(calendar, &QCalendarWidget::selectionChanged, calendar, [this] {
    if (setting_) return;
    qv::DispatchScope scope;
    // The parent's handler for the first notification may destroy this window, so the handle is
    // copied beforehand and tested before the members are used again.
    const HWND self = m_hWnd;
    NMSELCHANGE nm;
    nm.stSelStart = nm.stSelEnd = SystemTimeOf(Calendar()->selectedDate());
    NotifyParent(&nm.nmhdr, MCN_SELCHANGE);
    if (IsWindow(self)) NotifyParent(&nm.nmhdr, MCN_SELECT);
  });
  // The focus entering the calendar (or one of its parts) is told to the parent.
  // The widget may outlive this object briefly, so the window is looked up anew.
  QObject::connect(qApp, &QApplication::focusChanged, calendar, [calendar](QWidget* before, QWidget* now) {
    const auto inside = [calendar](QWidget* w) { return w != nullptr && (w == calendar || calendar->isAncestorOf(w)); };
    auto* self = dynamic_cast<CMonthCalCtrl*>(CWnd::FromWidget(calendar));
    // Focus moving between two parts of the calendar has its old widget inside as well, and is not
    // reported again.
    if (self == nullptr || !inside(now) || inside(before)) return;
    qv::DispatchScope scope;
    NMHDR nm{};
    self->NotifyParent(&nm, NM_SETFOCUS);
  });
}

QCalendarWidget* CMonthCalCtrl::Calendar() const { return qobject_cast<QCalendarWidget*>(GetWidget()); }

BOOL CMonthCalCtrl::SetCurSel(const SYSTEMTIME& day) {
  const QDate date = DateOf(day);
  if (Calendar() == nullptr || !date.isValid()) return FALSE;
  setting_ = true;
  Calendar()->setSelectedDate(date);
  setting_ = false;
  // Reading the day back shows whether the widget took it: a date outside the set range is not
  // kept as given and yields FALSE.
  return Calendar()->selectedDate() == date ? TRUE : FALSE;
}

BOOL CMonthCalCtrl::GetCurSel(SYSTEMTIME* day) const {
  if (Calendar() == nullptr || day == nullptr) return FALSE;
  *day = SystemTimeOf(Calendar()->selectedDate());
  return TRUE;
}

BOOL CMonthCalCtrl::SetRange(const SYSTEMTIME* minimum, const SYSTEMTIME* maximum) {
  if (Calendar() == nullptr) return FALSE;
  // A narrower range can move the selected day, which would otherwise be announced like a user's
  // choice.
  setting_ = true;
  if (minimum != nullptr && DateOf(*minimum).isValid()) Calendar()->setMinimumDate(DateOf(*minimum));
  if (maximum != nullptr && DateOf(*maximum).isValid()) Calendar()->setMaximumDate(DateOf(*maximum));
  setting_ = false;
  return TRUE;
}

BOOL CMonthCalCtrl::GetRange(SYSTEMTIME* minimum, SYSTEMTIME* maximum) const {
  if (Calendar() == nullptr) return FALSE;
  if (minimum != nullptr) *minimum = SystemTimeOf(Calendar()->minimumDate());
  if (maximum != nullptr) *maximum = SystemTimeOf(Calendar()->maximumDate());
  return TRUE;
}

BOOL CMonthCalCtrl::SetToday(const SYSTEMTIME& day) {
  // The calendar marks the system's today; the day is taken as the date shown first.
  if (Calendar() == nullptr || !DateOf(day).isValid()) return FALSE;
  // Only the page shown changes; the selected day stays, so no selection notification follows.
  Calendar()->setCurrentPage(day.wYear, day.wMonth);
  return TRUE;
}
