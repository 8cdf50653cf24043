/*
 * Gives windows their drawing contexts. Inside a paint event a context attaches to the window's
 * active painter; otherwise it attaches to an image of its own, so callers can draw either way.
 * The factory functions do the same for handlers that are passed a CDC, and each context AttachDc
 * allocates is freed by ReleaseDc.
 */
#include "platform/draw/window_dc.h"

#include <QPainter>
#include <QWidget>

#include "platform/draw/qt_convert.h"
#include "platform/window/wnd.h"

namespace {

CDC* AttachDc(QPainter* painter, CWnd*) {
  auto* dc = new CDC;
  dc->AttachPainter(painter);
  return dc;
}

void ReleaseDc(CDC* dc) { delete dc; }

// Installed when the program starts, so erase and owner-draw handlers get a DC
// even before any CPaintDC has been made.
const bool kFactoryInstalled = (qv::InstallPaintDcFactory(), true);

QImage SnapshotOf(CWnd* window) {
  QWidget* widget = window ? window->GetWidget() : nullptr;
  // A zero-sized QImage would be null and could not be painted on, hence the single white pixel.
  if (!widget || widget->size().isEmpty()) {
    QImage one(1, 1, QImage::Format_ARGB32_Premultiplied);
    one.fill(Qt::white);
    return one;
  }
  QImage image(widget->size(), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  widget->render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
  return image;
}

}  // namespace

namespace qv {
bool CaptureParentPixels(CWnd* child, CImageDC* out) {
  return child && CaptureParentPixels(child->GetWidget(), out);
}

void InstallPaintDcFactory() {
  (void)kFactoryInstalled;
  SetPaintDcFactory(&AttachDc, &ReleaseDc);
}
}  // namespace qv

CPaintDC::CPaintDC(CWnd* window) {
  qv::InstallPaintDcFactory();
  QPainter* painter = window ? window->GetPaintPainter() : nullptr;
  if (painter && AttachPainter(painter)) {
    m_ps.rcPaint = window->GetPaintRect();
    // Drawing is limited to the area being repainted; an empty rectangle sets no clip.
    if (!CRect(m_ps.rcPaint).IsRectEmpty()) SetSystemClip(QRegion(qv::ToQRect(m_ps.rcPaint)));
  } else {
    fallback_ = QImage(1, 1, QImage::Format_ARGB32_Premultiplied);
    AttachImage(&fallback_);
  }
  m_ps.hdc = this;
}

// fallback_ goes before the CDC base does, so the context must be released here first.
CPaintDC::~CPaintDC() { DeleteDC(); }

CClientDC::CClientDC(CWnd* window) {
  QPainter* painter = window ? window->GetPaintPainter() : nullptr;
  if (painter && AttachPainter(painter)) return;
  snapshot_ = SnapshotOf(window);
  AttachImage(&snapshot_);
}

CClientDC::~CClientDC() { DeleteDC(); }
