#pragma once
// Device contexts over images: one that owns (or borrows) a QImage, and the
// capture of a parent widget's own pixels behind a child, which transparent
// controls paint over.
#include <QImage>
#include <QPixmap>

#include "platform/draw/dc.h"

class QWidget;

class CImageDC : public CDC {
 public:
  CImageDC() = default;
  // A DC over a new image of the size, filled with the colour.
  CImageDC(int width, int height, COLORREF fill = RGB(255, 255, 255));
  ~CImageDC() override { DeleteDC(); }  // the painter ends before the image goes
  // Replaces the image with a new one of the size (filled), or with a copy of one.
  BOOL CreateImage(int width, int height, COLORREF fill = RGB(255, 255, 255));
  BOOL CreateFromImage(const QImage& image);
  // The same as CreateImage, drawing into the given image when it has the size and
  // no other holder (its pages are already the process's: no fresh memory to fault
  // in); else into a new one.
  BOOL ReuseImage(QImage image, int width, int height, COLORREF fill = RGB(255, 255, 255));
  // The same, not filled: for a caller whose first drawing covers every pixel opaquely
  // (the pixels start as whatever the image held, or undefined in a new one).
  BOOL ReuseImageUnfilled(QImage image, int width, int height);
  // The pixels drawn so far (the painter is flushed first).
  const QImage& Image();
  // Ends drawing and hands the image over without copying it (an image still under
  // its painter is copied whole on every assignment); the DC is empty afterwards.
  QImage TakeImage();
  QPixmap ToPixmap();

 private:
  BOOL TakeOrMakeImage(QImage image, int width, int height);
  QImage image_;
};

namespace qv {

// Paints the parent's own content (background and paint handler, no child
// widgets) under the child's rectangle into out, sized like the child. False when
// the child has no parent or no size.
bool CaptureParentPixels(QWidget* child, CImageDC* out);

// A DC over a QPixmap for as long as it lives: drawing ends when it is destroyed.
class PixmapDC : public CDC {
 public:
  explicit PixmapDC(QPixmap* pixmap);
  ~PixmapDC() override;

 private:
  QPainter painter_;
};

}  // namespace qv
