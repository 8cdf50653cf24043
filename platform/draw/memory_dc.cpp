/*
 * Binds a drawing context to an image it owns, or to a caller's pixmap, and copies a parent
 * widget's pixels into such a context. Each way of replacing the image checks its input, calls
 * DeleteDC, swaps image_ and attaches again. That order matters because a painter must not outlive
 * the image it paints on.
 */
#include "platform/draw/memory_dc.h"

#include <QWidget>

#include "platform/draw/qt_convert.h"

CImageDC::CImageDC(int width, int height, COLORREF fill) { CreateImage(width, height, fill); }

BOOL CImageDC::CreateImage(int width, int height, COLORREF fill) {
  if (width <= 0 || height <= 0) return FALSE;
  DeleteDC();
  image_ = QImage(width, height, QImage::Format_ARGB32_Premultiplied);
  image_.fill(qv::ToQColor(fill));
  return AttachImage(&image_);
}

BOOL CImageDC::ReuseImage(QImage image, int width, int height, COLORREF fill) {
  if (!TakeOrMakeImage(std::move(image), width, height)) return FALSE;
  image_.fill(qv::ToQColor(fill));
  return AttachImage(&image_);
}

BOOL CImageDC::ReuseImageUnfilled(QImage image, int width, int height) {
  if (!TakeOrMakeImage(std::move(image), width, height)) return FALSE;
  return AttachImage(&image_);
}

// The given image when it has the size and no other holder, else a new one.
BOOL CImageDC::TakeOrMakeImage(QImage image, int width, int height) {
  if (width <= 0 || height <= 0) return FALSE;
  DeleteDC();
  // isDetached holds only when the caller moved its image in; a copy kept outside shares the
  // pixels and forces a new image here.
  const bool fits = image.width() == width && image.height() == height &&
                    image.format() == QImage::Format_ARGB32_Premultiplied && image.isDetached();
  image_ = fits ? std::move(image) : QImage(width, height, QImage::Format_ARGB32_Premultiplied);
  return !image_.isNull();
}

BOOL CImageDC::CreateFromImage(const QImage& image) {
  if (image.isNull()) return FALSE;
  DeleteDC();
  image_ = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  return AttachImage(&image_);
}

const QImage& CImageDC::Image() { return image_; }

QImage CImageDC::TakeImage() {
  // Drawing ends before the move, so the pixels leave with no painter on them.
  DeleteDC();
  return std::move(image_);
}

QPixmap CImageDC::ToPixmap() { return QPixmap::fromImage(image_); }

namespace qv {

bool CaptureParentPixels(QWidget* child, CImageDC* out) {
  if (!child || !out) return false;
  QWidget* parent = child->parentWidget();
  const QRect area = child->geometry();
  if (!parent || area.isEmpty()) return false;
  if (!out->CreateImage(area.width(), area.height(), RGB(255, 255, 255))) return false;
  // Render into a separate image: the DC's own painter is active on its image.
  QImage pixels(area.size(), QImage::Format_ARGB32_Premultiplied);
  pixels.fill(Qt::white);
  // The child's geometry is in the parent's coordinates, so it serves directly as the source
  // region, and its top left corner lands at 0,0 of pixels. Without the DrawChildren flag the
  // child does not paint itself into its own background.
  parent->render(&pixels, QPoint(), QRegion(area), QWidget::DrawWindowBackground);
  out->DrawQImage(CRect(0, 0, area.width(), area.height()), pixels, QRect());
  return true;
}

PixmapDC::PixmapDC(QPixmap* pixmap) {
  if (pixmap && !pixmap->isNull() && painter_.begin(pixmap)) AttachPainter(&painter_);
}

PixmapDC::~PixmapDC() {
  // painter_ is destroyed before the CDC base, so the base has to let go of it here, while it
  // still exists.
  DeleteDC();
  if (painter_.isActive()) painter_.end();
}

}  // namespace qv
