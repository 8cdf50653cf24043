#pragma once
// CSliderCtrl: the track bar. The parent gets WM_HSCROLL (WM_VSCROLL for TBS_VERT)
// with the TB_ code and, for thumb moves, the position, and lParam the control's
// handle. Painting goes through NM_CUSTOMDRAW like the system control: the pre-paint
// answer CDRF_NOTIFYITEMDRAW asks for the tics, channel and thumb items, and an
// item answered with CDRF_SKIPDEFAULT is not drawn by the control.
#include "platform/window/wnd.h"

class QSlider;

class CSliderCtrl : public CWnd {
 public:
  ~CSliderCtrl() override { DestroyWindow(); }
  virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
  void SetRange(int minimum, int maximum, BOOL redraw = FALSE);
  void SetRangeMin(int minimum, BOOL redraw = FALSE);
  void SetRangeMax(int maximum, BOOL redraw = FALSE);
  void GetRange(int& minimum, int& maximum) const;
  int GetRangeMin() const;
  int GetRangeMax() const;
  // The thumb's position, already the new one while the parent handles a move.
  int GetPos() const;
  void SetPos(int position);
  int SetPageSize(int size);
  int GetPageSize() const;
  int SetLineSize(int size);
  int GetLineSize() const;
  void SetTicFreq(int frequency);
  void GetThumbRect(RECT* rect) const;
  void GetChannelRect(RECT* rect) const;

 protected:
  QWidget* CreateWidget(QWidget* parentWidget, const CREATESTRUCT& cs) override;
  void OnWidgetCreated() override;
  bool PaintsItself() const override { return true; }
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  QSlider* Slider() const;
  void Report(UINT code);
  void PaintWithCustomDraw();
  void DrawDefaultItem(QPainter& painter, UINT_PTR item, const CRect& rect);
};
