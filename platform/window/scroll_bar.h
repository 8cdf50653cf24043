#pragma once
// CScrollBar: a scroll bar control. User actions reach the parent as WM_VSCROLL (or
// WM_HSCROLL for SBS_HORZ) with the SB_ code and, for thumb drags, the position; the
// parent sets the position it wants, as with the system control. Ranges follow the
// Windows rule: with a page, the highest position is nMax - nPage + 1.
#include "platform/window/wnd.h"

class QScrollBar;

class CScrollBar : public CWnd {
 public:
  ~CScrollBar() override { DestroyWindow(); }
  virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  int GetScrollPos() const;
  int SetScrollPos(int position, BOOL redraw = TRUE);
  void GetScrollRange(int* minimum, int* maximum) const;
  void SetScrollRange(int minimum, int maximum, BOOL redraw = TRUE);
  BOOL SetScrollInfo(const SCROLLINFO* info, BOOL redraw = TRUE);
  BOOL GetScrollInfo(SCROLLINFO* info, UINT mask = SIF_ALL) const;
  void ShowScrollBar(BOOL show = TRUE) { ShowWindow(show ? SW_SHOW : SW_HIDE); }

 protected:
  QWidget* CreateWidget(QWidget* parentWidget, const CREATESTRUCT& cs) override;
  void OnWidgetCreated() override;

 private:
  QScrollBar* Bar() const;
  void ApplyRange();
  void Report(UINT code, int position);
  int min_ = 0;
  int max_ = 100;
  UINT page_ = 0;
};
