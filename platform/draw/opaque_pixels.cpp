// Whether an area of a picture is opaque to its last pixel.
#include "platform/draw/opaque_pixels.h"

namespace qv {

bool IsOpaque(const QImage& image, const QRect& area) {
  if (!image.hasAlphaChannel()) return true;
  if (image.format() != QImage::Format_ARGB32_Premultiplied && image.format() != QImage::Format_ARGB32) return false;
  const QRect r = area.intersected(image.rect());
  for (int y = r.top(); y <= r.bottom(); ++y) {
    const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y)) + r.left();
    QRgb all = 0xFFFFFFFFu;
    for (int x = 0; x < r.width(); ++x) all &= line[x];
    if ((all >> 24) != 0xFFu) return false;
  }
  return true;
}

}  // namespace qv
