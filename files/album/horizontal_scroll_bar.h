#pragma once
// CHorizontalScrollBar: the bar under the album's thumbnail strip, drawn from its
// owner's sprite (cells of the owner's cell size: column 4 the left arrow, 5 the right
// arrow, 6 the thumb, 7 the track; row 0 normal, 1 under the mouse, 2 pressed). It
// shows the strip's position against its total width, and scrolls the strip by its
// arrows (50 pixels), its track (500 pixels) and its thumb, telling its parent after
// each step (UM_ALBUM_SYNC_SCROLL), which answers with UM_SCROLLBAR_POSITION.
#include <QImage>

#include "platform/window/wnd.h"

class CHorizontalScrollView;

class IScrollBarOwner {
 public:
  virtual ~IScrollBarOwner() = default;
  virtual int GetScrollCellWidth() const = 0;
  virtual int GetScrollCellHeight() const = 0;
  virtual const QImage& ScrollBarSprite() const = 0;
  virtual COLORREF ScrollBarBackColour() const = 0;
};

// The thumb for position p of total T in a bar W wide with cells c wide; empty when
// there is nothing to show.
CRect ComputeHorizontalThumb(int barWidth, int barHeight, int cellWidth, int position, int total);

class CHorizontalScrollBar : public CWnd {
 public:
  static constexpr int kArrowStep = 50;
  static constexpr int kPageStep = 500;

  BOOL CreateBar(CWnd* parent);
  void SetTarget(CHorizontalScrollView* strip, IScrollBarOwner* owner);
  int GetPosition() const { return position_; }
  int GetTotal() const { return total_; }
  CRect GetThumbRect() const { return thumb_; }
  BOOL IsDragging() const { return dragging_; }

 protected:
  DECLARE_MESSAGE_MAP()
  LRESULT OnPosition(WPARAM wParam, LPARAM lParam);
  void OnPaint();
  BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  void OnLButtonDown(UINT flags, CPoint point);
  void OnMouseMove(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);
  void OnMouseLeave();

 private:
  int CellWidth() const;
  int CellHeight() const;
  int ClientWidth() const;
  void ScrollStripTo(int x);
  void TellParent();
  int RowFor(bool over, bool pressed) const { return pressed ? 2 : (over ? 1 : 0); }

  int position_ = 0;
  int total_ = 0;
  BOOL dragging_ = FALSE;
  int dragStartX_ = 0;
  int dragStartPosition_ = 0;
  CHorizontalScrollView* target_ = nullptr;
  IScrollBarOwner* owner_ = nullptr;
  CRect thumb_;
  CRect dragStartThumb_;
  int mouseX_ = -1;
  int mouseY_ = -1;
  BOOL pressed_ = FALSE;
  BOOL tracking_ = FALSE;
};
