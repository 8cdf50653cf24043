#pragma once
// CUListScrollViewItem: the child of a CUListCtrl that covers the list beside its
// scroll bar. It holds the scroll offset and the content height, shows the picture
// the list's painting pass drew (its back buffer) and takes all mouse, wheel and
// keyboard input, which it hands to the list, mostly as posted messages: scrolling,
// text selection inside cells, row clicks, drags, menus and copies, tooltips and
// hover reports. It also takes dropped files and, when asked, registers the list's
// drop target.
#include <QImage>
#include <memory>
#include <vector>

#include "platform/window/view.h"
#include "ui/list/list_cell.h"
#include "ui/list/list_drop_target.h"
#include "ui/skin/skin_tooltip.h"

class CUListCtrl;
class CUListScrollBar;

struct TOOLTIP_DATA {
  RECT rect;
  CString text;
};

// What the view asked its tooltip window to show last, for the owner and tests.
struct ListTipRequest {
  CString text;
  int placement[7] = {-1, -1, -1, -1, 0, -1, -1};
  bool shown = false;
};

class CUListScrollViewItem : public CView {
 public:
  static constexpr UINT_PTR kTooltipTimer = 0;
  static constexpr int kScrollStep = 50;
  static constexpr int kAutoScrollStep = 10;

  CUListScrollViewItem();
  ~CUListScrollViewItem() override;

  virtual BOOL Create(const CString& className, const CString& windowName, DWORD style, const RECT& rect,
                      CWnd* parent, UINT id, ListRows* rows, CUListCtrl* list, BOOL oleDrop, BOOL fileDrop);
  void SetScrollBar(CUListScrollBar* bar) { scrollBar_ = bar; }
  void SetContentHeight(int height, BOOL moveOffset);
  int GetContentHeight() const { return contentHeight_; }
  CPoint GetScrollPosition() const { return CPoint(0, offset_); }
  void ScrollTo(int x, int y);
  void SetRowTotal(int total) { rowTotal_ = total; }
  int GetRowTotal() const { return rowTotal_; }
  void SetRowSelectMode(BOOL rowSelect) { rowSelectMode_ = rowSelect; }
  void SetTooltipColumn(int column) { tooltipColumn_ = column; }
  void EnableHoverTracking(BOOL enable) { hoverTracking_ = enable; }
  void EnableMouseMoveNotify(BOOL enable) { mouseMoveNotify_ = enable; }
  void DragAcceptFiles(BOOL accept);
  void SetTooltipPlacement(int delayMs, const int placement[4]);
  void ShowTooltip(const CString& text, int a, int b, int c);
  void HideTooltip();
  void AddTooltipRegion(const RECT& rect, const CString& text);
  void ClearTooltipRegions() { regions_.clear(); }
  void SelectAllTextRange();
  int GetLinkState() const { return linkState_; }
  CString GetSelectedText() const { return selectedText_; }
  int GetTextRangeFirst() const { return rangeFirst_; }
  int GetTextRangeLast() const { return rangeLast_; }
  int GetPressedRow() const { return pressedRow_; }
  const ListTipRequest& LastTip() const { return tip_; }
  CUToolTip* GetTooltip() { return &tooltip_; }
  CUOleDropTarget* GetDropTarget() { return &dropTarget_; }

  // The painting pass hands over its picture; WM_PAINT copies it to the window.
  void SetBackBuffer(const QImage& picture);
  // The same, handing back the picture it replaces, for the next pass to draw into.
  QImage SwapBackBuffer(QImage picture);
  void DropBackBuffer() {
    backBuffer_ = QImage();
    pictureOpaqueOver_ = QSize();
  }
  const QImage& BackBuffer() const { return backBuffer_; }
  // A small picture drawn over the back buffer at the point, shown without a pass.
  void PaintPatch(const CPoint& at, const QImage& patch);
  // The list under this view shows only the brush's fill here (null: a background
  // picture or nothing, the parent showing through). Over such a fill the view paints
  // every pixel itself, the fill first wherever its picture does not cover it
  // opaquely, and the windows under it are not painted there.
  void PaintOverSolidList(CBrush* listFill);

  // The row tooltip text after the field-markup reduction of message version 2.
  static CString ReduceHyperlinkFields(const CString& text);

 protected:
  DECLARE_MESSAGE_MAP()
  int OnCreate(LPCREATESTRUCT cs);
  void OnDestroy();
  void OnDraw(CDC* dc) override;
  BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  void OnSize(UINT type, int cx, int cy);
  void OnVScroll(UINT code, UINT pos, CScrollBar* bar);
  BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
  BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
  void OnKeyDown(UINT key, UINT repeat, UINT flags);
  void OnSysKeyDown(UINT key, UINT repeat, UINT flags);
  void OnLButtonDown(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);
  void OnLButtonDblClk(UINT flags, CPoint point);
  void OnRButtonUp(UINT flags, CPoint point);
  void OnMouseMove(UINT flags, CPoint point);
  void OnMouseLeave();
  void OnSetFocus(CWnd* old);
  void OnKillFocus(CWnd* next);
  void OnTimer(UINT_PTR id);
  LRESULT OnDropFiles(WPARAM, LPARAM);
  LRESULT OnDropOver(WPARAM, LPARAM);
  LRESULT OnDropDrop(WPARAM, LPARAM);
  BOOL PreTranslateMessage(MSG* msg) override;

 private:
  int ClientHeight() const;
  bool InScrollBar(CPoint point, CPoint* barPoint) const;
  // The first drawn cell layer whose rectangle holds the point, over the visible rows.
  UTextLayer* LayerAt(CPoint point, int* row = nullptr) const;
  void UpdateLinkState(CPoint point);
  void ShowRowTooltip(int row, const CString& text);
  void HandleRowTooltip(int row);
  void SendTip(const CString& text, const int placement[7]);
  void PostToList(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  void SendToList(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  void TrackLeave();
  void DrawLayerNow(UTextLayer* layer);

  ListRows* rows_ = nullptr;
  CUListCtrl* list_ = nullptr;
  std::unique_ptr<QObject> hideWatch_;  // tells the list when a page around it is hidden
  CUListScrollBar* scrollBar_ = nullptr;
  int offset_ = 0;
  int contentHeight_ = 0;
  int rowTotal_ = 0;
  BOOL rowSelectMode_ = FALSE;
  BOOL hoverTracking_ = FALSE;
  BOOL mouseMoveNotify_ = FALSE;
  BOOL oleDrop_ = FALSE;
  BOOL fileDrop_ = FALSE;
  BOOL leftDown_ = FALSE;
  CPoint pressPoint_;
  int pressedRow_ = -1;
  BOOL leaveTracked_ = FALSE;
  int lastHoverRow_ = -1;
  CPoint lastMouse_{-1, -1};
  UTextLayer* selectingLayer_ = nullptr;
  UTextLayer* lastPressedLayer_ = nullptr;
  UTextLayer* pressLayer_ = nullptr;
  CString selectedText_;
  int rangeFirst_ = -1;
  int rangeLast_ = -1;
  int linkState_ = 0;
  int tooltipColumn_ = -1;
  std::vector<TOOLTIP_DATA> regions_;
  BOOL tipTimerRunning_ = FALSE;
  BOOL tipDue_ = FALSE;
  int tipRow_ = -1;
  int tipDelay_ = 0;
  int placement_[4] = {0, 0, -1, -1};
  ListTipRequest tip_;
  CUToolTip tooltip_;
  bool PictureCoversOpaquely(const CRect& client);
  QImage backBuffer_;
  CBrush* solidListFill_ = nullptr;
  QSize pictureOpaqueOver_;  // the back buffer's area last found opaque, empty when unknown or not
  CUOleDropTarget dropTarget_;
};
