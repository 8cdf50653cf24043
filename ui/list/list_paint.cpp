// The painting pass of CUListCtrl and what feeds it: repaint requests and their
// coalescing, the cached total height handed to the scroll view and the bar, the
// background colour or picture, the overlay buttons, the hover row, scrolling to a
// row and the size handling.
#include <QTimer>
#include <QWidget>
#include <algorithm>

#include "common/critical_section.h"
#include "common/site_values.h"
#include "platform/draw/memory_dc.h"
#include "platform/heap_release.h"
#include "platform/window/window_api.h"
#include "ui/list/list_ctrl.h"

namespace {

// Painting now and busy are cleared, and the painting lock released, on every way
// out of a pass.
class PassScope {
 public:
  PassScope(BOOL* paintingNow, BOOL* busy, std::recursive_mutex* lock)
      : paintingNow_(paintingNow), busy_(busy), lock_(*lock) {
    *paintingNow_ = TRUE;
    *busy_ = TRUE;
  }
  ~PassScope() {
    if (lock_.owns_lock()) lock_.unlock();
    *paintingNow_ = FALSE;
    *busy_ = FALSE;
  }
  void ReleaseLock() {
    if (lock_.owns_lock()) lock_.unlock();
  }

 private:
  BOOL* paintingNow_;
  BOOL* busy_;
  std::unique_lock<std::recursive_mutex> lock_;
};

class PassGlobalLock {
 public:
  PassGlobalLock() : stamp_(GETSINGLE(CCS).Lock(QStringLiteral("CUListCtrl::redraw"), 475)) {}
  ~PassGlobalLock() { Release(); }
  void Release() {
    if (held_) GETSINGLE(CCS).Unlock(stamp_);
    held_ = false;
  }

 private:
  double stamp_;
  bool held_ = true;
};

}  // namespace

int CUListCtrl::redraw() {
  if (paintingNow_) return cachedTotal_;
  if (!IsOnListThread(this)) {
    RequestRedraw(FALSE);
    return cachedTotal_;
  }
  PassScope pass(&paintingNow_, &busy_, &paintLock_);
  settled_ = FALSE;
  BeginRedraw();
  CRect rect;
  if (scrollView_.GetSafeHwnd() != 0) scrollView_.GetWindowRect(&rect);
  if (rect.Width() == 0 && rect.Height() == 0) {
    settled_ = TRUE;
    EndRedraw();
    return 0;
  }
  if (HiddenBehindItsPage() || HiddenItself()) {
    ReleasePicturesWhileHidden();
    paintWhenShown_ = TRUE;
    settled_ = TRUE;
    EndRedraw();
    return MeasureAllRows();
  }
  paintWhenShown_ = FALSE;  // this pass is the picture a hidden resize left waiting
  const int viewWidth = rect.Width();
  const int viewHeight = rect.Height();
  // Drawn into the picture the pass before last showed: a new one of this size
  // would fault in fresh pages on every pass.
  CImageDC memory;
  const int pictureWidth = std::max(viewWidth, 1);
  const int pictureHeight = std::max(viewHeight, 1);
  // Without a background picture the background's fill below covers the whole picture.
  if (background_) {
    memory.ReuseImage(std::move(spareBuffer_), pictureWidth, pictureHeight, backColour_);
  } else {
    memory.ReuseImageUnfilled(std::move(spareBuffer_), pictureWidth, pictureHeight);
  }
  PassGlobalLock global;
  int total = 0;
  try {
    if (keepHeights_) {
      std::lock_guard<std::recursive_mutex> measuring(measureLock_);
      int below = 0;
      for (int i = rows_.GetSize() - 1; layoutAnchor_ && i >= 0 && below < viewHeight; --i) {
        ULRow* row = rows_.GetAt(i);
        PrepareRow(&memory, CellOf(row, 2), i, CellOf(row, 0));
        below += RowHeightOf(&memory, i);
      }
      SettleKeptHeights(&memory);
      total = kept_.Total();
    } else {
      std::lock_guard<std::recursive_mutex> measuring(measureLock_);
      AppendGateScope appends(*this);
      for (int i = rows_.GetSize() - 1; i >= 0; --i) {
        if (layoutAnchor_ && total < viewHeight) {
          ULRow* row = rows_.GetAt(i);
          PrepareRow(&memory, CellOf(row, 2), i, CellOf(row, 0));
        }
        total += GetRowHeight(&memory, i);
      }
    }
    scrollView_.SetContentHeight(total + 5, FALSE);
    // A list held at its bottom is painted there at once: the rows at the old place
    // would only be drawn to be scrolled away by the bar's move below.
    const bool anchoredBelow = keyword_.isEmpty() && layoutAnchor_ && total > viewHeight &&
                               GetScrollOffset() + viewHeight < scrollView_.GetContentHeight();
    if (anchoredBelow) scrollView_.ScrollTo(0, scrollView_.GetContentHeight());
    const int offset = GetScrollOffset();
    if (total != cachedTotal_ || offset != lastPaintedOffset_) {
      scrollBar_.PostMessage(UM_LIST_SCROLL_CHANGED, static_cast<WPARAM>(offset), ScrollBarTotal(total));
    }
    cachedTotal_ = total;
    lastPaintedOffset_ = offset;
    scrollView_.SetRowTotal(total);

    RowWalk walk;
    {
      Gdiplus::Graphics graphics(&memory);
      graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
      const CRect painted(0, 0, viewWidth, viewHeight);
      // Without a background picture this fill is the only one: the picture was taken
      // unfilled above.
      PaintBackground(&graphics, painted);

      std::lock_guard<std::recursive_mutex> measuring(measureLock_);
      AppendGateScope appends(*this);
      firstVisible_ = lastVisible_ = -1;
      if (keepHeights_) {
        PaintRowsKept(&graphics, &memory, offset, viewWidth, viewHeight, &walk);
      } else {
        WalkRows(&graphics, &memory, offset, viewWidth, viewHeight,
                 [this, &memory](int row) { return GetRowHeight(&memory, row); }, &walk);
      }
      if (!buttonImages_.empty()) LayoutAndDrawButtons(&graphics, painted);
    }
    spareBuffer_ = scrollView_.SwapBackBuffer(memory.TakeImage());
    KeepSparePictureAWhile();

    {
      std::lock_guard<std::recursive_mutex> measuring(measureLock_);
      AppendGateScope appends(*this);
      total = MeasureAllRows();
    }
    scrollView_.SetRowTotal(total);
    ++passCount_;
    settled_ = walk.lastNonZeroHeight != 0 && total == walk.lastNonZeroHeight;
    if (walk.heightsChanged && settled_) {
      global.Release();
      EndRedraw();
      return total;
    }
    global.Release();
    EndRedraw();
    if (anchoredBelow || (keyword_.isEmpty() && layoutAnchor_ && total > viewHeight &&
                          GetScrollOffset() + viewHeight < scrollView_.GetContentHeight())) {
      scrollBar_.PostMessage(UM_LIST_GO_BOTTOM, 0, 0);
      layoutAnchor_ = FALSE;
    }
    pass.ReleaseLock();
    if (walk.postLastRowDrawn) PostMessage(UM_LIST_LAST_ROW_DRAWN, 0, 0);
    return total;
  } catch (const std::exception&) {
    // An index outside the rows (a row removed under a derived list's feet): the
    // pass ends with what it measured, every lock released by the scopes.
    return total;
  }
}

void CUListCtrl::WalkRows(Gdiplus::Graphics* graphics, CDC* memory, int offset, int viewWidth, int viewHeight,
                          const std::function<int(int)>& heightOf, RowWalk* walk) {
  const int viewBottom = offset + viewHeight;
  const int count = rows_.GetSize();
  int sum = walk->startTop;
  int y = sum;
  int previousTop = walk->previousTop;
  for (int i = walk->start; i < count; ++i) {
    const int height = heightOf(i);

    int top = y;
    if (layoutFlag_) top = height != 0 ? sum : previousTop;
    if (height != 0) {
      previousTop = top;
      walk->lastNonZeroHeight = height;
    }
    sum += height;
    int bottom = sum;
    const bool drawn = bottom >= offset && top <= viewBottom + drawBelowView_;
    int drawnHeight = height;
    if (drawn) {
      const BOOL selected = rangeFirst_ <= i && i <= rangeLast_;
      drawnHeight = DrawRow(graphics, memory, i, 0, top - offset, viewWidth, bottom - offset, selected,
                            i == hoverRow_, background_ == nullptr);
    }
    // While a worker is still adding rows the last one drawn is not the list's last:
    // telling it would ask for the next page before the user has reached this one.
    if (i == count - 1 && count != lastDrawnRowCount_ && !workerBusy_.load()) {
      lastDrawnRowCount_ = count;
      walk->postLastRowDrawn = true;
    }
    if (!layoutFlag_) {
      sum += drawnHeight - height;
      bottom = sum;
      if (drawnHeight != height) walk->heightsChanged = true;
    }
    if (firstVisible_ < 0 && bottom > offset) firstVisible_ = i;
    if (drawn && top < viewBottom && bottom > offset) lastVisible_ = i;
    if (top > viewBottom + kWalkBelowView) break;
    y = top + (drawn ? drawnHeight : height);
  }
}

// Only the rows from the first one reaching the view are walked; the rows drawn are
// measured again afterwards, as drawing may have changed them.
void CUListCtrl::PaintRowsKept(Gdiplus::Graphics* graphics, CDC* memory, int offset, int viewWidth, int viewHeight,
                               RowWalk* walk) {
  SettleKeptHeights(memory);  // rows a worker added since the heights were summed
  const int count = rows_.GetSize();
  // Past the end the last row is still walked: it tells that the last row was reached.
  walk->start = std::min(kept_.FirstRowReaching(offset), std::max(count - 1, 0));
  walk->startTop = kept_.Top(walk->start);
  const int before = kept_.LastNonEmptyBefore(walk->start);
  walk->previousTop = before >= 0 ? kept_.Top(before) : 0;
  walk->lastNonZeroHeight = before >= 0 ? kept_.Height(before) : 0;
  WalkRows(graphics, memory, offset, viewWidth, viewHeight, [this](int row) { return kept_.Height(row); }, walk);
  for (int row : walk->drawnRows)
    if (row < kept_.Size()) kept_.Set(row, GetRowHeight(memory, row));
}

int CUListCtrl::MeasureAllRows() {
  std::lock_guard<std::recursive_mutex> measuring(measureLock_);
  // An empty list has nothing to measure: most lists are empty when first sized, and the
  // measuring surface waits for their first row.
  if (!keepHeights_ && rows_.GetSize() == 0) return 0;
  CDC* dc = MeasuringDC();
  if (keepHeights_) {
    SettleKeptHeights(dc);
    return kept_.Total();
  }
  int total = 0;
  const int count = rows_.GetSize();
  for (int i = 0; i < count; ++i) total += GetRowHeight(dc, i);
  return total;
}

int CUListCtrl::SettleContentHeight() {
  const int total = MeasureAllRows();
  scrollView_.SetContentHeight(total + 5, FALSE);
  scrollView_.SetRowTotal(total);
  if (total != cachedTotal_ && scrollBar_.GetSafeHwnd() != 0)
    scrollBar_.PostMessage(UM_LIST_SCROLL_CHANGED, static_cast<WPARAM>(GetScrollOffset()), ScrollBarTotal(total));
  cachedTotal_ = total;
  return total;
}

int CUListCtrl::ScrollBarTotal(int total) const {
  const int content = scrollView_.GetContentHeight();
  return content < 0 || content > total + 10 ? 0 : total;
}

void CUListCtrl::RequestRedraw(BOOL now) {
  if (!IsOnListThread(this)) {
    // Workers never touch timers or paint: the list's own thread takes it from here.
    ::PostMessage(m_hWnd, qv::kListWorkerRedraw, 0, 0);
    return;
  }
  if (m_hWnd == 0) return;
  if (now) {
    SendMessage(UM_LIST_REDRAW, 0, 0);
  } else if (coalesce_) {
    KillTimer(kRedrawTimer);
    SetTimer(kRedrawTimer, kRedrawDelayMs);
  } else {
    PostMessage(UM_LIST_REDRAW, 0, 0);
  }
}

LRESULT CUListCtrl::OnWorkerRedrawRequest(WPARAM, LPARAM) {
  RequestRedraw(FALSE);
  return 0;
}

void CUListCtrl::OnTimer(UINT_PTR id) {
  if (id != kRedrawTimer) {
    CWnd::OnTimer(id);
    return;
  }
  KillTimer(kRedrawTimer);
  RunDeferredRedraw();
}

LRESULT CUListCtrl::OnDeferredRedraw(WPARAM, LPARAM) {
  RunDeferredRedraw();
  return 0;
}

void CUListCtrl::RunDeferredRedraw() {
  int total = cachedTotal_;
  if (total <= 0) total = MeasureAllRows();
  if (scrollBar_.GetSafeHwnd() != 0) {
    scrollBar_.SendMessage(UM_LIST_SCROLL_CHANGED, static_cast<WPARAM>(GetScrollOffset()), ScrollBarTotal(total));
  }
  redraw();
}

LRESULT CUListCtrl::OnSettledRedraw(WPARAM, LPARAM) {
  if (settled_) redraw();
  return 0;
}

LRESULT CUListCtrl::OnScrollChanged(WPARAM, LPARAM) {
  int total = cachedTotal_;
  if (total < 0 || qv::SiteValues().Get(&SiteEditionValues::redrawOnEveryScroll)) {
    // A list waiting for its show needs only the rows' total here: the picture waits.
    total = paintWhenShown_ ? MeasureAllRows() : redraw();
  }
  if (scrollView_.GetContentHeight() == 0) return 0;
  scrollBar_.SendMessage(UM_LIST_SCROLL_CHANGED, static_cast<WPARAM>(GetScrollOffset()), ScrollBarTotal(total));
  CRect view;
  scrollView_.GetClientRect(&view);
  if (GetScrollOffset() == 0 && view.Height() < total) {
    if (topReachedArmed_) {
      PostMessage(UM_LIST_TOP_REACHED, 0, 0);
    } else {
      topReachedArmed_ = TRUE;
    }
  } else {
    topReachedArmed_ = TRUE;
  }
  return 0;
}

LRESULT CUListCtrl::OnHoverMessage(WPARAM wParam, LPARAM) {
  const int row = static_cast<int>(wParam);
  if (busy_) return 0;
  const int count = rows_.GetSize();
  if (count == 0 || row == hoverRow_) return 0;
  if (row >= count) return 0;
  hoverRow_ = row;
  redraw();
  return 0;
}

void CUListCtrl::ScrollToRow(int row, BOOL now) {
  const int top = TopOfRowIndex(row);
  scrollView_.ScrollTo(0, top);
  if (now) {
    RunDeferredRedraw();
  } else {
    RequestRedraw(FALSE);
  }
}

BOOL CUListCtrl::EnsureRowVisible(int row, BOOL now) {
  int top = 0;
  int bottom = 0;
  if (keepHeights_) {
    std::lock_guard<std::recursive_mutex> measuring(measureLock_);
    top = TopOfRowIndex(row);
    bottom = TopOfRowIndex(row + 1);
  } else {
    std::lock_guard<std::recursive_mutex> measuring(measureLock_);
    CDC* dc = MeasuringDC();
    const int count = rows_.GetSize();
    for (int i = 0; i < count && i <= row; ++i) {
      const int height = GetRowHeight(dc, i);
      if (i < row) top += height;
      bottom += height;
    }
  }
  CRect view;
  scrollView_.GetClientRect(&view);
  const int offset = GetScrollOffset();
  if (top >= offset && bottom <= offset + view.Height()) return FALSE;
  if (top < offset) {
    scrollView_.ScrollTo(0, top);
  } else {
    scrollView_.ScrollTo(0, bottom - view.Height());
  }
  if (now) {
    RunDeferredRedraw();
  } else {
    RequestRedraw(FALSE);
  }
  return TRUE;
}

RECT CUListCtrl::GetRowRect(int row) {
  CRect client;
  GetClientRect(&client);
  int bottom = 0;
  int height = 0;
  if (keepHeights_) {
    std::lock_guard<std::recursive_mutex> measuring(measureLock_);
    const int count = rows_.GetSize();
    if (count > 0 && row >= 0) {
      bottom = TopOfRowIndex(row + 1);
      const int last = std::min(row, count - 1);
      height = kept_.Height(last);
    }
  } else {
    std::lock_guard<std::recursive_mutex> measuring(measureLock_);
    CDC* dc = MeasuringDC();
    const int count = rows_.GetSize();
    for (int i = 0; i < count && i <= row; ++i) {
      height = GetRowHeight(dc, i);
      bottom += height;
    }
  }
  bottom -= GetScrollOffset();
  RECT result{client.left, bottom - height, client.right, bottom};
  return result;
}

void CUListCtrl::AnchorToBottom() {
  topReachedArmed_ = FALSE;
  layoutAnchor_ = TRUE;
}

void CUListCtrl::StickToBottom() {
  if (!keyword_.isEmpty()) {
    // The request waits until the search keyword is cleared.
    PostMessage(UM_LIST_GO_BOTTOM, 0, 0);
    return;
  }
  AnchorToBottom();
  RequestRedraw(TRUE);
}

// ---- background ----

void CUListCtrl::SetBackgroundImage(const CString& path, int x, int y, int mode) {
  background_ = std::make_unique<Gdiplus::Image>(path);
  if (background_->GetWidth() == 0) background_.reset();
  backgroundX_ = x;
  backgroundY_ = y;
  backgroundMode_ = mode;
  TellRowsViewItsGround();
  RequestRedraw(FALSE);
}

void CUListCtrl::PaintBackground(Gdiplus::Graphics* graphics, const CRect& rect) {
  if (background_) {
    DrawBackgroundPicture(graphics, rect);
    return;
  }
  Gdiplus::Color colour;
  colour.SetFromCOLORREF(backColour_);
  Gdiplus::SolidBrush brush(colour);
  graphics->FillRectangle(&brush, rect.left - 1, rect.top - 1, rect.Width() + 1, rect.Height() + 1);
}

void CUListCtrl::DrawBackgroundPicture(Gdiplus::Graphics* graphics, const CRect& painted) {
  CRect area;
  if (qv::SiteValues().Get(&SiteEditionValues::popupStyle) != 0 || GetParent() == nullptr) {
    GetClientRect(&area);
  } else {
    GetParent()->GetClientRect(&area);
  }
  const double W = area.Width();
  const double H = area.Height();
  const double iw = background_->GetWidth();
  const double ih = background_->GetHeight();
  if (W <= 0 || H <= 0 || iw <= 0 || ih <= 0) return;
  if (backgroundMode_ == 1) {
    double srcX = 0, srcY = 0;
    if (iw / ih > W / H) {
      const double s = iw / ih * H;
      srcX = iw / s * (s - W) / 2;
    } else {
      const double s = ih / iw * W;
      srcY = ih / s * (s - H) / 2;
    }
    graphics->DrawImage(background_.get(),
                        Gdiplus::RectF(static_cast<float>(-backgroundX_), static_cast<float>(-backgroundY_),
                                       static_cast<float>(W), static_cast<float>(H)),
                        static_cast<float>(srcX), static_cast<float>(srcY), static_cast<float>(iw - 2 * srcX),
                        static_cast<float>(ih - 2 * srcY), Gdiplus::UnitPixel);
  } else if (backgroundMode_ == 2) {
    graphics->DrawImage(background_.get(), Gdiplus::Rect(-backgroundX_, -backgroundY_, static_cast<int>(W),
                                                         static_cast<int>(H)));
  } else {
    int x = -backgroundX_;
    int y = -backgroundY_;
    while (true) {
      for (int tx = x; tx <= painted.right; tx += static_cast<int>(iw)) graphics->DrawImage(background_.get(), tx, y);
      y += static_cast<int>(ih);
      x = 0;
      if (y > painted.bottom) break;
    }
  }
}

// ---- overlay buttons ----

void CUListCtrl::AddOverlayButton(const CString& imagePath, const CString& tooltip, short layoutMode) {
  buttonImages_.push_back(std::make_unique<Gdiplus::Image>(imagePath));
  buttonTips_.append(tooltip);
  buttonLayout_ = layoutMode;
  redraw();
}

void CUListCtrl::LayoutAndDrawButtons(Gdiplus::Graphics* graphics, const CRect& painted) {
  scrollView_.ClearTooltipRegions();
  buttonRects_.clear();
  const int viewWidth = painted.Width();
  const int viewHeight = painted.Height();
  auto frameWidth = [](Gdiplus::Image* image) { return static_cast<int>(image->GetWidth()) / 4; };
  int x = 10;
  if (buttonLayout_ == 1 || buttonLayout_ == 3) x = viewWidth - frameWidth(buttonImages_.front().get()) - 10;
  for (size_t i = 0; i < buttonImages_.size(); ++i) {
    Gdiplus::Image* image = buttonImages_[i].get();
    const int w = frameWidth(image);
    const int h = static_cast<int>(image->GetHeight());
    const int left = x;
    int top = 10;
    if (buttonLayout_ == 1) {
      x -= w + 25;
    } else if (buttonLayout_ == 2) {
      x += w + 10;
    } else if (buttonLayout_ == 3) {
      top = viewHeight - h - 10;
      x -= w + 10;
    } else {
      top = viewHeight - h - 10;
      x += w + 10;
    }
    const CRect place(left, top, left + w, top + h);
    buttonRects_.push_back(place);
    const bool mine = buttonIndex_ == static_cast<int>(i);
    const int frame = mine && buttonState_ == 3 ? 3 : (mine && buttonState_ == 2 ? 1 : 0);
    if (w > 0) graphics->DrawImage(image, Gdiplus::Rect(left, top, w, h), frame * w, 0, w, h, Gdiplus::UnitPixel);
    scrollView_.AddTooltipRegion(place, buttonTips_.value(static_cast<int>(i)));
  }
}

int CUListCtrl::ButtonAt(CPoint point) const {
  for (size_t i = 0; i < buttonRects_.size(); ++i) {
    if (buttonRects_[i].PtInRect(point)) return static_cast<int>(i);
  }
  return -1;
}

BOOL CUListCtrl::HitTestButton(int x, int y) { return ButtonAt(CPoint(x, y)) >= 0 ? TRUE : FALSE; }

void CUListCtrl::SetButtonState(int state, int index) {
  if (buttonState_ == state && buttonIndex_ == index) return;
  buttonState_ = static_cast<unsigned short>(state);
  buttonIndex_ = index;
  redraw();
}

LRESULT CUListCtrl::OnButtonTest(WPARAM wParam, LPARAM lParam) {
  const CPoint point(static_cast<int>(wParam), static_cast<int>(lParam));
  for (size_t i = 0; i < buttonRects_.size(); ++i) {
    const int index = static_cast<int>(i);
    const bool inside = buttonRects_[i].PtInRect(point);
    const bool hovering = buttonState_ == 2 && buttonIndex_ == index;
    if (inside && !hovering) {
      SetButtonState(2, index);
    } else if (!inside && hovering) {
      SetButtonState(1, -1);
    }
  }
  return 0;
}

LRESULT CUListCtrl::OnButtonHover(WPARAM wParam, LPARAM lParam) {
  const int index = ButtonAt(CPoint(static_cast<int>(wParam), static_cast<int>(lParam)));
  if (index >= 0) SetButtonState(2, index);
  return 0;
}

LRESULT CUListCtrl::OnButtonPress(WPARAM wParam, LPARAM lParam) {
  const int index = ButtonAt(CPoint(static_cast<int>(wParam), static_cast<int>(lParam)));
  if (index >= 0) SetButtonState(3, index);
  return 0;
}

// ---- size, show, paint ----

void CUListCtrl::PlaceChildren(int cx, int cy) {
  const int bar = hideScrollBar_ ? 0 : GetScrollBarWidth();
  if (scrollView_.GetSafeHwnd() != 0) scrollView_.MoveWindow(0, 0, std::max(cx - bar, 0), cy);
  if (scrollBar_.GetSafeHwnd() != 0) scrollBar_.MoveWindow(cx - bar, 0, bar, cy);
}

void CUListCtrl::OnSize(UINT, int cx, int cy) {
  const int offset = GetScrollOffset();
  const bool hadContent = scrollView_.GetContentHeight() > 0;
  PlaceChildren(cx, cy);
  // A list that is hidden, itself or inside a window not shown yet, paints its
  // picture when it is shown or first painted, not at every move while hidden.
  if (IsWindowVisible()) {
    redraw();
  } else {
    paintWhenShown_ = TRUE;
  }
  if (hadContent && offset != 0) scrollView_.ScrollTo(0, offset);
  int total = cachedTotal_;
  if (total < 0) total = MeasureAllRows();
  scrollView_.SetContentHeight(total + 5, FALSE);
  if (scrollBar_.GetSafeHwnd() != 0) {
    scrollBar_.SendMessage(UM_LIST_SCROLL_CHANGED, static_cast<WPARAM>(GetScrollOffset()), ScrollBarTotal(total));
  }
}

void CUListCtrl::OnShowWindow(BOOL show, UINT) {
  if (!show) return;
  CRect client;
  GetClientRect(&client);
  PlaceChildren(client.Width(), client.Height());
  // Inside a window still hidden the picture waits on for the first paint.
  const CWnd* parent = GetParent();
  if (paintWhenShown_ && (parent == nullptr || parent->IsWindowVisible())) {
    paintWhenShown_ = FALSE;
    // Told before its widget shows: the list counts as shown for this pass.
    beingShown_ = true;
    redraw();
    beingShown_ = false;
  }
}

// The list's own show is not told when a hidden window around it is shown: the
// first paint of the rows' view takes the picture that waited.
void CUListCtrl::PaintIfWaiting() {
  if (paintWhenShown_ && !paintingNow_) redraw();
}

// A page hidden inside its window (a tab not chosen), whether the window is shown yet
// or not: the tabs not chosen are filled before the main window first shows. A list
// in a window not shown yet or hidden to the tray, with its page chosen, keeps
// painting, so it shows at once.
bool CUListCtrl::HiddenBehindItsPage() const {
  const QWidget* self = GetWidget();
  if (self == nullptr || self->isVisible()) return false;
  const QWidget* window = self->window();
  const QWidget* page = self->parentWidget();
  return window != nullptr && window != self && page != nullptr && page != window && !page->isVisibleTo(window);
}

// Hidden itself and not being shown: a pass would paint a picture nobody sees, often
// for a list never shown at all (a result list before its first search). What a list
// shown before already painted is kept for its next show.
bool CUListCtrl::HiddenItself() const {
  const QWidget* self = GetWidget();
  return self != nullptr && !beingShown_ && self->isHidden() && !self->isWindow();
}

// Kept, the spare spares the next pass fresh pages to fault in; between bursts of
// passes it is a second copy of the list's picture that nobody sees.
void CUListCtrl::KeepSparePictureAWhile() {
  if (spareBuffer_.isNull()) return;
  if (!spareLetGo_) {
    spareLetGo_ = std::make_unique<QTimer>();
    spareLetGo_->setSingleShot(true);
    QObject::connect(spareLetGo_.get(), &QTimer::timeout, [this] {
      if (paintingNow_ || spareBuffer_.isNull()) return;
      spareBuffer_ = QImage();
      qv::ReleaseFreedHeapWhenQuiet();
    });
  }
  spareLetGo_->start(spareKeepMs_);
}

void CUListCtrl::ReleasePicturesWhileHidden() {
  if (paintingNow_ || !HiddenBehindItsPage()) return;
  spareBuffer_ = QImage();
  scrollView_.DropBackBuffer();
  paintWhenShown_ = TRUE;
}

// What this list paints under its rows' view: its brush's fill, or with a background
// picture none of its own (OnDraw below).
void CUListCtrl::TellRowsViewItsGround() {
  if (scrollView_.GetSafeHwnd() != 0) scrollView_.PaintOverSolidList(background_ ? nullptr : backBrush_);
}

void CUListCtrl::OnDraw(CDC* dc) {
  if (background_ || backBrush_ == nullptr) return;
  CRect client;
  GetClientRect(&client);
  dc->FillRect(&client, backBrush_);
}

// ---- draw style ----

void CUListCtrl::ApplyDrawStyle() {
  if (styleName_.isEmpty()) return;
  styleEntries_ = GETSINGLE(CStyleMgr).GetStyle(styleName_);
  if (styleEntries_.empty()) return;
  styleLoaded_ = TRUE;
  for (auto& [name, elements] : styleEntries_) {
    for (style* entry : elements) {
      auto* element = dynamic_cast<ListStyleElement*>(entry);
      if (element == nullptr) continue;
      element->Prepare();
      if (name != QLatin1String("body")) continue;
      if (element->kind & ListStyleElement::kRowStyle) rowStyle_ = element;
      if (element->kind & ListStyleElement::kColourSet) element->ColourSet(styleColours_);
    }
    if (name == QLatin1String("body") || elements.empty()) continue;
    const auto* first = dynamic_cast<const ListStyleElement*>(elements.front());
    if (first == nullptr || first->index < 0) continue;
    if (static_cast<size_t>(first->index) >= styleByIndex_.size()) styleByIndex_.resize(static_cast<size_t>(first->index) + 1);
    styleByIndex_[static_cast<size_t>(first->index)] = elements;
  }
}

int CUListCtrl::DrawRow(Gdiplus::Graphics*, CDC*, int, int, int, int, int, BOOL, BOOL, BOOL) { return 0; }
