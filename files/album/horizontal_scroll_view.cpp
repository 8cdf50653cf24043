/*
 * Paints a row of thumbnails through an off-screen image and turns presses and steps into a
 * selection and a scroll position. SetItems fills three parallel lists, items_, names_ and
 * thumbnails_, that share one index; OnPaint asks ThumbnailOf for the pictures near the visible
 * part, which makes them on first need. scrollX_ is the content position at the client's left
 * edge, so painting subtracts it and hit testing adds it. A press or step sets selected_, adjusts
 * the scroll position and ends in SelectionMoved, which reports to the parent.
 */
#include "files/album/horizontal_scroll_view.h"

#include <QFileInfo>
#include <algorithm>
#include <memory>

#include "common/picture_processing.h"
#include "common/user_folders.h"
#include "files/album/album_messages.h"
#include "platform/draw/memory_dc.h"
#include "platform/draw/window_dc.h"
#include "platform/path_util.h"
#include "platform/window/owned_post.h"
#include "platform/window/virtual_keys.h"

BEGIN_MESSAGE_MAP(CHorizontalScrollView, CWnd)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_LBUTTONDOWN()
  ON_WM_KEYDOWN()
END_MESSAGE_MAP()

namespace {

// Leaves two pixels on each side of a cell (70 - 2 - 2), matching the offset of 2 at which OnPaint
// places a thumbnail.
constexpr int kThumbSide = 66;
constexpr int kExtentCut = 18;
constexpr COLORREF kStripColour = RGB(0x31, 0x31, 0x31);
constexpr COLORREF kSelectedColour = RGB(0xFF, 0xB4, 0x00);

void FrameCell(CDC& dc, int x, COLORREF colour) {
  constexpr int kFrame = 2;
  // The square covers pixels 1 to 68 of the cell while the thumbnail starts at 2, so the frame
  // overlaps the picture's edge and has to be drawn after it.
  const CRect cell(x + 1, 1, x + 1 + 68, 1 + 68);
  dc.FillSolidRect(cell.left, cell.top, cell.Width(), kFrame, colour);
  dc.FillSolidRect(cell.left, cell.bottom - kFrame, cell.Width(), kFrame, colour);
  dc.FillSolidRect(cell.left, cell.top, kFrame, cell.Height(), colour);
  dc.FillSolidRect(cell.right - kFrame, cell.top, kFrame, cell.Height(), colour);
}

// A file that is missing, or that does not decode (no size to scale by), shows the
// strip's placeholder.
QImage ThumbnailSource(const CString& item) {
  const QString path = qv::NativePath(item);
  QImage picture;
  if (QFileInfo::exists(path)) picture = LoadPictureFile(path);
  if (picture.isNull() || picture.width() <= 0 || picture.height() <= 0)
    picture = LoadPictureFile(GetSkinImagePath("album_img_noImg_underList.png"));
  return picture;
}

}  // namespace

CSize AlbumThumbnailSize(int width, int height) {
  if (width <= 0 || height <= 0) return CSize(kThumbSide, kThumbSide);
  const double w = width;
  const double h = height;
  // The first matching test wins: 50 x 20 gives 66 x 26, 50 x 100 gives 66 x 132 and 1000 x 500
  // gives 132 x 66. Fractions are cut off, and one side may exceed the cell.
  if (width < kThumbSide) return CSize(kThumbSide, static_cast<int>(h / w * kThumbSide));
  if (height < kThumbSide) return CSize(static_cast<int>(w / h * kThumbSide), kThumbSide);
  if (width <= height) return CSize(kThumbSide, static_cast<int>(h / w * kThumbSide));
  return CSize(static_cast<int>(w / h * kThumbSide), kThumbSide);
}

BOOL CHorizontalScrollView::CreateStrip(CWnd* parent) {
  return Create(QStringLiteral("QuorvexAlbumStrip"), CString(), WS_CHILD | WS_VISIBLE | WS_HSCROLL, CRect(0, 0, 0, 0),
                parent, kControlId);
}

void CHorizontalScrollView::SetItems(const CStringArray& items, const CStringArray& names) {
  items_.clear();
  names_.clear();
  thumbnails_.clear();  // one cache entry per item, so no item ever shows another's picture
  for (qsizetype i = 0; i < items.size(); ++i) {
    items_.append(items[i]);
    names_.append(i < names.size() ? names[i] : CString());
    thumbnails_.emplace_back();
  }
  // Runs after the loop because the limit depends on the new item count.
  scrollX_ = std::min(scrollX_, GetScrollLimit());
  Invalidate(FALSE);
}

int CHorizontalScrollView::GetExtent() const { return std::max(0, GetItemCount() * kCell - kExtentCut); }

int CHorizontalScrollView::ClientWidth() const {
  CRect client;
  GetClientRect(&client);
  return client.Width();
}

int CHorizontalScrollView::GetScrollLimit() const { return std::max(0, GetExtent() - ClientWidth()); }

void CHorizontalScrollView::ScrollToPosition(int x) {
  // The limit is at least 0, as std::clamp needs. Ten items in a 500-pixel view have an extent of
  // 682 and a limit of 182, so a request for 200 ends at 182.
  scrollX_ = std::clamp(x, 0, GetScrollLimit());
  Invalidate(FALSE);
}

const QImage* CHorizontalScrollView::Thumbnail(int index) const {
  // The pointer leads into the cache and holds until the next SetItems.
  if (index < 0 || index >= static_cast<int>(thumbnails_.size()) || thumbnails_[index].isNull()) return nullptr;
  return &thumbnails_[index];
}

void CHorizontalScrollView::SelectionMoved() {
  // selected_ must name an existing item here, since both lists are read with it.
  Invalidate(FALSE);
  if (CWnd* parent = GetParent()) {
    parent->SendMessage(UM_ALBUM_SYNC_SCROLL, 0, 0);
    qv::PostOwned(parent->GetSafeHwnd(), UM_ALBUM_SHOW_ITEM,
                  std::make_unique<AlbumShowItem>(AlbumShowItem{names_[selected_], items_[selected_]}));
  }
}

void CHorizontalScrollView::OnLButtonDown(UINT, CPoint point) {
  SetFocus();
  // Converts to content coordinates: a press at 50 with scrollX_ 100 is 150, which is cell 2.
  pressX_ = point.x + scrollX_;
  pressY_ = point.y;
  const int index = pressX_ / kCell;
  if (index >= GetItemCount()) return;
  selected_ = index;
  const int width = ClientWidth();
  // A cell touching or passing the right edge is aligned to it: cell 4 ends at 350, so a 300-pixel
  // view at 0 scrolls to 50.
  if ((index + 1) * kCell >= scrollX_ + width)
    ScrollToPosition((index + 1) * kCell - width);
  else if (scrollX_ >= index * kCell)
    ScrollToPosition(index * kCell);
  SelectionMoved();
}

void CHorizontalScrollView::SelectNext() {
  // With nothing selected (-1) a step picks item 0; in an empty strip -1 >= -1 ends it here.
  if (selected_ >= GetItemCount() - 1) return;
  ++selected_;
  const int width = ClientWidth();
  if ((selected_ + 1) * kCell >= scrollX_ + width) ScrollToPosition((selected_ + 1) * kCell - width);
  SelectionMoved();
}

void CHorizontalScrollView::SelectPrevious() {
  // The upper test stops an index that a shorter item list has left beyond the end.
  if (selected_ <= 0 || selected_ > GetItemCount() - 1) return;
  --selected_;
  if (scrollX_ >= selected_ * kCell) ScrollToPosition(selected_ * kCell);
  SelectionMoved();
}

// Home and End step by one item like the arrows.
void CHorizontalScrollView::OnKeyDown(UINT key, UINT, UINT) {
  UINT command = 0;
  if (key == VK_PRIOR || key == VK_HOME || key == VK_LEFT) command = kPreviousCommand;
  if (key == VK_NEXT || key == VK_END || key == VK_RIGHT) command = kNextCommand;
  if (command != 0)
    if (CWnd* parent = GetParent()) parent->SendMessage(WM_COMMAND, command, 0);
}

const QImage& CHorizontalScrollView::ThumbnailOf(int index) {
  QImage& cached = thumbnails_[index];
  if (!cached.isNull()) return cached;
  QImage picture = ThumbnailSource(items_[index]);
  const CSize size = AlbumThumbnailSize(picture.width(), picture.height());
  ApplyExifOrientation(picture);
  cached = ScaleImage(picture, size.cx, size.cy, false);
  return cached;
}

void CHorizontalScrollView::OnPaint() {
  CPaintDC paint(this);
  CRect client;
  GetClientRect(&client);
  if (client.IsRectEmpty()) return;
  CImageDC dc(client.Width(), client.Height());
  dc.FillSolidRect(&client, kStripColour);
  for (int i = 0; i < GetItemCount(); ++i) {
    const int left = i * kCell;
    // Cells more than one cell width outside the view are skipped, so their files are not decoded
    // yet. At scrollX_ 300 and width 300, cells 3 to 9 are drawn.
    if (left + kCell < scrollX_ - kCell || left > scrollX_ + client.Width() + kCell) continue;
    const int x = left - scrollX_;
    const QImage& thumbnail = ThumbnailOf(i);
    dc.DrawQImage(CRect(x + 2, 2, x + 2 + thumbnail.width(), 2 + thumbnail.height()), thumbnail, thumbnail.rect());
    FrameCell(dc, x, i == selected_ ? kSelectedColour : kStripColour);
  }
  const int end = GetItemCount() * kCell - scrollX_;
  // Covers the part of a wide last thumbnail that runs past its own cell.
  if (end < client.Width()) dc.FillSolidRect(end, 0, client.Width() - end, client.Height(), kStripColour);
  paint.DrawQImage(client, dc.Image(), QRect(0, 0, client.Width(), client.Height()));
}
