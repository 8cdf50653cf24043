/*
 * Turns mouse input into scroll requests for the strip and draws the bar from sprite cells. The
 * bar never moves its own thumb: a click or drag scrolls the strip and tells the parent, and
 * position_, total_ and thumb_ change only when OnPosition receives new numbers. Painting and hit
 * testing both use that stored thumb_. A drag works from values saved at the press, because thumb_
 * may change while it lasts.
 */
#include "files/album/horizontal_scroll_bar.h"

#include <algorithm>

#include "files/album/album_messages.h"
#include "files/album/horizontal_scroll_view.h"
#include "platform/draw/memory_dc.h"
#include "platform/draw/window_dc.h"
#include "platform/window/window_api.h"

BEGIN_MESSAGE_MAP(CHorizontalScrollBar, CWnd)
  ON_MESSAGE(UM_SCROLLBAR_POSITION, &CHorizontalScrollBar::OnPosition)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_LBUTTONDOWN()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONUP()
  ON_WM_MOUSELEAVE()
END_MESSAGE_MAP()

namespace {

constexpr int kLeftArrowColumn = 4;
constexpr int kRightArrowColumn = 5;
constexpr int kThumbColumn = 6;
constexpr int kTrackColumn = 7;

}  // namespace

// The track leaves out both arrows and one cell, the cell being the thumb's least width. With a
// bar of 400, cells of 14 and a total of 2000, the track is 358 and the thumb 85 wide; position
// 500 puts it at 104 to 189. At the last position, 1600, it runs from 301 to 386, just at the
// right arrow.
CRect ComputeHorizontalThumb(int barWidth, int barHeight, int cellWidth, int position, int total) {
  // Zero is tested by itself because a bar of zero width would let it through to the division.
  if (total == 0 || total < barWidth) return CRect();
  const double track = barWidth - 3 * cellWidth;
  const double width = cellWidth + track / total * barWidth;
  const int left = static_cast<int>(cellWidth + track / total * position) + 1;
  const int right = std::min(left + static_cast<int>(width), barWidth - cellWidth);
  return CRect(left, 0, right, barHeight);
}

BOOL CHorizontalScrollBar::CreateBar(CWnd* parent) {
  return Create(QStringLiteral("QuorvexAlbumScrollBar"), CString(), WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), parent,
                0);
}

// Both pointers are kept without ownership and must stay valid while the bar uses them; either may
// be null.
void CHorizontalScrollBar::SetTarget(CHorizontalScrollView* strip, IScrollBarOwner* owner) {
  target_ = strip;
  owner_ = owner;
}

int CHorizontalScrollBar::CellWidth() const { return owner_ != nullptr ? owner_->GetScrollCellWidth() : 14; }
int CHorizontalScrollBar::CellHeight() const { return owner_ != nullptr ? owner_->GetScrollCellHeight() : 14; }

int CHorizontalScrollBar::ClientWidth() const {
  CRect client;
  GetClientRect(&client);
  return client.Width();
}

// The thumb is computed for the bar's present width, so after a resize it stays as it was until
// the next position message.
LRESULT CHorizontalScrollBar::OnPosition(WPARAM wParam, LPARAM lParam) {
  position_ = static_cast<int>(wParam);
  total_ = static_cast<int>(lParam);
  CRect client;
  GetClientRect(&client);
  thumb_ = ComputeHorizontalThumb(client.Width(), client.Height(), CellWidth(), position_, total_);
  Invalidate(FALSE);
  return 0;
}

// The position is passed on without a range check: at 20, the left arrow asks for -30.
void CHorizontalScrollBar::ScrollStripTo(int x) {
  if (target_ != nullptr) target_->ScrollToPosition(x);
}

// SendMessage returns only after the parent has handled it, so a position sent back meanwhile is
// already stored.
void CHorizontalScrollBar::TellParent() {
  if (CWnd* parent = GetParent()) parent->SendMessage(UM_ALBUM_SYNC_SCROLL, 0, 0);
}

void CHorizontalScrollBar::OnLButtonDown(UINT, CPoint point) {
  const int c = CellWidth();
  // The strip is asked for its position, since position_ is only as recent as the last message.
  const int position = target_ != nullptr ? target_->GetScrollX() : position_;
  pressed_ = TRUE;
  if (point.x < c) {
    ScrollStripTo(position - kArrowStep);
  } else if (point.x >= ClientWidth() - c) {
    ScrollStripTo(position + kArrowStep);
  } else if (!thumb_.IsRectEmpty() && point.x >= thumb_.left && point.x < thumb_.right) {
    // The start values stay fixed for the whole drag. Capture keeps the moves coming when the
    // mouse leaves the bar.
    dragStartX_ = point.x;
    dragStartPosition_ = position;
    dragStartThumb_ = thumb_;
    dragging_ = TRUE;
    SetCapture();
    Invalidate(FALSE);
    return;
  } else {
    ScrollStripTo(point.x < thumb_.left ? position - kPageStep : position + kPageStep);
  }
  TellParent();
  Invalidate(FALSE);
}

void CHorizontalScrollBar::OnMouseMove(UINT, CPoint point) {
  // Windows reports a leave once per request, so tracking_ is cleared in OnMouseLeave and the next
  // move asks again.
  if (!tracking_) {
    TRACKMOUSEEVENT track{};
    track.cbSize = sizeof(track);
    track.dwFlags = TME_LEAVE;
    track.hwndTrack = GetSafeHwnd();
    tracking_ = ::TrackMouseEvent(&track);
  }
  mouseX_ = point.x;
  mouseY_ = point.y;
  if (!dragging_) {
    Invalidate(FALSE);
    return;
  }
  const int c = CellWidth();
  const int W = ClientWidth();
  // The thumb stays between the arrows.
  const int offset = std::clamp(point.x - dragStartX_, c - dragStartThumb_.left, W - c - dragStartThumb_.right);
  if (W <= 0) return;
  const int before = target_ != nullptr ? target_->GetScrollX() : position_;
  // Each bar pixel stands for total_ / W strip pixels: with 2000 over 400, a drag of 40 from
  // position 500 asks for 700. Measuring from the press keeps rounding errors from adding up.
  ScrollStripTo(static_cast<int>(static_cast<double>(total_) / W * offset) + dragStartPosition_);
  const int after = target_ != nullptr ? target_->GetScrollX() : position_;
  // A move that leaves the strip where it was sends nothing to the parent.
  if (after != before) {
    TellParent();
    Invalidate(FALSE);
  }
}

void CHorizontalScrollBar::OnLButtonUp(UINT, CPoint) {
  if (dragging_) {
    dragging_ = FALSE;
    ReleaseCapture();
  }
  pressed_ = FALSE;
  Invalidate(FALSE);
}

void CHorizontalScrollBar::OnMouseLeave() {
  tracking_ = FALSE;
  // -1 stands for no mouse over the bar and keeps the hover tests in OnPaint false.
  mouseX_ = -1;
  mouseY_ = -1;
  Invalidate(FALSE);
}

void CHorizontalScrollBar::OnPaint() {
  // Made before the early return, because it is what marks the area as painted; without it Windows
  // would keep sending paint messages.
  CPaintDC paint(this);
  CRect client;
  GetClientRect(&client);
  if (client.IsRectEmpty()) return;
  const int W = client.Width();
  const int H = client.Height();
  const int c = CellWidth();
  const int a = CellHeight();
  CImageDC dc(W, H, owner_ != nullptr ? owner_->ScrollBarBackColour() : RGB(0x31, 0x31, 0x31));
  const QImage sprite = owner_ != nullptr ? owner_->ScrollBarSprite() : QImage();
  auto cell = [&](int column, int row, const CRect& dest, int srcX, int srcWidth) {
    if (!sprite.isNull() && dest.Width() > 0) dc.DrawQImage(dest, sprite, QRect(column * c + srcX, row * a, srcWidth, a));
  };
  // The track cell is stretched over the whole bar, so it has to come before the arrows and the
  // thumb.
  cell(kTrackColumn, 0, CRect(0, 0, W, H), 0, c);
  const bool overLeft = mouseX_ >= 0 && mouseX_ < c;
  const bool overRight = mouseX_ >= W - c;
  cell(kLeftArrowColumn, RowFor(overLeft, overLeft && pressed_), CRect(0, 0, c, H), 0, c);
  cell(kRightArrowColumn, RowFor(overRight, overRight && pressed_), CRect(W - c, 0, W, H), 0, c);
  // A thumb computed for a wider bar is left out if it would stick out of this one.
  if (!thumb_.IsRectEmpty() && thumb_.left >= 0 && thumb_.right <= W) {
    const bool overThumb = mouseX_ >= thumb_.left && mouseX_ < thumb_.right;
    const int row = RowFor(overThumb, dragging_ != FALSE);
    const int half = c / 2;
    // The ends keep their width and only the middle stretches. For a thumb at 104 to 189 with
    // cells of 14, the ends fill 104 to 111 and 182 to 189, and four sprite columns from the
    // cell's middle fill the rest.
    cell(kThumbColumn, row, CRect(thumb_.left, 0, thumb_.left + half, H), 0, half);
    cell(kThumbColumn, row, CRect(thumb_.right - half, 0, thumb_.right, H), c - half, half);
    cell(kThumbColumn, row, CRect(thumb_.left + half, 0, thumb_.right - half, H), c / 3, c / 3);
  }
  paint.DrawQImage(client, dc.Image(), QRect(0, 0, W, H));
}
