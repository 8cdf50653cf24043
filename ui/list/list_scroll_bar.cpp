/*
 * Draws a list's scroll bar and turns presses, drags and timer ticks on it into scrolling of the
 * view. The view holds the real offset: the bar calls ScrollTo, then tells the list with
 * UM_LIST_SCROLL_CHANGED, and the same message arriving here carries the offset and total from
 * which the thumb is placed. SetOwners must run before any of this has an effect, since without a
 * view the handlers return early or skip the scroll.
 */
#include "ui/list/list_scroll_bar.h"

#include <algorithm>

#include "common/site_values.h"
#include "platform/draw/graphics.h"
#include "platform/draw/window_dc.h"
#include "platform/window/window_api.h"
#include "ui/list/list_ctrl.h"
#include "ui/skin/parent_background.h"

BOOL ListThumbDragging = FALSE;

// With height 400, total 1000, offset 250, cell 20 and arrows, length is 0.4 * 340 = 136 and
// position 0.25 * 340 = 85, so the thumb runs from 105 to 261. At the last offset, 600, it ends at
// 380, just above the down arrow.
ListThumbGeometry ComputeListThumb(int clientHeight, int total, int offset, int cellHeight, bool arrows) {
  ListThumbGeometry thumb;
  if (total <= 0 || total <= clientHeight) return thumb;
  const double H = clientHeight;
  const double length = H / total * (arrows ? H - 3 * cellHeight : H);
  // Three cells are held back with arrows: one for each arrow and one that is added to the thumb's
  // length below.
  const double travel = arrows ? H - 3 * cellHeight : H - 5;
  const double position = static_cast<double>(offset) / total * travel;
  const int gap = arrows ? cellHeight : 0;
  thumb.top = gap + static_cast<int>(position);
  thumb.bottom = thumb.top + static_cast<int>(length) + gap;
  return thumb;
}

BEGIN_MESSAGE_MAP(CUListScrollBar, CWnd)
  ON_MESSAGE(UM_LIST_SCROLL_CHANGED, &CUListScrollBar::OnGeometry)
  ON_MESSAGE(UM_LIST_GO_BOTTOM, &CUListScrollBar::OnGoBottom)
  ON_MESSAGE(UM_PARENT_BACKGROUND, &CUListScrollBar::OnParentBackground)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_MOUSEMOVE()
  ON_WM_MOUSELEAVE()
  ON_WM_TIMER()
END_MESSAGE_MAP()

CUListScrollBar::CUListScrollBar() : arrows_(qv::SiteValues().Get(&SiteEditionValues::popupStyle) == 0) {}

// The window goes while the bar's members still exist, as they are torn down only after this body.
CUListScrollBar::~CUListScrollBar() { DestroyWindow(); }

// The window starts with an empty rectangle and without owners; placing it and calling SetOwners
// are left to the caller.
BOOL CUListScrollBar::CreateBar(CWnd* list) {
  WNDCLASS wc;
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpszClassName = QStringLiteral("UListScrollBar");
  RegisterWindowClass(wc);
  return CWnd::Create(wc.lpszClassName, QStringLiteral("VornelScrollBar"), WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS,
                      CRect(), list, 0);
}

void CUListScrollBar::SetOwners(CUListScrollViewItem* view, CUListCtrl* list) {
  view_ = view;
  list_ = list;
}

int CUListScrollBar::CellWidth() const { return list_ != nullptr ? list_->GetScrollBarWidth() : 14; }
int CUListScrollBar::CellHeight() const { return list_ != nullptr ? list_->GetScrollButtonHeight() : 14; }

int CUListScrollBar::ClientHeight() const {
  CRect client;
  GetClientRect(&client);
  return client.Height();
}

LRESULT CUListScrollBar::OnGeometry(WPARAM wParam, LPARAM lParam) {
  int offset = static_cast<int>(wParam);
  const int total = static_cast<int>(lParam);
  // The members keep the values as sent, even when the local offset is pulled back below.
  offset_ = offset;
  total_ = total;
  if (view_ == nullptr) return 0;
  const int H = ClientHeight();
  if (total == 0) {
    thumb_.SetRectEmpty();
    Invalidate(FALSE);
    return 0;
  }
  bool scrollLater = false;
  // Rows have gone and the offset lies past their end. With height 400, total 500 and offset 900
  // the thumb is placed for offset 100, and the view is moved there afterwards.
  if (total < offset) {
    offset = std::max(0, total - H);
    scrollLater = true;
  }
  CRect client;
  GetClientRect(&client);
  if (total <= H) {
    thumb_.SetRectEmpty();
    if (offset != 0) {
      view_->ScrollTo(0, 0);
      return 0;
    }
  } else {
    const ListThumbGeometry thumb = ComputeListThumb(H, total, offset, CellHeight(), arrows_ != FALSE);
    thumb_.SetRect(client.left, thumb.top, client.right, thumb.bottom);
  }
  Invalidate(FALSE);
  if (scrollLater) {
    view_->ScrollTo(0, offset);
    if (list_ != nullptr) list_->SendMessage(UM_LIST_SCROLL_CHANGED, 0, 0);
  }
  return 0;
}

LRESULT CUListScrollBar::OnGoBottom(WPARAM, LPARAM) {
  if (view_ == nullptr) return 0;
  // The content height is past the last valid offset on purpose: ScrollTo pulls it back to the
  // content less the client height.
  view_->ScrollTo(0, view_->GetContentHeight());
  if (list_ != nullptr) list_->SendMessage(UM_LIST_SCROLL_CHANGED, 0, 0);
  return 0;
}

LRESULT CUListScrollBar::OnParentBackground(WPARAM wParam, LPARAM) {
  auto* dc = reinterpret_cast<CDC*>(wParam);
  CWnd* list = GetParent();
  CWnd* top = list != nullptr ? list->GetParent() : nullptr;
  if (dc == nullptr || top == nullptr) return 0;
  CRect bar;
  GetWindowRect(&bar);
  // The DC is read in the coordinates of the list's parent, so the bar's screen rectangle is
  // turned into those before copying what lies beneath it.
  top->ScreenToClient(&bar);
  background_.CreateImage(std::max(bar.Width(), 1), std::max(bar.Height(), 1));
  background_.BitBlt(0, 0, bar.Width(), bar.Height(), dc, bar.left, bar.top, SRCCOPY);
  captured_ = TRUE;
  return 0;
}

void CUListScrollBar::ScrollBy(int delta) {
  if (view_ == nullptr) return;
  // The sum may be out of range at either end; ScrollTo limits it.
  view_->ScrollTo(0, view_->GetScrollPosition().y + delta);
  if (list_ != nullptr) {
    list_->SendMessage(UM_LIST_SCROLL_CHANGED, 0, 0);
    list_->PostMessage(UM_LIST_WHEEL_SCROLLED, 0, 0);
  }
}

void CUListScrollBar::OnLButtonDown(UINT, CPoint point) {
  mouse_ = point;
  leftDown_ = TRUE;
  const int A = CellHeight();
  const int H = ClientHeight();
  if (arrows_ && point.y < A) {
    if (list_ != nullptr) list_->ClearLayoutAnchor();
    // The first step comes at once, the next after kFirstDelayMs and one more at each kRepeatMs
    // from then on, so a short click moves a single step.
    ScrollBy(-kArrowStep);
    SetTimer(kUpFirst, kFirstDelayMs);
    SetCapture();
    Invalidate(FALSE);
  } else if (arrows_ && point.y >= H - A) {
    if (list_ != nullptr) list_->ClearLayoutAnchor();
    ScrollBy(kArrowStep);
    SetTimer(kDownFirst, kFirstDelayMs);
    SetCapture();
    Invalidate(FALSE);
  } else if (!thumb_.IsRectEmpty() && thumb_.PtInRect(point)) {
    // A drag is worked out from these starting values and not from the previous move, so rounding
    // does not add up and the pointer can return to where it began.
    dragStartY_ = point.y;
    dragStartOffset_ = view_ != nullptr ? view_->GetScrollPosition().y : 0;
    dragStartThumb_ = thumb_;
    dragging_ = TRUE;
    ListThumbDragging = TRUE;
    SetCapture();
    Invalidate(FALSE);
  } else {
    if (list_ != nullptr) list_->ClearLayoutAnchor();
    // The point is known to be outside the thumb, so comparing with its top is enough to tell
    // above from below.
    ScrollBy(thumb_.top < point.y ? kTrackStep : -kTrackStep);
  }
}

void CUListScrollBar::StopArrowRepeat() {
  for (UINT_PTR id : {kUpFirst, kDownFirst, kUpRepeat, kDownRepeat}) KillTimer(id);
}

void CUListScrollBar::OnTimer(UINT_PTR id) {
  switch (id) {
    case kUpFirst:
      // The waiting timer is swapped for the repeating one, which runs until StopArrowRepeat.
      KillTimer(kUpFirst);
      SetTimer(kUpRepeat, kRepeatMs);
      break;
    case kDownFirst:
      KillTimer(kDownFirst);
      SetTimer(kDownRepeat, kRepeatMs);
      break;
    case kUpRepeat:
      ScrollBy(-kArrowStep);
      break;
    case kDownRepeat:
      ScrollBy(kArrowStep);
      break;
    default:
      CWnd::OnTimer(id);
      break;
  }
}

void CUListScrollBar::OnLButtonUp(UINT, CPoint point) {
  StopArrowRepeat();
  ReleaseCapture();
  if (dragging_) {
    dragging_ = FALSE;
    ListThumbDragging = FALSE;
  }
  mouse_ = point;
  leftDown_ = FALSE;
  Invalidate(FALSE);
}

// Ends a drag without a button release. The view stays at the offset reached, and the capture is
// given up only if a drag had taken it.
void CUListScrollBar::CancelDrag() {
  if (dragging_) {
    dragging_ = FALSE;
    ListThumbDragging = FALSE;
    ReleaseCapture();
  }
  leftDown_ = FALSE;
  Invalidate(FALSE);
}

void CUListScrollBar::OnMouseMove(UINT, CPoint point) {
  mouse_ = point;
  // A leave request is spent once the pointer has left, so it is made again only after
  // OnMouseLeave has cleared the flag.
  if (!leaveTracked_) {
    TRACKMOUSEEVENT track;
    track.dwFlags = TME_LEAVE;
    track.hwndTrack = m_hWnd;
    TrackMouseEvent(&track);
    leaveTracked_ = TRUE;
  }
  if (!dragging_) {
    Invalidate(FALSE);
    return;
  }
  if (list_ != nullptr) list_->ClearLayoutAnchor();
  const int A = CellHeight();
  const int H = ClientHeight();
  int d = point.y - dragStartY_;
  // The thumb is held between the arrow cells. The upper limit is applied last and wins if both
  // cannot be met.
  d = std::min(d, H - A - dragStartThumb_.bottom);
  d = std::max(d, A - dragStartThumb_.top);
  thumb_ = dragStartThumb_;
  thumb_.OffsetRect(0, d);
  if (view_ != nullptr && H > 0) {
    // Pointer pixels are scaled to content pixels: with total 1000 and height 400, a move of 20
    // scrolls 50. The unlimited pointer distance is used here, as ScrollTo does its own limiting.
    view_->ScrollTo(0, static_cast<int>(static_cast<double>(total_) / H * (point.y - dragStartY_)) + dragStartOffset_);
  }
  // The list is told at once only when the thumb has moved since the last time, which spares it
  // work for moves that change nothing.
  if (thumb_.top != paintedTop_ || thumb_.bottom != paintedBottom_) {
    if (list_ != nullptr) list_->SendMessage(UM_LIST_SCROLL_CHANGED, 0, 0);
    Invalidate(FALSE);
    paintedTop_ = thumb_.top;
    paintedBottom_ = thumb_.bottom;
  }
  if (list_ != nullptr) list_->PostMessage(UM_LIST_WHEEL_SCROLLED, 0, 0);
}

void CUListScrollBar::OnMouseLeave() {
  if (leaveTracked_) {
    // A negative point fails each hover test in Paint, so no part stays lit.
    mouse_ = CPoint(-1, -1);
    Invalidate(FALSE);
  }
  leaveTracked_ = FALSE;
}

void CUListScrollBar::OnPaint() {
  CPaintDC dc(this);
  Paint(&dc);
}

void CUListScrollBar::Paint(CDC* target) {
  CRect client;
  GetClientRect(&client);
  const int W = CellWidth();
  const int A = CellHeight();
  const int H = client.Height();
  // The bar is put together in memory and copied in one go, so no half-drawn state shows. The
  // captured background goes in first, then track, arrows and thumb.
  CImageDC memory(std::max(client.Width(), 1), std::max(H, 1), list_ != nullptr ? list_->GetBackColour() : 0xFFFFFF);
  if (captured_) memory.BitBlt(0, 0, client.Width(), H, &background_, 0, 0, SRCCOPY);
  Gdiplus::Image* image = list_ != nullptr ? list_->GetScrollBarImage() : nullptr;
  if (image != nullptr && image->GetWidth() > 0 && A > 0) {
    Gdiplus::Graphics graphics(&memory);
    graphics.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHighQuality);
    graphics.SetInterpolationMode(Gdiplus::InterpolationModeNearestNeighbor);
    // Column and row choose a cell of the skin image; srcY and srcHeight cut a strip from it,
    // which is stretched to dest.
    auto cell = [&](int column, int row, const Gdiplus::Rect& dest, int srcY, int srcHeight) {
      graphics.DrawImage(image, dest, column * W, row * A + srcY, W, srcHeight, Gdiplus::UnitPixel);
    };
    cell(3, 0, Gdiplus::Rect(0, 0, W, H), 0, A);
    if (arrows_) {
      const bool onUp = mouse_.y >= 0 && mouse_.y <= A && mouse_.x >= 0;
      const bool onDown = mouse_.y >= H - A && mouse_.y <= H && mouse_.x >= 0;
      cell(0, onUp ? (leftDown_ ? 2 : 1) : 0, Gdiplus::Rect(0, 0, W, A), 0, A);
      cell(1, onDown ? (leftDown_ ? 2 : 1) : 0, Gdiplus::Rect(0, H - A, W, A), 0, A);
    }
    if (!thumb_.IsRectEmpty() && thumb_.bottom >= 0 && thumb_.bottom <= H) {
      const int row = leftDown_ ? 2 : (thumb_.PtInRect(mouse_) ? 1 : 0);
      // The ends keep their shape and only the middle stretches. With A 16 and a thumb 46 high,
      // each end takes 8 pixels and a strip 5 high from the cell is stretched over the 30 between.
      cell(2, row, Gdiplus::Rect(0, thumb_.top, W, A / 2), 0, A / 2);
      cell(2, row, Gdiplus::Rect(0, thumb_.bottom - A / 2, W, A / 2), A - A / 2, A / 2);
      cell(2, row, Gdiplus::Rect(0, thumb_.top + A / 2, W, thumb_.Height() - A), A / 3, A / 3);
    }
  }
  target->BitBlt(0, 0, client.Width(), H, &memory, 0, 0, SRCCOPY);
}
