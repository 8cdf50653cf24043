/*
 * Shows the list's rows from a ready-made picture and turns mouse, key, wheel and drop input into
 * messages for the list. OnDraw copies backBuffer_ to the window, and text layers are redrawn
 * straight into it while a selection changes. ScrollTo limits offset_ and asks for a redraw; the
 * input handlers then post UM_LIST_SCROLL_CHANGED. A press records row, point and layer, later
 * moves build a text selection, row range or row drag from them, and the release ends it. Points
 * over the scroll bar go there first.
 */
#include "ui/list/list_scroll_view.h"

#include <QEvent>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cstdlib>

#include "common/json_helpers.h"
#include "common/settings_reader.h"
#include "common/site_values.h"
#include "common/text_convert.h"
#include "platform/draw/memory_dc.h"
#include "platform/draw/opaque_pixels.h"
#include "platform/draw/window_dc.h"
#include "platform/window/system_metrics.h"
#include "platform/window/virtual_keys.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"
#include "ui/list/list_ctrl.h"

BEGIN_MESSAGE_MAP(CUListScrollViewItem, CView)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_ERASEBKGND()
  ON_WM_SIZE()
  ON_WM_VSCROLL()
  ON_WM_MOUSEWHEEL()
  ON_WM_SETCURSOR()
  ON_WM_KEYDOWN()
  ON_WM_SYSKEYDOWN()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_RBUTTONUP()
  ON_WM_MOUSEMOVE()
  ON_WM_MOUSELEAVE()
  ON_WM_SETFOCUS()
  ON_WM_KILLFOCUS()
  ON_WM_TIMER()
  ON_MESSAGE(WM_DROPFILES, &CUListScrollViewItem::OnDropFiles)
  ON_MESSAGE(UM_DROP_OVER, &CUListScrollViewItem::OnDropOver)
  ON_MESSAGE(UM_DROP_DROP, &CUListScrollViewItem::OnDropDrop)
END_MESSAGE_MAP()

CUListScrollViewItem::CUListScrollViewItem() = default;
// The window is destroyed here, while the members that its destroy handler clears still exist.
CUListScrollViewItem::~CUListScrollViewItem() { DestroyWindow(); }

BOOL CUListScrollViewItem::Create(const CString&, const CString& windowName, DWORD style, const RECT& rect,
                                  CWnd* parent, UINT id, ListRows* rows, CUListCtrl* list, BOOL oleDrop,
                                  BOOL fileDrop) {
  // These are set before the window is made because OnCreate reads them while Create is still
  // running.
  rows_ = rows;
  list_ = list;
  oleDrop_ = oleDrop;
  fileDrop_ = fileDrop;
  WNDCLASS wc;
  wc.style = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;
  wc.lpszClassName = QStringLiteral("VornelListScrollView");
  RegisterWindowClass(wc);
  return CWnd::Create(wc.lpszClassName, windowName, style, rect, parent, id);
}

namespace {

// Qt tells a child widget it is hidden when a page around it is; the list's own
// windows are not told, so the rows' view watches its widget for it.
class HideWatch : public QObject {
 public:
  // The filter is tied to this object's life: Qt drops it when the watch is deleted.
  HideWatch(QWidget* view, CUListCtrl* list) : list_(list) { view->installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Hide && list_ != nullptr) list_->ReleasePicturesWhileHidden();
    // The event is only watched; returning true would keep it from the widget.
    return false;
  }

 private:
  CUListCtrl* list_;
};

}  // namespace

int CUListScrollViewItem::OnCreate(LPCREATESTRUCT cs) {
  if (CWnd::OnCreate(cs) == -1) return -1;
  // The widget exists only after the base has handled the creation, so the watch cannot be set up
  // sooner.
  if (list_ != nullptr && GetWidget() != nullptr) hideWatch_ = std::make_unique<HideWatch>(GetWidget(), list_);
  if (fileDrop_) ::DragAcceptFiles(this, TRUE);
  if (oleDrop_) {
    dropTarget_.Register(this);
    dropTarget_.SetOwner(this);
  }
  return 0;
}

void CUListScrollViewItem::OnDestroy() {
  if (qv::SiteValues().Get(&SiteEditionValues::useDelayedListTooltips)) KillTimer(kTooltipTimer);
  regions_.clear();
  // The watch goes before the base takes the window down, so a hide event during that no longer
  // calls into the list.
  hideWatch_.reset();
  backBuffer_ = QImage();
  dropTarget_.Revoke();
  CWnd::OnDestroy();
}

void CUListScrollViewItem::OnDraw(CDC* dc) {
  // This comes first because a waiting paint may replace the back buffer that is read below.
  if (list_ != nullptr) list_->PaintIfWaiting();
  CRect client;
  GetClientRect(&client);
  // The fill is needed only where the picture is too small or lets something through; under an
  // opaque picture it would be painted twice.
  if (solidListFill_ != nullptr && !PictureCoversOpaquely(client)) dc->FillRect(&client, solidListFill_);
  if (backBuffer_.isNull()) return;
  dc->DrawQImage(client, backBuffer_, QRect(0, 0, client.Width(), client.Height()));
}

void CUListScrollViewItem::PaintOverSolidList(CBrush* listFill) {
  // The attribute promises Qt that painting covers the whole widget. OnDraw keeps that promise by
  // filling with this brush whenever the picture does not cover the client, so brush and attribute
  // must change together; null turns both off.
  solidListFill_ = listFill;
  // The transcript's rows cover most of a chat window: the frame's, the view's and the
  // list's passes under them were each a copy or fill of nearly the whole window.
  if (QWidget* widget = GetWidget()) widget->setAttribute(Qt::WA_OpaquePaintEvent, listFill != nullptr);
}

// Whether the back buffer covers the client with opaque pixels; looked over once per
// picture and size.
bool CUListScrollViewItem::PictureCoversOpaquely(const CRect& client) {
  const QSize area(client.Width(), client.Height());
  if (backBuffer_.isNull() || backBuffer_.width() < area.width() || backBuffer_.height() < area.height()) return false;
  if (pictureOpaqueOver_ == area) return true;
  const bool opaque = qv::IsOpaque(backBuffer_, QRect(QPoint(0, 0), area));
  // Only an opaque answer is kept. QSize() equals no client size, so a picture with see-through
  // pixels is looked over again at the next paint.
  pictureOpaqueOver_ = opaque ? area : QSize();
  return opaque;
}

void CUListScrollViewItem::SetBackBuffer(const QImage& picture) {
  backBuffer_ = picture;
  // Whatever changes the picture must drop the kept answer, or OnDraw could leave out a fill that
  // the changed picture needs.
  pictureOpaqueOver_ = QSize();
  Invalidate(FALSE);
}

// After the swap the parameter holds the previous picture, which goes back to the caller without a
// copy of its pixels.
QImage CUListScrollViewItem::SwapBackBuffer(QImage picture) {
  std::swap(backBuffer_, picture);
  pictureOpaqueOver_ = QSize();
  Invalidate(FALSE);
  return picture;
}

void CUListScrollViewItem::PaintPatch(const CPoint& at, const QImage& patch) {
  if (backBuffer_.isNull() || patch.isNull()) return;
  {
    // The inner block ends the painter, and with it the drawing on the image, before the rest of
    // the method goes on.
    QPainter painter(&backBuffer_);
    painter.drawImage(at.x, at.y, patch);
  }
  pictureOpaqueOver_ = QSize();
  const CRect area(at.x, at.y, at.x + patch.width(), at.y + patch.height());
  InvalidateRect(&area, FALSE);
}

int CUListScrollViewItem::ClientHeight() const {
  CRect client;
  GetClientRect(&client);
  return client.Height();
}

void CUListScrollViewItem::PostToList(UINT message, WPARAM wParam, LPARAM lParam) {
  // Posted messages are handled after the current handler has returned, so the list does not
  // change rows or layers in the middle of it.
  if (list_ != nullptr) list_->PostMessage(message, wParam, lParam);
}

void CUListScrollViewItem::SendToList(UINT message, WPARAM wParam, LPARAM lParam) {
  // For the cases where the list must have acted before the next line here runs.
  if (list_ != nullptr) list_->SendMessage(message, wParam, lParam);
}

// ---- scrolling ----

void CUListScrollViewItem::SetContentHeight(int height, BOOL moveOffset) {
  const int previous = contentHeight_;
  contentHeight_ = height;
  // Shorter content moves the view to its new end: going from 1000 to 700 with a client of 400
  // gives offset 300. Without moveOffset the old offset stands, even past the end, until the next
  // ScrollTo.
  if (height < previous && moveOffset) ScrollTo(0, height - ClientHeight());
}

// Takes any y. With content 1000 and client 400, a y of 900 becomes 600. The test against zero
// comes second because content shorter than the client makes the first one negative: 300 - 400
// gives -100, then 0.
void CUListScrollViewItem::ScrollTo(int, int y) {
  offset_ = y;
  const int client = ClientHeight();
  if (contentHeight_ < offset_ + client) offset_ = contentHeight_ - client;
  if (offset_ < 0) offset_ = 0;
  if (list_ != nullptr) list_->RequestRedraw(FALSE);
}

void CUListScrollViewItem::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  PostToList(UM_LIST_SCROLL_CHANGED);
}

void CUListScrollViewItem::OnVScroll(UINT code, UINT pos, CScrollBar* bar) {
  CWnd::OnVScroll(code, pos, bar);
  PostToList(UM_LIST_SCROLL_CHANGED);
}

// The list that owns the rows chooses the cursor first, as a parent does for its
// child's client area (a tree shows the hand over what a click acts on).
BOOL CUListScrollViewItem::OnSetCursor(CWnd* window, UINT hitTest, UINT message) {
  if (list_ != nullptr && list_->GetSafeHwnd() != 0 &&
      list_->SendMessage(WM_SETCURSOR, static_cast<WPARAM>(GetSafeHwnd()), MAKELPARAM(hitTest, message)) != 0)
    return TRUE;
  return CView::OnSetCursor(window, hitTest, message);
}

BOOL CUListScrollViewItem::OnMouseWheel(UINT, short delta, CPoint) {
  if (list_ == nullptr) return TRUE;
  list_->ClearLayoutAnchor();
  list_->ArmTopReached();
  const int client = ClientHeight();
  // The wheel is judged by the height of the rows, not the content height; when they all fit, the
  // message is still reported as handled.
  if (client >= rowTotal_) return TRUE;
  bool scrolled = false;
  // Only the sign of delta counts, so one message moves one step however far the wheel was turned.
  if (delta > 0 && offset_ >= 1) {
    ScrollTo(0, offset_ - kScrollStep);
    scrolled = true;
  } else if (delta < 0 && !(offset_ + client > rowTotal_)) {
    ScrollTo(0, offset_ + kScrollStep);
    scrolled = true;
  }
  if (scrolled) {
    PostToList(UM_LIST_SCROLL_CHANGED);
    PostToList(UM_LIST_WHEEL_SCROLLED);
  }
  return TRUE;
}

void CUListScrollViewItem::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  CWnd::OnKeyDown(key, repeat, flags);
  // The list may claim the key, and then neither scrolling nor copying happens here.
  if (list_ == nullptr || list_->OnListKeyDown(key)) return;
  const int client = ClientHeight();
  bool scrolled = true;
  switch (key) {
    case VK_PRIOR:
    case VK_HOME:
      list_->ClearLayoutAnchor();
      // Home and End share the paging cases. A page is the client height less one step, so a strip
      // of the old page stays in view.
      ScrollTo(0, offset_ - client + kScrollStep);
      break;
    case VK_NEXT:
    case VK_END:
      list_->ClearLayoutAnchor();
      ScrollTo(0, offset_ + client - kScrollStep);
      break;
    case VK_UP:
      ScrollTo(0, offset_ - kScrollStep);
      break;
    case VK_DOWN:
      ScrollTo(0, offset_ + kScrollStep);
      break;
    default:
      scrolled = false;
      break;
  }
  if (scrolled) {
    PostToList(UM_LIST_SCROLL_CHANGED);
    return;
  }
  if ((key == 67 || key == 99) && GetKeyState(VK_LCONTROL) < 0 && !rowSelectMode_) {
    // Copying needs both ends of a range; -1 at either end means there is none.
    const bool unusable = rangeFirst_ == -1 || rangeLast_ == -1;
    const bool empty = rangeFirst_ == rangeLast_ || unusable;
    // Selected text goes before a range of a single row, but a range of several rows goes before
    // the text.
    if (empty && !selectedText_.isEmpty()) {
      // The text travels as its own copy because selectedText_ may have changed by the time the
      // posted message is handled. The -1 in place of a first row marks a message that carries
      // text.
      qv::PostOwnedInLParam(list_->m_hWnd, UM_LIST_COPY, static_cast<WPARAM>(-1), std::make_unique<CString>(selectedText_));
    } else if (!unusable) {
      PostToList(UM_LIST_COPY, static_cast<WPARAM>(rangeFirst_), rangeLast_);
    }
  }
}

void CUListScrollViewItem::OnSysKeyDown(UINT key, UINT repeat, UINT flags) {
  // Here the list is asked before the base, so a key it claims gets no default system handling.
  if (list_ != nullptr && list_->OnListKeyDown(key)) return;
  CWnd::OnSysKeyDown(key, repeat, flags);
}

BOOL CUListScrollViewItem::PreTranslateMessage(MSG* msg) {
  // Focus is taken before the press is dispatched, so the handler already runs with the keys
  // coming to this view.
  if (msg->message == WM_LBUTTONDOWN && msg->hwnd == m_hWnd && CWnd::GetFocus() != this) SetFocus();
  return CView::PreTranslateMessage(msg);
}

// ---- the mouse ----

bool CUListScrollViewItem::InScrollBar(CPoint point, CPoint* barPoint) const {
  // barPoint is written only on a hit. The bar's rectangle goes through screen coordinates because
  // that is what GetWindowRect gives.
  if (scrollBar_ == nullptr || scrollBar_->GetSafeHwnd() == 0) return false;
  CRect bar;
  scrollBar_->GetWindowRect(&bar);
  ScreenToClient(&bar);
  if (!bar.PtInRect(point)) return false;
  *barPoint = CPoint(point.x - bar.left, point.y - bar.top);
  return true;
}

// Only visible rows are searched, and a miss leaves rowOut as it was.
UTextLayer* CUListScrollViewItem::LayerAt(CPoint point, int* rowOut) const {
  if (list_ == nullptr || rows_ == nullptr) return nullptr;
  const int first = list_->GetFirstVisibleRow();
  const int last = list_->GetLastVisibleRow();
  if (first < 0) return nullptr;
  // A worker may be clearing rows: they are deleted only under the measuring lock.
  std::lock_guard<std::recursive_mutex> measuring(list_->measureLock_);
  for (int i = first; i <= last && i < rows_->GetSize(); ++i) {
    ULRow* row = rows_->GetAt(i);
    for (ULItem* cell : *row) {
      if (cell->layer && cell->layer->GetRect().PtInRect(point)) {
        if (rowOut != nullptr) *rowOut = i;
        return cell->layer.get();
      }
    }
  }
  return nullptr;
}

// A DC over the back buffer: a layer redrawn through it shows at the next paint.
class BackBufferDC : public CDC {
 public:
  explicit BackBufferDC(QImage* image) { AttachImage(image); }
  ~BackBufferDC() override { DeleteDC(); }
};

// Updates one layer without waiting for the list to make a new picture. The background is filled
// first, or the old text and highlight would show through the new drawing.
void CUListScrollViewItem::DrawLayerNow(UTextLayer* layer) {
  if (backBuffer_.isNull()) return;
  BackBufferDC dc(&backBuffer_);
  const CRect area = layer->GetRect();
  dc.FillSolidRect(&area, layer->GetBkColor());
  layer->LayoutAndDraw(&dc, 0);
  InvalidateRect(&area, FALSE);
}

// Sets linkState_ to 0 away from text, 1 over text and 2 over a link. In row select mode it is
// left as it was.
void CUListScrollViewItem::UpdateLinkState(CPoint point) {
  if (rowSelectMode_ || list_ == nullptr || list_->GetFirstVisibleRow() < 0) return;
  UTextLayer* layer = LayerAt(point);
  if (layer == nullptr) {
    linkState_ = 0;
    return;
  }
  // A small DC will do, since it serves the link test and nothing drawn on it is shown.
  CImageDC dc(1, 1);
  const CRect area = layer->GetRect();
  linkState_ = layer->IsOverLink(&dc, point.x - area.left, point.y - area.top) ? 2 : 1;
}

void CUListScrollViewItem::OnLButtonDown(UINT flags, CPoint point) {
  if (list_ == nullptr || list_->IsBusy()) return;
  CPoint barPoint;
  if (InScrollBar(point, &barPoint)) {
    scrollBar_->OnLButtonDown(flags, barPoint);
    return;
  }
  CWnd::OnLButtonDown(flags, point);
  UpdateLinkState(point);
  // A button takes the press for itself: no row is selected, no capture taken and no drag
  // prepared.
  if (list_->HitTestButton(point.x, point.y)) {
    PostToList(UM_LIST_BUTTON_PRESS, static_cast<WPARAM>(point.x), point.y);
    return;
  }
  const int row = list_->HitTestRow(point.x, point.y);
  if (rowSelectMode_) {
    pressedRow_ = row;
    if (row >= 0) PostToList(UM_LIST_SELECT, static_cast<WPARAM>(row), row);
  } else {
    // A new press drops the old text and range at once, before it is known whether it hits any
    // text.
    selectedText_.clear();
    rangeFirst_ = rangeLast_ = -1;
    if (list_->GetFirstVisibleRow() < 0) return;
    if (UTextLayer* layer = LayerAt(point)) {
      // The highlight of another layer is still in the picture, so the list is asked to redraw as
      // well.
      if (lastPressedLayer_ != nullptr && lastPressedLayer_ != layer) {
        lastPressedLayer_->ClearSelection();
        PostToList(UM_LIST_SCROLL_CHANGED);
        PostToList(UM_LIST_REDRAW);
      }
      // The same layer is kept for three uses: selectingLayer_ lasts until the release,
      // lastPressedLayer_ tells the next press and a right click where the highlight is, and
      // pressLayer_ serves the double click.
      selectingLayer_ = lastPressedLayer_ = pressLayer_ = layer;
      const CRect area = layer->GetRect();
      if (!backBuffer_.isNull()) {
        BackBufferDC dc(&backBuffer_);
        dc.FillSolidRect(&area, layer->GetBkColor());
        layer->OnMouseDown(&dc, point.x - area.left, point.y - area.top);
        InvalidateRect(&area, FALSE);
      }
    }
    // Sent, so the list has dropped its row selection before the press goes on.
    SendToList(UM_LIST_SELECT, static_cast<WPARAM>(-1), -1);
    pressedRow_ = row;
  }
  pressPoint_ = point;
  leftDown_ = TRUE;
  if (list_->WantsButtonDown()) PostToList(UM_LIST_BUTTON_PRESS, static_cast<WPARAM>(point.x), point.y);
  // With the capture, moves and the release still arrive when the pointer leaves the view, which
  // selecting and scrolling beyond its edges depend on.
  SetCapture();
}

void CUListScrollViewItem::OnLButtonUp(UINT flags, CPoint point) {
  if (list_ == nullptr || list_->IsBusy()) return;
  // The press state ends before the scroll bar test, so a drag that began on the rows is over even
  // when released on the bar.
  leftDown_ = FALSE;
  ReleaseCapture();
  CPoint barPoint;
  if (InScrollBar(point, &barPoint)) {
    scrollBar_->OnLButtonUp(flags, barPoint);
    return;
  }
  CWnd::OnLButtonUp(flags, point);
  if (!list_->HitTestButton(point.x, point.y) && !rowSelectMode_) {
    const int row = list_->HitTestRow(point.x, point.y);
    if (selectingLayer_ != nullptr) {
      const CRect area = selectingLayer_->GetRect();
      // Both points are relative to the layer, so equality means the pointer is back exactly where
      // it was pressed.
      if (selectingLayer_->GetMouseDownPoint() == CPoint(point.x - area.left, point.y - area.top)) {
        // A click without dragging: the old selection goes.
        selectingLayer_->ClearSelection();
        DrawLayerNow(selectingLayer_);
        selectedText_.clear();
      }
      selectingLayer_ = nullptr;
    }
    pressedRow_ = -1;
    PostToList(UM_LIST_SCROLL_CHANGED);
    // The rows are read below, so the lock that guards their deletion is held for the whole
    // search.
    std::lock_guard<std::recursive_mutex> measuring(list_->measureLock_);
    if (row >= 0 && rows_ != nullptr && row < rows_->GetSize()) {
      for (ULItem* cell : *rows_->GetAt(row)) {
        UTextLayer* layer = cell->layer.get();
        // A layer with selected text opens no link, so dragging over a link to select it does not
        // follow it.
        if (layer == nullptr || !layer->GetRect().PtInRect(point) || layer->HasSelection()) continue;
        CImageDC dc(1, 1);
        const CRect area = layer->GetRect();
        if (layer->OpenLinkAt(&dc, point.x - area.left, point.y - area.top)) break;
      }
    }
  }
  PostToList(UM_LIST_BUTTON_HOVER, static_cast<WPARAM>(point.x), point.y);
}

void CUListScrollViewItem::OnLButtonDblClk(UINT flags, CPoint point) {
  CWnd::OnLButtonDblClk(flags, point);
  if (list_ == nullptr) return;
  const int row = list_->HitTestRow(point.x, point.y);
  if (row >= 0) PostToList(UM_LIST_DOUBLE_CLICK, static_cast<WPARAM>(row), 0);
  // pressLayer_ is still set from the first press, as the release does not clear it. The point is
  // tested again because the pointer or the layer may have moved since.
  if (pressLayer_ != nullptr && pressLayer_->GetRect().PtInRect(point)) {
    pressLayer_->SelectAll();
    selectedText_ = pressLayer_->GetText();
    DrawLayerNow(pressLayer_);
  }
}

void CUListScrollViewItem::OnRButtonUp(UINT flags, CPoint point) {
  CWnd::OnRButtonUp(flags, point);
  if (list_ == nullptr || list_->IsBusy()) return;
  if (!rowSelectMode_) {
    // A range of several rows is served first, then selected text, then the row under the pointer.
    // A range of one row does not count here and is treated as a plain row click.
    if (rangeFirst_ != rangeLast_ && rangeFirst_ != -1 && rangeLast_ != -1) {
      PostToList(UM_LIST_CONTEXT_MENU, static_cast<WPARAM>(rangeFirst_), rangeLast_);
      return;
    }
    // The text alone is not enough: the layer must still have its selection, or the menu would be
    // for text no longer highlighted.
    if (!selectedText_.isEmpty() && lastPressedLayer_ != nullptr && lastPressedLayer_->HasSelection()) {
      qv::PostOwnedInLParam(list_->m_hWnd, UM_LIST_CONTEXT_MENU, static_cast<WPARAM>(-1),
                            std::make_unique<CString>(selectedText_));
      return;
    }
  }
  const int row = list_->HitTestRow(point.x, point.y);
  // Both coordinates share one parameter as 16-bit halves, since the row takes the other.
  const LPARAM packed = MAKELPARAM(static_cast<WORD>(point.x), static_cast<WORD>(point.y));
  if (row < 0) {
    PostToList(UM_LIST_BELOW_RCLICK, 0, packed);
  } else {
    PostToList(UM_LIST_ROW_RCLICK, static_cast<WPARAM>(row), packed);
  }
}

void CUListScrollViewItem::TrackLeave() {
  // One request lasts until the pointer leaves; OnMouseLeave clears the flag so that the next move
  // asks again.
  if (leaveTracked_) return;
  TRACKMOUSEEVENT track;
  track.dwFlags = TME_LEAVE;
  track.hwndTrack = m_hWnd;
  track.dwHoverTime = 100;
  TrackMouseEvent(&track);
  leaveTracked_ = TRUE;
}

namespace {

// A press becomes a row drag once the pointer leaves the desktop's drag rectangle
// around it in either direction, so a drag straight across or straight down counts
// and a hand's small tremble during a click does not.
bool LeavesDragRectangle(const CPoint& press, const CPoint& point) {
  // The distance must be greater than the metric: with a metric of 4, a move of 4 is still a click
  // and 5 begins a drag.
  return std::abs(point.x - press.x) > GetSystemMetrics(SM_CXDRAG) ||
         std::abs(point.y - press.y) > GetSystemMetrics(SM_CYDRAG);
}

}  // namespace

void CUListScrollViewItem::OnMouseMove(UINT flags, CPoint point) {
  if (list_ == nullptr || list_->IsBusy()) return;
  CWnd::OnMouseMove(flags, point);
  TrackLeave();
  if (mouseMoveNotify_) PostToList(UM_LIST_MOUSE_MOVE, static_cast<WPARAM>(point.x), point.y);
  if (scrollBar_ != nullptr) {
    list_->ArmTopReached();
    CPoint barPoint;
    if (InScrollBar(point, &barPoint)) {
      scrollBar_->OnMouseMove(flags, barPoint);
      return;
    }
  }
  UpdateLinkState(point);
  // A fixed region goes before the rows: inside one, neither hover nor selection follows the
  // pointer.
  for (const TOOLTIP_DATA& region : regions_) {
    if (CRect(region.rect).PtInRect(point)) {
      const int placement[7] = {-1, -1, -1, -1, 0, -1, -1};
      SendTip(region.text, placement);
      return;
    }
  }
  const int row = list_->HitTestRow(point.x, point.y);
  if (rowSelectMode_) {
    HandleRowTooltip(row);
    if (hoverTracking_ && row != lastHoverRow_) {
      lastHoverRow_ = row;
      PostToList(UM_LIST_HOVER, static_cast<WPARAM>(row), 0);
    }
    // The row and point of the press are sent, not the current ones, so the drag is about what was
    // grabbed even if the pointer is already over another row.
    if (list_->AllowsDrag() && leftDown_ && LeavesDragRectangle(pressPoint_, point) && pressedRow_ != -1) {
      PostToList(UM_LIST_ROW_DRAG, static_cast<WPARAM>(pressedRow_),
                 MAKELPARAM(static_cast<WORD>(pressPoint_.x), static_cast<WORD>(pressPoint_.y)));
      ReleaseCapture();
      // Clearing this keeps the following moves from posting the same drag again.
      leftDown_ = FALSE;
    }
  } else {
    if (selectingLayer_ != nullptr && leftDown_ && pressedRow_ != -1) {
      // Leaving the pressed row turns the text selection into a row range, in rising order
      // whichever way the pointer went: pressed on 5 and now over 2 gives 2 to 5. A row of -1
      // becomes the first end, and copying then treats the range as unusable.
      if (row != pressedRow_) {
        selectingLayer_->ClearSelection();
        rangeFirst_ = std::min(row, pressedRow_);
        rangeLast_ = std::max(row, pressedRow_);
        PostToList(UM_LIST_SELECT, static_cast<WPARAM>(rangeFirst_), rangeLast_);
      } else {
        rangeFirst_ = rangeLast_ = -1;
        const CRect area = selectingLayer_->GetRect();
        if (area.PtInRect(point)) {
          if (!backBuffer_.isNull()) {
            BackBufferDC dc(&backBuffer_);
            // The layer extends its selection first; the fill and redraw after it put the new
            // highlight into the picture.
            selectedText_ = selectingLayer_->OnMouseMove(&dc, point.x - area.left, point.y - area.top);
            dc.FillSolidRect(&area, selectingLayer_->GetBkColor());
            selectingLayer_->LayoutAndDraw(&dc, 0);
            InvalidateRect(&area, FALSE);
          }
        } else {
          // The pointer is beside the text but still in the pressed row, so both ends are equal.
          // Copying then takes selected text if there is some, and this one row if not.
          rangeFirst_ = pressedRow_;
          rangeLast_ = row;
        }
        SendToList(UM_LIST_SELECT, static_cast<WPARAM>(-1), -1);
      }
    } else if (leftDown_ && pressedRow_ != -1) {
      if (row == pressedRow_) {
        rangeFirst_ = rangeLast_ = -1;
        // The distances along both axes are added, so 4 across and 2 down already reach the 6
        // needed to select the pressed row itself.
        const int moved = std::abs(point.x - pressPoint_.x) + std::abs(point.y - pressPoint_.y);
        if (qv::SiteValues().Get(&SiteEditionValues::popupStyle) != 0 && moved >= 6) rangeFirst_ = rangeLast_ = row;
      } else {
        rangeFirst_ = std::min(row, pressedRow_);
        rangeLast_ = std::max(row, pressedRow_);
      }
      PostToList(UM_LIST_SELECT, static_cast<WPARAM>(rangeFirst_), rangeLast_);
    }
    // Scrolling beyond an edge goes one step for each move message, so it pauses while the pointer
    // is held still.
    if (leftDown_) {
      if (point.y > ClientHeight()) {
        ScrollTo(0, offset_ + kAutoScrollStep);
        PostToList(UM_LIST_SCROLL_CHANGED);
      } else if (point.y < 0) {
        ScrollTo(0, offset_ - kAutoScrollStep);
        PostToList(UM_LIST_SCROLL_CHANGED);
      }
    }
    if (hoverTracking_ && row != lastHoverRow_) {
      lastHoverRow_ = row;
      PostToList(UM_LIST_HOVER, static_cast<WPARAM>(row), 0);
    }
  }
  // Move messages can arrive without a move; comparing with the last point keeps them from
  // starting another button test.
  if (point != lastMouse_) {
    PostToList(UM_LIST_BUTTON_TEST, static_cast<WPARAM>(point.x), point.y);
    lastMouse_ = point;
  }
}

void CUListScrollViewItem::OnMouseLeave() {
  if (qv::SiteValues().Get(&SiteEditionValues::useDelayedListTooltips)) {
    // Leaving resets the delay, so the first tip after coming back waits its full time again.
    tipTimerRunning_ = tipDue_ = FALSE;
    KillTimer(kTooltipTimer);
  }
  leaveTracked_ = FALSE;
  if (hoverTracking_) {
    HideTooltip();
    PostToList(UM_LIST_HOVER, static_cast<WPARAM>(-1), 0);
  }
  // Without this, coming back to the same row would look like no change and post no hover.
  lastHoverRow_ = -1;
  PostToList(UM_LIST_MOUSE_LEFT);
}

void CUListScrollViewItem::OnSetFocus(CWnd* old) {
  CWnd::OnSetFocus(old);
  if (list_ != nullptr && list_->GetParent() != nullptr) {
    // The list's handle goes along so that a parent with several lists can tell them apart; 1
    // means focus gained, 0 lost.
    list_->GetParent()->PostMessage(UM_LIST_FOCUS, static_cast<WPARAM>(list_->m_hWnd), 1);
  }
}

void CUListScrollViewItem::OnKillFocus(CWnd* next) {
  CWnd::OnKillFocus(next);
  if (list_ != nullptr && list_->GetParent() != nullptr) {
    list_->GetParent()->PostMessage(UM_LIST_FOCUS, static_cast<WPARAM>(list_->m_hWnd), 0);
  }
}

void CUListScrollViewItem::SelectAllTextRange() {
  rangeFirst_ = 0;
  // With no rows the last end is -1, which the copy and menu code take as no range.
  rangeLast_ = rows_ != nullptr ? rows_->GetSize() - 1 : -1;
}

void CUListScrollViewItem::DragAcceptFiles(BOOL accept) {
  fileDrop_ = accept;
  ::DragAcceptFiles(this, accept);
}

LRESULT CUListScrollViewItem::OnDropFiles(WPARAM wParam, LPARAM) {
  auto drop = reinterpret_cast<HDROP>(wParam);
  CStringArray paths;
  // This index asks for the number of files instead of a name.
  const UINT count = DragQueryFile(drop, 0xFFFFFFFFu, nullptr);
  for (UINT i = 0; i < count; ++i) paths.append(DragQueryFile(drop, i));
  if (list_ != nullptr) list_->OnDropFiles(&paths);
  // The handle is released only after the paths have been copied out, and also when there is no
  // list to take them.
  DragFinish(drop);
  return 0;
}

LRESULT CUListScrollViewItem::OnDropOver(WPARAM wParam, LPARAM lParam) {
  return list_ != nullptr ? list_->SendMessage(UM_DROP_OVER, wParam, lParam) : 0;
}

LRESULT CUListScrollViewItem::OnDropDrop(WPARAM wParam, LPARAM lParam) {
  return list_ != nullptr ? list_->SendMessage(UM_DROP_DROP, wParam, lParam) : 0;
}

// ---- tooltips ----

void CUListScrollViewItem::SetTooltipPlacement(int delayMs, const int placement[4]) {
  tipDelay_ = delayMs;
  // The four values land at places 2, 3, 5 and 6 of a tip's seven; tips shown without delay use
  // only the first two.
  std::copy(placement, placement + 4, placement_);
}

void CUListScrollViewItem::AddTooltipRegion(const RECT& rect, const CString& text) {
  for (const TOOLTIP_DATA& region : regions_) {
    // A rectangle already held keeps its first text, so adding the same region at each paint does
    // not pile up copies.
    if (CRect(region.rect) == CRect(rect)) return;
  }
  regions_.push_back({rect, text});
}

// Text without the word comes back unchanged. Of a field only the bracketed part is kept, brackets
// included: HYPERLINK x[site] becomes [site].
CString CUListScrollViewItem::ReduceHyperlinkFields(const CString& source) {
  if (!source.contains(QLatin1String("HYPERLINK"))) return source;
  CString rest = source;
  CString out;
  while (true) {
    const int field = rest.indexOf(QLatin1String("HYPERLINK"));
    if (field < 0) break;
    out += rest.left(field);
    const int open = rest.indexOf(QLatin1Char('['), field);
    // A field without its opening bracket has no end to be found, so it and what follows it are
    // dropped; the same goes for a missing closing one.
    if (open < 0) {
      rest.clear();
      break;
    }
    const int close = rest.indexOf(QLatin1Char(']'), open);
    if (close < 0) {
      rest.clear();
      break;
    }
    out += rest.mid(open, close - open + 1);
    rest = rest.mid(close + 1);
  }
  return out;
}

void CUListScrollViewItem::HandleRowTooltip(int row) {
  // A tip of the list itself goes before the row's, and is left as it is.
  if (list_->HasTooltip()) return;
  if (tooltipColumn_ == -1 || row == -1 || rows_ == nullptr || row >= rows_->GetSize()) {
    HideTooltip();
    return;
  }
  ULRow* cells = rows_->GetAt(row);
  // Rows may have fewer cells than the tip column needs, so the size is tested before the cell is
  // read.
  if (tooltipColumn_ >= static_cast<int>(cells->size()) || (*cells)[static_cast<size_t>(tooltipColumn_)]->text.isEmpty()) {
    HideTooltip();
    return;
  }
  ShowRowTooltip(row, (*cells)[static_cast<size_t>(tooltipColumn_)]->text);
}

void CUListScrollViewItem::ShowRowTooltip(int row, const CString& source) {
  CString text = source;
  if (qv::SiteValues().Get(&SiteEditionValues::messageVersion) == 2) text = ReduceHyperlinkFields(text);
  if (qv::SiteValues().Get(&SiteEditionValues::useDelayedListTooltips)) {
    // The row is noted on each call, so when the timer fires the tip is for the row hovered last,
    // not the one that started it.
    tipRow_ = row;
    int placement[7] = {-1, -1, placement_[0], placement_[1], 0, placement_[2], placement_[3]};
    if (qv::SiteValues().Get(&SiteEditionValues::popupStyle) != 0) {
      if (placement[5] == -1) placement[5] = 6;
      if (placement[6] == -1) placement[6] = 15;
    }
    // The timer is started once for each stay of the pointer. After it has fired, tipDue_ remains
    // set until the pointer leaves, so tips for further rows show without another wait.
    if (!tipTimerRunning_ && !tipDue_ && tipDelay_ >= 1) {
      SetTimer(kTooltipTimer, static_cast<UINT>(tipDelay_));
      tipTimerRunning_ = TRUE;
    }
    if (tipDelay_ < 1 || tipDue_) {
      list_->OnTooltipRow(row);
      SendTip(text, placement);
    }
    return;
  }
  if (ReadSetting(QStringLiteral("LOGINVIEW"), QStringLiteral("LOGIN_DLL"), QStringLiteral("Client.ini"), CString()) ==
          QLatin1String("SITE68") &&
      IsJsonText(text)) {
    const CString description = GetJsonString(text, QStringLiteral("DOC_DESC"));
    // If the value is missing or empty, the JSON text itself stays as the tip.
    if (!description.isEmpty()) text = description;
  }
  list_->OnTooltipRow(row);
  const int placement[7] = {-1, -1, placement_[0], placement_[1], 0, -1, -1};
  SendTip(text, placement);
}

void CUListScrollViewItem::OnTimer(UINT_PTR id) {
  if (id != kTooltipTimer) {
    CWnd::OnTimer(id);
    return;
  }
  // This must be set before ShowRowTooltip is called below, which would otherwise start the delay
  // over instead of showing the tip.
  tipDue_ = TRUE;
  KillTimer(kTooltipTimer);
  tipTimerRunning_ = FALSE;
  if (tipRow_ == -1 || list_ == nullptr || rows_ == nullptr) return;
  list_->OnTooltipRow(tipRow_);
  // Rows may have gone during the delay, so row and column are tested again.
  if (tipRow_ < rows_->GetSize()) {
    ULRow* cells = rows_->GetAt(tipRow_);
    if (tooltipColumn_ >= 0 && tooltipColumn_ < static_cast<int>(cells->size())) {
      ShowRowTooltip(tipRow_, (*cells)[static_cast<size_t>(tooltipColumn_)]->text);
    }
  }
}

void CUListScrollViewItem::SendTip(const CString& text, const int placement[7]) {
  // tip_ records what was asked for even when no window can be made to show it.
  tip_.text = text;
  std::copy(placement, placement + 7, tip_.placement);
  tip_.shown = !text.isEmpty();
  // Most lists never show a tip: the tip window is made for the first one.
  if (tooltip_.GetSafeHwnd() == 0 && (text.isEmpty() || GetSafeHwnd() == 0 || !tooltip_.Create(this))) return;
  if (text.isEmpty()) {
    tooltip_.HideTip();
    return;
  }
  tooltip_.ShowTip(text, placement[0], placement[1], placement[2], placement[3], placement[4], placement[5],
                   placement[6]);
}

void CUListScrollViewItem::ShowTooltip(const CString& text, int a, int b, int c) {
  // The tip's own place and size stay its defaults; the three values are its look.
  const int placement[7] = {-1, -1, -1, -1, a, b, c};
  SendTip(text, placement);
}

// The delay state is left alone, so after crossing a row without a tip the next one shows at once.
void CUListScrollViewItem::HideTooltip() {
  tip_.shown = false;
  tip_.text.clear();
  if (tooltip_.GetSafeHwnd() != 0) tooltip_.HideTip();
}
