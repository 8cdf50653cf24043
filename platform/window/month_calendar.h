#pragma once
// CMonthCalCtrl: the month calendar. Choosing a day sends the parent MCN_SELCHANGE
// and MCN_SELECT (NMSELCHANGE with the day); SetCurSel sends nothing; the focus
// entering the calendar sends NM_SETFOCUS. Days are SYSTEMTIME with year, month,
// day and day of the week (0 Sunday).
#include "platform/window/wnd.h"

class QCalendarWidget;

class CMonthCalCtrl : public CWnd {
 public:
  ~CMonthCalCtrl() override { DestroyWindow(); }
  virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  BOOL SetCurSel(const SYSTEMTIME& day);
  BOOL GetCurSel(SYSTEMTIME* day) const;
  BOOL SetRange(const SYSTEMTIME* minimum, const SYSTEMTIME* maximum);
  // The first and last selectable days.
  BOOL GetRange(SYSTEMTIME* minimum, SYSTEMTIME* maximum) const;
  BOOL SetToday(const SYSTEMTIME& day);

 protected:
  QWidget* CreateWidget(QWidget* parentWidget, const CREATESTRUCT& cs) override;
  void OnWidgetCreated() override;

 private:
  QCalendarWidget* Calendar() const;
  bool setting_ = false;
};
