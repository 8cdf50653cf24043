/*
 * Paints a skinned vertical scroll bar and turns drags on it into scroll positions for the edit
 * that owns it. The edit's state arrives in OnScrollSync and is kept in metrics_; the mouse
 * handlers add the pressed or hovered part, and PaintTo maps all of it to image cells. A drag is
 * measured from the press point and moves the thumb at once, without waiting for the edit to
 * report back. Heights in metrics_ are refreshed before each use because the window may have been
 * resized.
 */
#include "ui/skin/rich_edit_scroll_bar.h"

#include "common/settings_reader.h"
#include "common/site_values.h"
#include "common/user_folders.h"
#include "platform/draw/window_dc.h"
#include "platform/window/window_api.h"
#include "ui/skin/mem_dc.h"
#include "ui/skin/skin_image.h"

// ---- metrics ----

int RichScrollMetrics::PartAt(int y) const {
  // The top is tested first, so where both bands overlap in a very short bar the top wins. With
  // height 200 and cells of 20, y up to 20 is part 1 and y from 180 is part 3.
  if (y <= cellHeight) return 1;
  if (y >= clientHeight - cellHeight) return 3;
  return 2;
}

int RichScrollMetrics::ThumbTop() const {
  if (total <= 0) return 0;
  const int track = arrows ? clientHeight - 2 * cellHeight : clientHeight;
  // The cast keeps the fraction that integer division would drop. Height 200, cells of 20 with
  // arrows, total 800, position 200: the track is 160, the thumb starts 40 down it, and the top
  // arrow makes that 60.
  const int top = static_cast<int>(static_cast<double>(position) / total * track);
  return arrows ? top + cellHeight : top;
}

int RichScrollMetrics::ThumbHeight() const {
  if (total <= 0) return 0;
  const int track = arrows ? clientHeight - 2 * cellHeight : clientHeight;
  return static_cast<int>(static_cast<double>(clientHeight) / total * track);
}

int RichScrollMetrics::DraggedPosition(int startPosition, int dy) const {
  if (page <= 0) return 0;
  // Pixels become scroll units by total / page: with page 200 and total 1000, 10 pixels give 50,
  // less 2. The wide type keeps dy * total from overflowing.
  int next = startPosition + static_cast<int>(static_cast<long long>(dy) * total / page) - 2;
  // The lower limit is applied last, so a page larger than the total ends at 0, not below it.
  next = std::min(next, total - page + 2);
  return std::max(next, 0);
}

// ---- the bar ----

BEGIN_MESSAGE_MAP(CURichEditScrollBar, CWnd)
  ON_MESSAGE(UM_RICHEDIT_SCROLL_SYNC, &CURichEditScrollBar::OnScrollSync)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_MOUSEMOVE()
  ON_WM_MOUSELEAVE()
END_MESSAGE_MAP()

CURichEditScrollBar::CURichEditScrollBar() = default;
// The window goes first, while the members its handlers use still exist.
CURichEditScrollBar::~CURichEditScrollBar() { DestroyWindow(); }

BOOL CURichEditScrollBar::Create(CWnd* parent, CWnd* owner, const CString& imageName, const RECT& rect,
                                 COLORREF background, BOOL arrows) {
  owner_ = owner;
  background_ = background;
  arrows_ = arrows;
  WNDCLASS wc;
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpszClassName = QStringLiteral("URichEditScrollBar");
  RegisterWindowClass(wc);
  SetSkinImage(imageName);
  if (!CWnd::Create(wc.lpszClassName, QStringLiteral("URichEditScrollBar"),
                    WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, rect, parent, 0)) {
    return FALSE;
  }
  // Ask the edit for its scroll state at once.
  if (owner_ != nullptr) owner_->PostMessage(UM_RICHEDIT_SCROLL_SYNC, static_cast<WPARAM>(m_hWnd), 0);
  return TRUE;
}

void CURichEditScrollBar::SetSkinImage(const CString& imageName) {
  // A name whose image did not load is tried again; a loaded one is kept.
  if (imageName == imageName_ && image_) return;
  imageName_ = imageName;
  image_ = qv::LoadSkinImage(imageName);
}

int CURichEditScrollBar::ColumnCount() const {
  const CString wide = ReadIniCached(QStringLiteral("TREE"), QStringLiteral("SCROLLBAR_WIDE"),
                                     QStringLiteral("Client.ini"), QStringLiteral("N"));
  return wide == QLatin1String("Y") ? 8 : 9;
}

CSize CURichEditScrollBar::CellSize() const {
  if (!image_ || image_->GetWidth() == 0) return CSize(0, 0);
  return CSize(static_cast<int>(image_->GetWidth()) / ColumnCount(), static_cast<int>(image_->GetHeight()) / 3);
}

LRESULT CURichEditScrollBar::OnScrollSync(WPARAM wParam, LPARAM lParam) {
  const auto* info = reinterpret_cast<const SCROLLINFO*>(wParam);
  // wParam carries a pointer, so the sender's SCROLLINFO must stay alive until this handler has
  // run.
  if (info == nullptr) return 0;
  int total = 0, position = 0;
  if (info->nPage != 0) {
    position = info->nPos - 2;
    total = info->nMax;
  }
  const int page = static_cast<int>(lParam);
  // A repeated state costs no repaint.
  if (position == metrics_.position && total == metrics_.total && page == metrics_.page) return 0;
  metrics_.position = position;
  metrics_.total = total;
  metrics_.page = page;
  Invalidate(FALSE);
  return 0;
}

void CURichEditScrollBar::OnLButtonDown(UINT, CPoint point) {
  if (qv::SiteValues().Get(&SiteEditionValues::richScrollPressNotifiesParent) && GetParent() != nullptr) {
    GetParent()->SendMessage(UM_RICHEDIT_SCROLL_PRESSED, 0, 0);
  }
  dragStart_ = point;
  dragStartPosition_ = metrics_.position;
  dragging_ = TRUE;
  CRect client;
  GetClientRect(&client);
  metrics_.clientHeight = client.Height();
  metrics_.cellHeight = CellSize().cy;
  part_ = static_cast<BYTE>(metrics_.PartAt(point.y));
  Invalidate(FALSE);
  // Capture keeps the moves and the release coming when the pointer leaves the narrow bar.
  SetCapture();
}

void CURichEditScrollBar::OnLButtonUp(UINT, CPoint) {
  dragging_ = FALSE;
  Invalidate(FALSE);
  ReleaseCapture();
}

void CURichEditScrollBar::OnMouseMove(UINT, CPoint point) {
  if (dragging_) {
    const int next = metrics_.DraggedPosition(dragStartPosition_, point.y - dragStart_.y);
    if (owner_ != nullptr) owner_->PostMessage(UM_RICHEDIT_SCROLL_SYNC, static_cast<WPARAM>(m_hWnd), next);
    metrics_.position = next;
    Invalidate(FALSE);
    return;
  }
  // Leave tracking ends with each leave message, so OnMouseLeave clears the flag and the next move
  // asks again.
  if (!leaveTracked_) {
    TRACKMOUSEEVENT track;
    track.dwFlags = TME_LEAVE;
    track.hwndTrack = m_hWnd;
    TrackMouseEvent(&track);
    leaveTracked_ = TRUE;
    hovering_ = TRUE;
    CRect client;
    GetClientRect(&client);
    metrics_.clientHeight = client.Height();
    metrics_.cellHeight = CellSize().cy;
    part_ = static_cast<BYTE>(metrics_.PartAt(point.y));
    Invalidate(FALSE);
  }
}

void CURichEditScrollBar::OnMouseLeave() {
  hovering_ = FALSE;
  leaveTracked_ = FALSE;
  Invalidate(FALSE);
}

int CURichEditScrollBar::RowFor(int part) const {
  // The pressed row wins over hover while both flags are set.
  if (dragging_ && part_ == part) return 2;
  if (hovering_ && part_ == part) return 1;
  return 0;
}

void CURichEditScrollBar::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  CUMemDC memory(&dc, &client);
  PaintTo(memory, client);
  memory.CopyToTarget();
}

void CURichEditScrollBar::PaintTo(CDC& dc, const CRect& client) {
  const CSize cell = CellSize();
  metrics_.clientHeight = client.Height();
  metrics_.cellHeight = cell.cy;
  metrics_.arrows = arrows_ != FALSE;
  if (!metrics_.CanScroll() || !enabled_ || cell.cx <= 0) {
    dc.FillSolidRect(&client, background_);
    return;
  }
  Gdiplus::Graphics g(&dc);
  g.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
  auto draw = [&](int column, int row, const Gdiplus::Rect& dest, int inset) {
    // The inset trims the source cell, not the target: a 20 pixel cell with inset 3 is read from
    // (3, 3) as 14 by 14 and stretched over dest.
    g.DrawImage(image_.get(), dest, column * cell.cx + inset, row * cell.cy + inset, cell.cx - 2 * inset,
                cell.cy - 2 * inset, Gdiplus::UnitPixel);
  };
  draw(3, 0, Gdiplus::Rect(0, 0, client.Width(), client.Height()), 0);
  if (arrows_) {
    draw(0, RowFor(1), Gdiplus::Rect(0, 0, cell.cx, cell.cy), 0);
    draw(1, RowFor(3), Gdiplus::Rect(0, client.Height() - cell.cy, cell.cx, cell.cy), 0);
  }
  draw(2, RowFor(2), Gdiplus::Rect(0, metrics_.ThumbTop(), cell.cx, metrics_.ThumbHeight()), 3);
}
