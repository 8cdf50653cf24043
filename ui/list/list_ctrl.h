#pragma once
// CUListCtrl: the owner-drawn virtual list under the transcript, the trees and the
// other lists. It keeps rows of cells in memory, lets the derived list measure
// (GetRowHeight) and draw (DrawRow) each row, and offers selection, sort, find, a
// background picture, overlay buttons and a loading indicator. Its two children, the
// scroll view (all input, the painted picture) and the skinned scroll bar, are its
// members.
//
// Threads. Workers may add, remove and clear rows while the user-interface thread
// paints. One lock order holds everywhere: the painting lock, then the global lock
// (CCS), then the measuring lock, then the row array's own lock. A worker asking for
// a repaint posts it: timers and painting stay on the user-interface thread.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "common/critical_section.h"
#include "common/string_table.h"
#include "platform/draw/graphics.h"
#include "platform/window/view.h"
#include "ui/list/list_cell.h"
#include "ui/list/list_messages.h"
#include "ui/list/list_row_heights.h"
#include "ui/list/list_scroll_bar.h"
#include "ui/list/list_scroll_view.h"
#include "ui/list/list_style_element.h"
#include "ui/skin/animated_image.h"
#include "ui/skin/rclick_menu_build.h"
#include "ui/skin/style_mgr.h"

class QTimer;

namespace qv {
extern const UINT kListWorkerRedraw;
}  // namespace qv

class CUListCtrl : public CView {
 public:
  static constexpr UINT_PTR kRedrawTimer = 1000;
  static constexpr UINT kRedrawDelayMs = 100;
  // Rows are drawn when they start at most this far below the view...
  static constexpr int kDrawBelowView = 150;
  // ...and the walk stops at the first row that starts further than this below it.
  static constexpr int kWalkBelowView = 50;
  // A second list-sized picture is kept for the next pass while passes come (scrolling,
  // rows arriving), and let go once none came for this long.
  static constexpr int kSparePictureKeepMs = 2000;

  CUListCtrl();
  ~CUListCtrl() override;

  // ---- creation and settings ----
  virtual BOOL Create(const CString& viewName, const RECT& rect, CWnd* parent, UINT id, COLORREF backColour,
                      const CString& scrollBarImage, BOOL visible, BOOL oleDropTarget, BOOL fileDrop,
                      BOOL layoutFlag, int fontSize);
  void SetEmoticonSize(int pixels) { emoticonSize_ = pixels; }
  int GetEmoticonSize() const { return emoticonSize_; }
  void EnableLinkDetection(BOOL enable) { detectLinks_ = enable; }
  void SetHighlightEnabled(BOOL enable) { highlight_ = enable; }
  void SetHighlightKeyword(const CString& keyword, int column);
  CString GetHighlightKeyword() const { return keyword_; }
  void SetRowSelectMode(BOOL rowSelect);
  BOOL GetRowSelectMode() const { return rowSelectMode_; }
  void SetMultiSelect(BOOL enable) { multiSelect_ = enable; }
  void SetTooltipColumn(int column) { scrollView_.SetTooltipColumn(column); }
  void EnableHoverTracking(BOOL enable) { scrollView_.EnableHoverTracking(enable); }
  void EnableMouseMoveNotify(BOOL enable) { scrollView_.EnableMouseMoveNotify(enable); }
  void DragAcceptFiles(BOOL accept) { scrollView_.DragAcceptFiles(accept); }
  void ShowTooltip(const CString& text, int a, int b, int c) { scrollView_.ShowTooltip(text, a, b, c); }
  void HideTooltip() { scrollView_.HideTooltip(); }
  // The delay and four placement values of row tooltips; set before Create.
  void SetTooltipPlacement(int delayMs, int p1, int p2, int p3, int p4);
  void ShowLoading();
  void HideLoading();
  CUListScrollBar* GetScrollBar() { return &scrollBar_; }
  CUListScrollViewItem* GetScrollView() { return &scrollView_; }
  void SetHideScrollBar(BOOL hide) { hideScrollBar_ = hide; }
  void SetRedrawCoalescing(BOOL enable) { coalesce_ = enable; }
  void SetCachedHeight(int pixels) { cachedTotal_ = pixels; }
  int GetCachedHeight() const { return cachedTotal_; }
  COLORREF GetBackColour() const { return backColour_; }
  int GetFontSize() const { return fontSize_; }
  BOOL GetLayoutFlag() const { return layoutFlag_; }
  void SetStyleName(const CString& name) { styleName_ = name; }
  BOOL IsStyleLoaded() const { return styleLoaded_; }
  const COLORREF* GetStyleColours() const { return styleColours_; }

  // ---- rows and cells ----
  // Builds a row of `count` cells from the texts (stopping at a null one) and appends
  // it (a negative position or one at or past the end) or inserts it. Any thread: an
  // append that comes while a pass of a list measuring every row holds the measuring
  // lock goes in at once, without waiting for the pass (see AppendGateScope).
  ULRow* AddRow(int position, int count, ...);
  ULRow* AddRowTexts(int position, const std::vector<const char16_t*>& texts);
  // The same from texts the caller already holds (no copy of their characters).
  ULRow* AddRowCells(int position, const CStringArray& cells);
  int GetRowCount() const { return rows_.GetSize(); }
  CString GetItemText(int row, int column) const;
  void SetItemText(int row, int column, const CString& text);
  void SetItemDisplayText(int row, int column, const CString& text);
  ULItem* GetCell(int row, int column) const;
  ULRow* GetRow(int row) const { return rows_.GetAt(row); }
  // The first row from `from` on for which match(const ULRow&) holds, or -1; read its
  // cells with RowCellText. Walks under one lock, for searches over long lists.
  template <class Match>
  int FindRowWhere(int from, Match match) const {
    return rows_.FindFrom(from, match);
  }
  static const CString& RowCellText(const ULRow& row, int column) {
    if (column >= 0 && static_cast<std::size_t>(column) < row.size()) return row[static_cast<std::size_t>(column)]->text;
    return CellOf(&row, column)->text;  // raises, as every cell access outside the row does
  }
  int CountKeywordMatches(int mode, const CStringTable& table) const;
  // The first row whose cell 0 is the id and that either is a group row (cell 4 not
  // below "6" as text) while groupRowsOnly is set, or has the parent id in cell 1;
  // -1 when none.
  int FindRow(const CString& id, const CString& parentId, BOOL groupRowsOnly) const;
  // -1 for "0"; the number in cell 6 of the first row whose cell 0 is the id; -2 when
  // no row has it.
  int GetRowDepth(const CString& id) const;
  int FindNextMatch(int column);
  int FindPrevMatch(int column);
  int GetLastMatch() const { return lastMatch_; }
  // The next FindPrevMatch starts above this row, FindNextMatch below it (-1: the ends).
  void SetLastMatch(int row) { lastMatch_ = row; }

  // ---- kept row heights ----
  // A list whose row heights follow only from its rows and the view's width keeps
  // them: each row is measured once, until it changes or the list forgets it, and
  // the passes, hit tests and scrolls find rows by the running sums instead of
  // measuring every row. Other lists measure every row on each pass.
  void KeepRowHeights(BOOL keep);
  BOOL KeepsRowHeights() const { return keepHeights_; }
  // The row (every row) is measured again before it is next placed.
  void ForgetKeptHeight(int row);
  void ForgetKeptHeights();
  // The row's height: the kept one, else measured now.
  int RowHeightOf(CDC* dc, int row);

  // ---- selection ----
  void SelectSingleRow(int row);
  void DeselectRow(int row) { RemoveFromSelection(row); }
  int GetSelectionBound(BOOL first) const { return first ? rangeFirst_ : rangeLast_; }
  // Forgets the first and last row of the selection, keeping the selected rows.
  void ResetSelectionRange() { rangeFirst_ = rangeLast_ = -1; }
  const std::vector<int>& GetSelectedRows() const { return selected_; }
  int GetAnchorRow() const { return anchor_; }
  void SetAnchorRow(int row) { anchor_ = row; }
  int GetHoverRow() const { return hoverRow_; }
  int GetFirstVisibleRow() const { return firstVisible_; }
  int GetLastVisibleRow() const { return lastVisible_; }

  // ---- painting (the pass and its requests) ----
  virtual int redraw();
  virtual void RequestRedraw(BOOL now);
  int GetScrollOffset() const { return scrollView_.GetScrollPosition().y; }
  void ScrollToRow(int row, BOOL now);
  void ScrollToTop() { ScrollToRow(0, FALSE); }
  BOOL EnsureRowVisible(int row, BOOL now);
  RECT GetRowRect(int row);
  void StickToBottom();
  // Holds the list at its bottom from its next pass on, without asking for one.
  void AnchorToBottom();
  void ClearLayoutAnchor() { layoutAnchor_ = FALSE; }
  BOOL HasLayoutAnchor() const { return layoutAnchor_; }
  void ArmTopReached() { topReachedArmed_ = TRUE; }
  BOOL IsTopReachedArmed() const { return topReachedArmed_; }
  BOOL IsBusy() const { return busy_ || workerBusy_.load(); }
  // Set by a worker around its changes to the rows: pointer input is ignored meanwhile.
  void SetWorkerBusy(BOOL busy) { workerBusy_.store(busy != FALSE); }
  BOOL IsPaintingNow() const { return paintingNow_; }
  BOOL IsSettled() const { return settled_; }
  void SetBackgroundImage(const CString& path, int x, int y, int mode);
  void AddOverlayButton(const CString& imagePath, const CString& tooltip, short layoutMode);
  const std::vector<CRect>& GetOverlayButtonRects() const { return buttonRects_; }
  int GetButtonState() const { return buttonState_; }
  int GetButtonIndex() const { return buttonIndex_; }
  CString GetSkinFilePath(const CString& imageName) const;
  int CountPasses() const { return passCount_; }
  // Runs the pass a resize while hidden left for the first paint.
  void PaintIfWaiting();
  // A list on a page hidden inside its window (a tab not chosen) keeps no
  // pictures: its two list-sized images go, and it paints again when shown.
  void ReleasePicturesWhileHidden();
  // Whether the picture the last pass let go is still kept for the next one.
  bool HoldsSparePicture() const { return !spareBuffer_.isNull(); }
  void SetSparePictureKeepMs(int ms) { spareKeepMs_ = ms; }

  // ---- cell text helpers for DrawRow ----
  void DrawItemText(CDC* dc, ULItem* cell, const RECT& rect, CUFont* font, BOOL selected, COLORREF textColour,
                    COLORREF backColour, UINT flags, BOOL useSecondKeywordColour);
  void DrawTextLayer(CDC* dc, const CString& text, const RECT& rect, CUFont* font, BOOL selected,
                     COLORREF textColour, COLORREF backColour, int emoticonSize, BOOL compact, UINT flags,
                     BOOL useSecondKeywordColour);
  void DrawTextAt(CDC* dc, const CString& text, CPoint point, CUFont* font, BOOL selected, COLORREF textColour,
                  COLORREF backColour, BOOL compact, UINT flags, BOOL useSecondKeywordColour);
  SIZE MeasureMessageText(CDC* dc, CUFont* font, const CString& text, int width, int maxLines, CString* wrapped,
                          int emoticonSize);
  SIZE MeasureChatText(CDC* dc, CUFont* font, const CString& text, int width, int maxLines, CString* wrapped,
                       int emoticonSize);

  // ---- virtual operations ----
  virtual void ApplyDrawStyle();
  virtual int DrawRow(Gdiplus::Graphics* graphics, CDC* dc, int row, int left, int top, int width, int bottom,
                      BOOL selected, BOOL hover, BOOL noBackgroundPicture);
  virtual void BeginRedraw() {}
  virtual void EndRedraw() {}
  virtual void EnterModalState() { EnableWindow(FALSE); }
  virtual void LeaveModalState() { EnableWindow(TRUE); }
  virtual void PrepareRow(CDC*, ULItem*, int, ULItem*) {}
  virtual void OnTooltipRow(int) {}
  virtual int HitTestRow(int x, int y);
  virtual int GetRowHeight(CDC*, int) { return 0; }
  virtual int GetScrollBarWidth() const;
  virtual int GetScrollButtonHeight() const;
  virtual BOOL HitTestButton(int x, int y);
  virtual BOOL HasTooltip() { return FALSE; }
  virtual BOOL WantsButtonDown() { return FALSE; }
  virtual void OnDropFiles(CStringArray*) {}
  virtual void OnTextContextMenu(int, int, const CString&) {}
  virtual void OnRangeContextMenu(int, int, int, int) {}
  virtual void CopyRows(int, int) {}
  virtual void CopyText(const CString&) {}
  virtual void Sort(int columnAndFlags, BOOL descending);
  virtual BOOL OnListKeyDown(UINT) { return FALSE; }
  virtual void removeItem(int row);
  virtual int ClearAllItems(BOOL redrawNow);
  virtual void SelectAll();
  virtual void ClearSelection();
  virtual void ClearSelectionAndAnchor();
  virtual BOOL IsRowSelected(int row) const;
  virtual BOOL OnSelecting(int row, LPARAM second);
  virtual BOOL AllowsDrag() { return TRUE; }
  virtual BOOL AddToSelection(int row);
  virtual BOOL RemoveFromSelection(int row);

  // ---- right-click menus from the rules of the list's menu name ----
  void SetRClickMenuName(const CString& name) { rclickMenuName_ = name; }
  CString GetRClickMenuName() const { return rclickMenuName_; }
  // The context a derived list compares with the rules' target masks.
  virtual int GetRClickMenuContext() { return 0; }
  virtual BOOL IsRClickMenuItemAllowed(const RClickMenu*, int) { return TRUE; }
  // Appends rule `index` of the list's rules (`rule`); returns the menu's item count.
  virtual int AppendRClickMenuItem(int index, CMenu* menu, const RClickMenu* rule, RClickSubMenus* subMenus,
                                   BOOL allowed, int context, RClickCommandData* commandData, CString* textOut);
  // The whole menu from the rules; FALSE when the name has none (the list then
  // shows its built-in menu). The sub-menus stay the caller's until the menu closes.
  BOOL BuildRClickMenu(CMenu* menu, RClickSubMenus* subMenus, RClickCommandData* commandData, CString* title);
  // The rows of the selected-row array, in its order.
  RClickRows GetRClickRows() const;

  // The skin image of the scroll bar (owned by the list) and its cell height.
  Gdiplus::Image* GetScrollBarImage() const { return scrollImage_.get(); }
  BOOL IsWideScrollBar() const { return scrollBarWide_ == QLatin1String("Y"); }

  // For tests: the number of painting passes that ran to their end.
  static bool IsOnListThread(const CWnd* list);

 protected:
  DECLARE_MESSAGE_MAP()
 protected:
  // For lists whose worker changes rows: the global lock, then the measuring lock
  // that painting holds (the order every row operation takes them in).
  class RowLock {
   public:
    explicit RowLock(const CUListCtrl& list) : global_("CUListCtrl::RowLock", 0), measuring_(list.measureLock_) {}

   private:
    GlobalLockScope global_;
    std::lock_guard<std::recursive_mutex> measuring_;
  };

  int OnCreate(LPCREATESTRUCT cs);
  void OnDestroy();
  void OnSize(UINT type, int cx, int cy);
  void OnShowWindow(BOOL show, UINT status);
  void OnSetFocus(CWnd* old);
  BOOL OnEraseBkgnd(CDC*) { return TRUE; }
  void OnTimer(UINT_PTR id);
  void OnDraw(CDC* dc) override;
  void TellRowsViewItsGround();
  LRESULT OnScrollChanged(WPARAM, LPARAM);
  LRESULT OnSelectMessage(WPARAM, LPARAM);
  LRESULT OnHoverMessage(WPARAM, LPARAM);
  LRESULT OnDeferredRedraw(WPARAM, LPARAM);
  LRESULT OnSettledRedraw(WPARAM, LPARAM);
  LRESULT OnButtonTest(WPARAM, LPARAM);
  LRESULT OnButtonHover(WPARAM, LPARAM);
  LRESULT OnButtonPress(WPARAM, LPARAM);
  LRESULT OnContextMenuMessage(WPARAM, LPARAM);
  LRESULT OnCopyMessage(WPARAM, LPARAM);
  LRESULT OnEnterModal(WPARAM, LPARAM);
  LRESULT OnLeaveModal(WPARAM, LPARAM);
  LRESULT OnWorkerRedrawRequest(WPARAM, LPARAM);

  // The sum of every row's height, under the measuring lock.
  int MeasureAllRows();
  // The top of a row in content pixels (the total for the row count), under the
  // measuring lock.
  int TopOfRowIndex(int row);
  // Rows built by a derived list go in before `position` (the count appends) in
  // one move, or replace `count` rows from `first`; the kept heights follow.
  void InsertRows(int position, const std::vector<ULRow*>& rows);
  void ReplaceRows(int first, int count, const std::vector<ULRow*>& rows);
  // The height to hand to the scroll bar with a total: 0 when the content height is
  // negative or more than 10 pixels above the total.
  int ScrollBarTotal(int total) const;
  CDC* MeasuringDC();
  // How far below the view rows are still drawn (kDrawBelowView unless a list sets it).
  void SetDrawBelowView(int pixels) { drawBelowView_ = pixels; }
  // The scroll range and the bar brought to the rows' heights without painting, for a
  // list whose last pass drew its rows where they belong while their sum moved.
  // Returns the total.
  int SettleContentHeight();

  ListRows rows_;
  mutable std::recursive_mutex measureLock_;
  mutable std::recursive_mutex paintLock_;

  // Draw style of the list (colours and the row element of the "body" entry).
  CString styleName_;
  BOOL styleLoaded_ = FALSE;
  COLORREF styleColours_[6] = {0, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF};
  StyleEntries styleEntries_;
  ListStyleElement* rowStyle_ = nullptr;                // the "body" element with the row-style bit
  std::vector<std::vector<style*>> styleByIndex_;       // the other entries by their first element's index

 private:
  friend class CUListScrollViewItem;
  friend class CUListScrollBar;

  void PaintBackground(Gdiplus::Graphics* graphics, const CRect& rect);
  void DrawBackgroundPicture(Gdiplus::Graphics* graphics, const CRect& rect);
  void LayoutAndDrawButtons(Gdiplus::Graphics* graphics, const CRect& rect);
  void SetButtonState(int state, int index);
  int ButtonAt(CPoint point) const;
  void RunDeferredRedraw();
  void PlaceChildren(int cx, int cy);
  void FeedLayer(UTextLayer* layer, CDC* dc, const CString& text, const RECT& rect, CUFont* font,
                 COLORREF textColour, COLORREF backColour, UINT flags, BOOL useSecondKeywordColour);
  SIZE MeasureText(CDC* dc, CUFont* font, const CString& text, int width, int maxLines, CString* wrapped,
                   int emoticonSize, bool popupLastLineRule);
  void ShiftIndexesAfterRemoval(int row);
  ULRow* AddRowOf(int position, const char16_t* const* texts, size_t count);
  // Appends or inserts a built row under the measuring lock, or through the gate.
  void PlaceNewRow(int position, ULRow* row);
  // True when the row went in at the end through the open gate.
  bool AppendThroughGate(int position, ULRow* row);
  // Clears the count of rows the last pass drew, which any change of the rows makes stale.
  void ForgetDrawnRowCount();
  // Held by a pass inside each of its loops under the measuring lock (made after the
  // lock, so it ends first). While it is open, rows appended at the end go in at once
  // instead of waiting for the lock: each loop of the pass walks the rows it counted
  // at its start, and an appended row moves none of them, so the pass draws what it
  // measured and the next pass (the appender's redraw request) takes the new rows in.
  // Nothing else holds the measuring lock meanwhile, so no sort, removal or insert
  // meets such an append. Lists that keep row heights keep it shut: their kept
  // heights follow every change under the lock.
  class AppendGateScope {
   public:
    explicit AppendGateScope(CUListCtrl& list);
    ~AppendGateScope();
    AppendGateScope(const AppendGateScope&) = delete;
    AppendGateScope& operator=(const AppendGateScope&) = delete;

   private:
    CUListCtrl& list_;
  };
  bool appendGateOpen_ = false;  // guarded by the row array's lock (rows_.UnderLock)
  // Kept mode: the heights brought to the rows and the width, every row known.
  void SettleKeptHeights(CDC* dc);
  // The pass's walk over the rows from `start` (whose top is startTop), drawing those
  // near the view, to the first row well below it.
  struct RowWalk {
    int start = 0;
    int startTop = 0;
    int previousTop = 0;        // the top of the last row before start with a height
    int lastNonZeroHeight = 0;  // its height
    bool heightsChanged = false;
    bool postLastRowDrawn = false;
    std::vector<int> drawnRows;
  };
  void WalkRows(Gdiplus::Graphics* graphics, CDC* memory, int offset, int viewWidth, int viewHeight,
                const std::function<int(int)>& heightOf, RowWalk* walk);
  void PaintRowsKept(Gdiplus::Graphics* graphics, CDC* memory, int offset, int viewWidth, int viewHeight,
                     RowWalk* walk);

  CUListScrollViewItem scrollView_;
  CUListScrollBar scrollBar_;
  // selection
  std::vector<int> selected_;
  int rangeFirst_ = -1;
  int rangeLast_ = -1;
  int anchor_ = -1;
  BOOL multiSelect_ = TRUE;
  BOOL rowSelectMode_ = FALSE;
  // painting
  int cachedTotal_ = -1;
  int lastPaintedOffset_ = 0;
  BOOL layoutAnchor_ = FALSE;
  BOOL topReachedArmed_ = FALSE;
  int hoverRow_ = -1;
  int firstVisible_ = -1;
  int lastVisible_ = -1;
  int lastMatch_ = -1;
  CString keyword_;
  int emoticonSize_ = 30;
  BOOL detectLinks_ = TRUE;
  BOOL highlight_ = FALSE;
  COLORREF backColour_ = RGB(255, 255, 255);
  CBrush* backBrush_ = nullptr;
  CString viewName_;
  CString scrollImageName_;
  std::unique_ptr<Gdiplus::Image> scrollImage_;
  int scrollImageWidth_ = 0;
  int scrollImageThird_ = 0;
  CString scrollBarWide_ = QStringLiteral("N");
  BOOL hideScrollBar_ = FALSE;
  std::unique_ptr<Gdiplus::Image> background_;
  int backgroundX_ = 0;
  int backgroundY_ = 0;
  int backgroundMode_ = 0;
  std::vector<std::unique_ptr<Gdiplus::Image>> buttonImages_;
  CStringArray buttonTips_;
  std::vector<CRect> buttonRects_;
  short buttonLayout_ = 0;
  unsigned short buttonState_ = 1;
  int buttonIndex_ = -1;
  CLoading loading_;
  BOOL paintWhenShown_ = FALSE;  // resized while hidden: the picture waits for the show
  BOOL oleDrop_ = FALSE;
  BOOL fileDrop_ = FALSE;
  int tipDelay_ = 0;
  int tipPlacement_[4] = {0, 0, -1, -1};
  BOOL layoutFlag_ = FALSE;
  int fontSize_ = 16;
  BOOL coalesce_ = TRUE;
  std::atomic<int> lastDrawnRowCount_{0};  // appends through the gate clear it during a pass
  int drawBelowView_ = kDrawBelowView;
  BOOL paintingNow_ = FALSE;
  BOOL busy_ = FALSE;
  std::atomic<bool> workerBusy_{false};
  BOOL settled_ = FALSE;
  int passCount_ = 0;
  std::unique_ptr<CDC> measuringDc_;
  bool HiddenBehindItsPage() const;
  bool HiddenItself() const;
  bool beingShown_ = false;  // its WM_SHOWWINDOW is being handled
  QImage spareBuffer_;  // the picture the scroll view let go, drawn into by the next pass
  void KeepSparePictureAWhile();
  std::unique_ptr<QTimer> spareLetGo_;
  int spareKeepMs_ = kSparePictureKeepMs;
  BOOL keepHeights_ = FALSE;
  ListRowHeights kept_;
  int keptWidth_ = -1;
  CString rclickMenuName_;
  RClickMenuBuild rclickBuild_;
};
