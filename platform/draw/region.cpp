/*
 * Builds pixel regions from rectangles, ellipses and rounded rectangles, and combines them. Every
 * shape ends in SetRegion, which also marks the object valid, even when the region is empty. Edges
 * given in reverse order are normalized first.
 */
#include "platform/draw/region.h"

#include <QPainterPath>

#include "platform/draw/qt_convert.h"

BOOL CRgn::CreateRectRgn(int left, int top, int right, int bottom) {
  SetRegion(QRegion(qv::ToQRect(CRect(left, top, right, bottom)).normalized()));
  return TRUE;
}

BOOL CRgn::CreateRectRgnIndirect(LPCRECT rect) {
  if (!rect) return FALSE;
  return CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom);
}

BOOL CRgn::CreateEllipticRgn(int left, int top, int right, int bottom) {
  SetRegion(QRegion(qv::ToQRect(CRect(left, top, right, bottom)).normalized(), QRegion::Ellipse));
  return TRUE;
}

BOOL CRgn::CreateRoundRectRgn(int left, int top, int right, int bottom, int width, int height) {
  QPainterPath path;
  // Width and height are those of the whole corner ellipse, while Qt takes radii: 10 becomes 5.
  path.addRoundedRect(QRectF(qv::ToQRect(CRect(left, top, right, bottom)).normalized()), width / 2.0, height / 2.0);
  SetRegion(QRegion(path.toFillPolygon().toPolygon()));
  return TRUE;
}

int CRgn::CombineRgn(const CRgn* a, const CRgn* b, int mode) {
  if (!a) return 0;
  // Working on copies lets this object also be a or b. A null b counts as an empty region.
  QRegion r = a->Region();
  const QRegion other = b ? b->Region() : QRegion();
  switch (mode) {
    case RGN_AND: r = r.intersected(other); break;
    case RGN_OR: r = r.united(other); break;
    case RGN_XOR: r = r.xored(other); break;
    case RGN_DIFF: r = r.subtracted(other); break;
    case RGN_COPY: break;
    default: return 0;
  }
  SetRegion(r);
  // 1 is empty, 2 a single rectangle, 3 anything more: a square with a hole cut by RGN_DIFF gives
  // 3.
  if (r.isEmpty()) return 1;
  return r.rectCount() == 1 ? 2 : 3;
}

int CRgn::GetRgnBox(LPRECT rect) const {
  if (!rect) return 0;
  *rect = qv::FromQRect(region_.boundingRect());
  if (region_.isEmpty()) return 1;
  return region_.rectCount() == 1 ? 2 : 3;
}
