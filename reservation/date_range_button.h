#pragma once
// CDateButton: one of the four range buttons over "내 회의" (today as an image, then
// "내일", "이번주", "이번달"), drawn by itself: the label over the days in Lato 30 bold,
// blue and doubly underlined when selected, grey otherwise. A press captures the
// mouse; the release selects the button and sends WM_COMMAND with its id to the
// parent, wherever the pointer is by then. Its texts and range follow the server
// clock: Refresh works them out again (the view does before each request).
// User-interface thread only.
#include <memory>

#include "platform/draw/graphics.h"
#include "platform/window/button.h"
#include "reservation/date_ranges.h"

class CUFont;

class CDateButton : public CButton {
 public:
  CDateButton();
  ~CDateButton() override;

  virtual BOOL Create(CWnd* parent, UINT id, int kind);
  // The range, label and date text of the kind at the server clock's day now.
  void Refresh();
  CString GetRange() const { return range_.range; }
  const DateRange& Range() const { return range_; }
  void SetSelected(int selected);
  bool IsSelected() const { return selected_; }
  // The date text's width in the date font plus 60 (today), 46 (tomorrow) or 20.
  int MeasureWidth();
  int PreferredWidth() const { return preferredWidth_; }
  int Kind() const { return kind_; }

 protected:
  DECLARE_MESSAGE_MAP()
 protected:
  int OnCreate(LPCREATESTRUCT cs);
  void OnPaint();
  BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  void OnLButtonDown(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);
  void OnMouseMove(UINT flags, CPoint point);
  void OnDestroy();
  // No click notice of the widget's own: the release sends the command itself.
  void OnWidgetCreated() override {}

 private:
  int kind_ = kRangeToday;
  CUFont* labelFont_ = nullptr;
  CUFont* dateFont_ = nullptr;
  std::unique_ptr<Gdiplus::Image> grey_;
  std::unique_ptr<Gdiplus::Image> blue_;
  DateRange range_;
  bool pressed_ = false;
  bool selected_ = false;
  int preferredWidth_ = 0;
};
