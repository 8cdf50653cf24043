#pragma once
// The two date pickers a window opens for one of its date fields.
//
// CDatePicker: a small skinned frame holding the month calendar in the look of the
// reservation windows. A picked day goes to the notify window as the calendar's
// message (start and end texts the receiver frees) and the picker closes; it also
// closes, sending nothing, as soon as it loses activation.
//
// CUDatePicker: a plain pop-up over the platform's month calendar and a close
// button. Every change of the chosen day is posted to the parent as "yyyymmdd";
// the days on offer run from today to about a month ahead. It stays open until its
// close button (or its owner) closes it.
//
// Both live on the heap and delete themselves when their window is destroyed.
#include <QDate>

#include "platform/window/month_calendar.h"
#include "ui/list/month_calendar.h"
#include "ui/skin/skin_button.h"
#include "ui/skin/skin_frame_wnd.h"

// Posted by CUDatePicker to its parent: wParam the "yyyymmdd" text, an owned CString
// (qv::PostOwned), lParam the picker (CUDatePicker*).
constexpr UINT UM_DATE_PICKED = WM_USER + 342;

class CDatePicker : public CUSkinFrameWnd {
 public:
  // Creates and shows the picker over `rect`; notifyWindow may be null.
  virtual BOOL Create(const RECT& rect, CWnd* notifyWindow);

  CCalendar& Calendar() { return calendar_; }
  CWnd* NotifyWindow() const { return notify_; }

 protected:
  int OnCreate(LPCREATESTRUCT cs);
  void OnSize(UINT type, int cx, int cy);
  void OnPaint();
  void OnActivate(UINT state, CWnd* other, BOOL minimized);
  LRESULT OnCalendarPicked(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  void StyleCalendar();

  CWnd* notify_ = nullptr;
  CCalendar calendar_;
};

// The last day offered by CUDatePicker: the same day one month after `today`
// (December gives January of the next year), or the next month's last day when it
// is shorter.
QDate DatePickerRangeEnd(const QDate& today);

class CUDatePicker : public CWnd {
 public:
  static constexpr int kWidth = 250;
  static constexpr int kHeight = 200;
  static constexpr UINT kCalendarId = 1000;
  static constexpr UINT kCloseButtonId = 1001;

  // Creates and shows the picker with its top-left corner near (x, y), kept inside
  // the screen area without the taskbar.
  virtual BOOL Create(CWnd* parent, int x, int y);

  CMonthCalCtrl& MonthCalendar() { return calendar_; }
  CUSkinButton& CloseButton() { return closeButton_; }

 protected:
  void PostNcDestroy() override { delete this; }
  int OnCreate(LPCREATESTRUCT cs);
  void OnSize(UINT type, int cx, int cy);
  BOOL OnEraseBkgnd(CDC* dc);
  void OnPaint();
  void OnCloseButton();
  void OnSelectionChange(NMHDR* header, LRESULT* result);
  void OnCalendarFocus(NMHDR* header, LRESULT* result);
  DECLARE_MESSAGE_MAP()

 private:
  CWnd* parent_ = nullptr;
  CMonthCalCtrl calendar_;
  CUSkinButton closeButton_;
};
