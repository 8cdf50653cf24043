#pragma once
// CUListScrollBar: the skinned vertical bar at a list's right edge, drawn from one
// skin image of the list: cells W wide and A high (W = the list's scroll-bar width,
// A = its scroll-button height), columns up arrow, down arrow, thumb, track; rows
// normal, hover, pressed. It shows the list's offset against its row total and
// scrolls the list's scroll view by its arrows (50 pixels, repeating), its track
// (500 pixels) and its thumb.
#include <memory>

#include "platform/draw/memory_dc.h"
#include "platform/window/wnd.h"

class CUListCtrl;
class CUListScrollViewItem;

// Set while any list's thumb is dragged; frames then start no edge resize.
extern BOOL ListThumbDragging;

// The thumb of a bar: H client height, T row total, o offset, A cell height.
struct ListThumbGeometry {
  int top = 0;
  int bottom = 0;
  bool empty() const { return top == 0 && bottom == 0; }
};
ListThumbGeometry ComputeListThumb(int clientHeight, int total, int offset, int cellHeight, bool arrows);

class CUListScrollBar : public CWnd {
 public:
  static constexpr UINT_PTR kUpFirst = 3001;
  static constexpr UINT_PTR kDownFirst = 3002;
  static constexpr UINT_PTR kUpRepeat = 3003;
  static constexpr UINT_PTR kDownRepeat = 3004;
  static constexpr UINT kFirstDelayMs = 300;
  static constexpr UINT kRepeatMs = 100;
  static constexpr int kArrowStep = 50;
  static constexpr int kTrackStep = 500;

  CUListScrollBar();
  ~CUListScrollBar() override;
  BOOL CreateBar(CWnd* list);
  void SetOwners(CUListScrollViewItem* view, CUListCtrl* list);
  RECT GetThumbRect() const { return thumb_; }
  void CancelDrag();
  BOOL HasArrows() const { return arrows_; }
  BOOL IsDragging() const { return dragging_; }
  int GetOffset() const { return offset_; }
  int GetTotal() const { return total_; }

  // The scroll view forwards presses, releases and moves that land on the bar.
  void OnLButtonDown(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);
  void OnMouseMove(UINT flags, CPoint point);

 protected:
  DECLARE_MESSAGE_MAP()
  LRESULT OnGeometry(WPARAM, LPARAM);
  LRESULT OnGoBottom(WPARAM, LPARAM);
  LRESULT OnParentBackground(WPARAM, LPARAM);
  void OnPaint();
  BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  void OnMouseLeave();
  void OnTimer(UINT_PTR id);

 private:
  int CellWidth() const;
  int CellHeight() const;
  int ClientHeight() const;
  void ScrollBy(int delta);
  void Paint(CDC* dc);
  void StopArrowRepeat();

  CUListScrollViewItem* view_ = nullptr;
  CUListCtrl* list_ = nullptr;
  int offset_ = 0;
  int total_ = 0;
  CRect thumb_;
  CRect dragStartThumb_;
  int dragStartY_ = 0;
  int dragStartOffset_ = 0;
  CPoint mouse_{-1, -1};
  BOOL leftDown_ = FALSE;
  BOOL dragging_ = FALSE;
  BOOL leaveTracked_ = FALSE;
  int paintedTop_ = -1;
  int paintedBottom_ = -1;
  CImageDC background_;
  BOOL captured_ = FALSE;
  BOOL arrows_ = TRUE;
};
