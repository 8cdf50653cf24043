#pragma once
// CURichEditScrollBar: the skinned vertical bar a rich edit keeps beside itself in
// place of the system bar. One skin image holds a grid of 9 columns (8 when Client.ini
// [TREE] SCROLLBAR_WIDE is "Y") by 3 rows: columns top arrow, bottom arrow, thumb,
// track; rows normal, hover, pressed. The bar and its edit talk through
// UM_RICHEDIT_SCROLL_SYNC in both directions: the edit sends its SCROLLINFO and client
// height, the bar posts the position to scroll to while it is dragged.
#include <memory>

#include "platform/draw/graphics.h"
#include "platform/window/wnd.h"

inline constexpr UINT UM_RICHEDIT_SCROLL_SYNC = WM_USER + 657;
inline constexpr UINT UM_RICHEDIT_SCROLL_PRESSED = WM_USER + 805;  // to the parent, in one edition

// The numbers the bar draws and drags by, apart from the window, so they can be
// checked on their own.
struct RichScrollMetrics {
  int page = 0;
  int total = 0;
  int position = 0;
  int clientHeight = 0;
  int cellHeight = 0;  // H: the image height / 3
  bool arrows = false;

  bool CanScroll() const { return page < total; }
  // 1 top arrow, 2 middle, 3 bottom arrow.
  int PartAt(int y) const;
  int ThumbTop() const;
  int ThumbHeight() const;
  // Where a drag that started at startPosition has got to after moving dy pixels.
  int DraggedPosition(int startPosition, int dy) const;
};

class CURichEditScrollBar : public CWnd {
 public:
  CURichEditScrollBar();
  ~CURichEditScrollBar() override;

  virtual BOOL Create(CWnd* parent, CWnd* owner, const CString& imageName, const RECT& rect, COLORREF background,
                      BOOL arrows);
  void SetSkinImage(const CString& imageName);
  void EnableBar(BOOL enable) { enabled_ = enable; }

  // The image's column count (9, or 8 with the wide setting) and one cell's size.
  int ColumnCount() const;
  CSize CellSize() const;
  const RichScrollMetrics& Metrics() const { return metrics_; }
  bool IsDragging() const { return dragging_ != FALSE; }
  int Part() const { return part_; }

 protected:
  DECLARE_MESSAGE_MAP()
  LRESULT OnScrollSync(WPARAM wParam, LPARAM lParam);
  void OnPaint();
  BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  void OnLButtonDown(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);
  void OnMouseMove(UINT flags, CPoint point);
  void OnMouseLeave();

 private:
  void PaintTo(CDC& dc, const CRect& client);
  int RowFor(int part) const;

  CWnd* owner_ = nullptr;
  COLORREF background_ = RGB(255, 255, 255);
  CString imageName_;
  std::unique_ptr<Gdiplus::Image> image_;
  RichScrollMetrics metrics_;
  BOOL dragging_ = FALSE;
  CPoint dragStart_;
  int dragStartPosition_ = 0;
  BOOL hovering_ = FALSE;
  BOOL leaveTracked_ = FALSE;
  BYTE part_ = 0;
  BOOL arrows_ = FALSE;
  BOOL enabled_ = TRUE;
};
