/*
 * Cuts pictures into equally sized tiles and hands them out by index. Create sets the tile size
 * and empties the list, and Add refuses pictures until that has succeeded. Add works on an ARGB
 * copy, so the caller's picture keeps its mask pixels.
 */
#include "platform/draw/image_list.h"

BOOL CImageList::Create(int cx, int cy, UINT, int, int) {
  if (cx <= 0 || cy <= 0) return FALSE;
  cx_ = cx;
  cy_ = cy;
  images_.clear();
  created_ = TRUE;
  return TRUE;
}

BOOL CImageList::DeleteImageList() {
  const BOOL had = created_;
  images_.clear();
  created_ = FALSE;
  return had;
}

int CImageList::Add(const QImage& picture, COLORREF maskColour) {
  if (!created_ || picture.isNull()) return -1;
  QImage source = picture.convertToFormat(QImage::Format_ARGB32);
  const QRgb mask = qRgb(GetRValue(maskColour), GetGValue(maskColour), GetBValue(maskColour));
  for (int y = 0; y < source.height(); ++y)
    for (int x = 0; x < source.width(); ++x)
      if ((source.pixel(x, y) & 0xFFFFFF) == (mask & 0xFFFFFF) && qAlpha(source.pixel(x, y)) == 255)
        source.setPixel(x, y, 0);
  const int first = GetImageCount();
  // Only whole tiles are cut: with cx_ 16, a 40-pixel-wide picture gives tiles at 0 and 16 and its
  // last 8 columns are dropped. A picture narrower than one tile still gives one, padded with
  // transparency.
  for (int x = 0; x + cx_ <= source.width() || (x == 0 && source.width() < cx_); x += cx_) {
    QImage image(cx_, cy_, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int yy = 0; yy < cy_ && yy < source.height(); ++yy)
      for (int xx = 0; xx < cx_ && x + xx < source.width(); ++xx) image.setPixel(xx, yy, source.pixel(x + xx, yy));
    images_.push_back(image);
    if (source.width() < cx_) break;
  }
  return first;
}

QImage CImageList::GetImage(int index) const {
  return index >= 0 && index < GetImageCount() ? images_[static_cast<size_t>(index)] : QImage();
}
