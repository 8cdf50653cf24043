#pragma once
// CUSplitter: the dark bar with which a window lets the user move the divider
// between two of its panes. It is a hidden tool pop-up owned by that window: when
// the owner sees a press on its divider it places the bar over it (MoveBar) and
// starts the drag (BeginDrag); the bar then follows the pointer with the mouse
// captured, within a range around its start, and on release tells the owner how
// far it moved, and the owner resizes its panes.
#include "platform/draw/dc.h"
#include "platform/window/wnd.h"

// Posted to the owner on release: wParam the distance moved in pixels (a signed
// int, negative up or left), lParam the bar's window handle.
constexpr UINT UM_SPLITTER_MOVED = WM_USER + 384;

class CUSplitter : public CWnd {
 public:
  static constexpr int kThickness = 4;

  ~CUSplitter() override { DestroyWindow(); }

  // horizontal: a bar that moves up and down; otherwise left and right.
  BOOL Create(CWnd* owner, BOOL horizontal);
  // The offsets the bar may move from its start position (default -300 to 300).
  void SetRange(int minimum, int maximum) {
    minimum_ = minimum;
    maximum_ = maximum;
  }
  // Places the bar across the owner, `offset` pixels from its top (or left) edge.
  void MoveBar(int offset);
  // Shows the bar and starts the drag with the press that is still down.
  void BeginDrag();

  BOOL IsHorizontal() const { return horizontal_; }
  BOOL IsDragging() const { return dragging_; }
  // Screen coordinate of the bar's top (or left) edge where the drag started.
  int StartPosition() const { return start_; }

 protected:
  BOOL OnEraseBkgnd(CDC* dc);
  void OnPaint();
  void OnLButtonDown(UINT flags, CPoint point);
  void OnMouseMove(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);
  DECLARE_MESSAGE_MAP()

 private:
  int EdgeOf(const CRect& windowRect) const { return horizontal_ ? windowRect.top : windowRect.left; }
  void MoveEdgeTo(int edge);

  CWnd* owner_ = nullptr;
  BOOL horizontal_ = FALSE;
  BOOL dragging_ = FALSE;
  CDC dc_;
  int minimum_ = -300;
  int maximum_ = 300;
  int start_ = 0;
};
