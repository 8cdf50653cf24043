#pragma once
// The one place where the Windows value types meet Qt's: rectangles (right and
// bottom exclusive on our side, width and height on Qt's), points, sizes and
// COLORREF (0x00BBGGRR) against QColor/QRgb (0xAARRGGBB).
#include <QColor>
#include <QPoint>
#include <QRect>
#include <QRectF>
#include <QSize>

#include "platform/geometry.h"
#include "platform/win_types.h"

namespace qv {

inline QRect ToQRect(const RECT& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }
inline QRectF ToQRectF(const RECT& r) { return QRectF(r.left, r.top, r.right - r.left, r.bottom - r.top); }
inline CRect FromQRect(const QRect& r) { return CRect(r.x(), r.y(), r.x() + r.width(), r.y() + r.height()); }
inline QPoint ToQPoint(const POINT& p) { return QPoint(p.x, p.y); }
inline CPoint FromQPoint(const QPoint& p) { return CPoint(p.x(), p.y()); }
inline QSize ToQSize(const SIZE& s) { return QSize(s.cx, s.cy); }
inline CSize FromQSize(const QSize& s) { return CSize(s.width(), s.height()); }

// A COLORREF is always opaque.
inline QColor ToQColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }
inline QRgb ToQRgb(COLORREF c) { return qRgb(GetRValue(c), GetGValue(c), GetBValue(c)); }
inline COLORREF FromQColor(const QColor& c) { return RGB(c.red(), c.green(), c.blue()); }
inline COLORREF FromQRgb(QRgb c) { return RGB(qRed(c), qGreen(c), qBlue(c)); }

// ARGB as the GDI+-like layer keeps it (0xAARRGGBB, the same order as QRgb).
inline QColor ArgbToQColor(std::uint32_t argb) { return QColor::fromRgba(argb); }
inline std::uint32_t QColorToArgb(const QColor& c) { return c.rgba(); }
inline std::uint32_t ColorRefToArgb(COLORREF c, int alpha = 255) {
  return (static_cast<std::uint32_t>(alpha & 0xFF) << 24) | (static_cast<std::uint32_t>(GetRValue(c)) << 16) |
         (static_cast<std::uint32_t>(GetGValue(c)) << 8) | GetBValue(c);
}
inline COLORREF ArgbToColorRef(std::uint32_t argb) {
  return RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
}

}  // namespace qv
