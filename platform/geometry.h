/*
 * Gives three plain int records, for a point, a size and a rectangle, and derives from each a
 * class that adds operations but no data. Values are built or copied, changed in place by methods
 * that move or resize them, and combined through operators that mostly hand back new values. A
 * rectangle is stored as four edges, so its width, height and emptiness are worked out from them
 * on each call. CRect also converts to a pointer to itself, which lets code written for the plain
 * records read or fill it.
 */
#pragma once
// Rectangles, points and sizes with the Windows conventions: right and bottom are
// exclusive, an empty rectangle has no area, nothing is normalised behind the caller's back.
#include <algorithm>

struct POINT { int x = 0; int y = 0; };
struct SIZE { int cx = 0; int cy = 0; };
struct RECT { int left = 0; int top = 0; int right = 0; int bottom = 0; };
using LPPOINT = POINT*;
using LPSIZE = SIZE*;
using LPRECT = RECT*;
using LPCRECT = const RECT*;

class CSize;

class CPoint : public POINT {
 public:
  CPoint() = default;
  CPoint(int px, int py) { x = px; y = py; }
  CPoint(const POINT& p) : POINT(p) {}
  void Offset(int dx, int dy) { x += dx; y += dy; }
  void Offset(const POINT& p) { Offset(p.x, p.y); }
  void SetPoint(int px, int py) { x = px; y = py; }
  bool operator==(const POINT& o) const { return x == o.x && y == o.y; }
  bool operator!=(const POINT& o) const { return !(*this == o); }
  CPoint operator+(const POINT& o) const { return {x + o.x, y + o.y}; }
  CPoint operator-(const POINT& o) const { return {x - o.x, y - o.y}; }
  CPoint operator-() const { return {-x, -y}; }
  CPoint& operator+=(const POINT& o) { Offset(o.x, o.y); return *this; }
  CPoint& operator-=(const POINT& o) { Offset(-o.x, -o.y); return *this; }
  inline CPoint operator+(const SIZE& s) const;
  inline CPoint operator-(const SIZE& s) const;
  inline CPoint& operator+=(const SIZE& s);
  inline CPoint& operator-=(const SIZE& s);
};

class CSize : public SIZE {
 public:
  CSize() = default;
  CSize(int w, int h) { cx = w; cy = h; }
  CSize(const SIZE& s) : SIZE(s) {}
  bool operator==(const SIZE& o) const { return cx == o.cx && cy == o.cy; }
  bool operator!=(const SIZE& o) const { return !(*this == o); }
  CSize operator+(const SIZE& o) const { return {cx + o.cx, cy + o.cy}; }
  CSize operator-(const SIZE& o) const { return {cx - o.cx, cy - o.cy}; }
  CSize& operator+=(const SIZE& o) { cx += o.cx; cy += o.cy; return *this; }
  CSize& operator-=(const SIZE& o) { cx -= o.cx; cy -= o.cy; return *this; }
};

inline CPoint CPoint::operator+(const SIZE& s) const { return {x + s.cx, y + s.cy}; }
inline CPoint CPoint::operator-(const SIZE& s) const { return {x - s.cx, y - s.cy}; }
inline CPoint& CPoint::operator+=(const SIZE& s) { Offset(s.cx, s.cy); return *this; }
inline CPoint& CPoint::operator-=(const SIZE& s) { Offset(-s.cx, -s.cy); return *this; }

class CRect : public RECT {
 public:
  CRect() = default;
  CRect(int l, int t, int r, int b) { left = l; top = t; right = r; bottom = b; }
  CRect(const RECT& r) : RECT(r) {}
  // A null pointer leaves the four zero edges from RECT's member initialisers.
  CRect(const RECT* r) { if (r) *static_cast<RECT*>(this) = *r; }
  CRect(const POINT& p, const SIZE& s) { left = p.x; top = p.y; right = p.x + s.cx; bottom = p.y + s.cy; }
  // The type of the second argument decides its meaning: a SIZE is an extent, a POINT is the
  // exclusive far corner. From (10, 20), a SIZE of 5 by 5 ends at (15, 25), while a POINT (5, 5)
  // gives right 5 and bottom 5.
  CRect(const POINT& topLeft, const POINT& bottomRight) {
    left = topLeft.x; top = topLeft.y; right = bottomRight.x; bottom = bottomRight.y;
  }

  // Callers hand a CRect wherever an LPRECT or LPCRECT is asked for.
  operator LPRECT() { return this; }
  // The pointer aims at this object itself, so it must not outlive the rectangle; one taken from a
  // temporary ends with the full expression.
  operator LPCRECT() const { return this; }

  // Negative when the edges are crossed; call NormalizeRect first if that can happen.
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  CSize Size() const { return {Width(), Height()}; }
  CPoint TopLeft() const { return {left, top}; }
  CPoint BottomRight() const { return {right, bottom}; }
  // Integer division drops the half towards zero: edges 0 and 5 give 2, edges -5 and 0 give -2.
  // The sum is formed in int, so both edges together must fit in one.
  CPoint CenterPoint() const { return {(left + right) / 2, (top + bottom) / 2}; }

  // Crossed edges count as empty too, not just equal ones. IsRectNull is narrower: (5, 5, 5, 5) is
  // empty but not null.
  bool IsRectEmpty() const { return right <= left || bottom <= top; }
  bool IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
  // With edges 0 and 10, 9 is inside and 10 is not, so two rectangles that share an edge share no
  // point.
  bool PtInRect(const POINT& p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
  bool EqualRect(const RECT* o) const { return o && *this == *o; }

  void SetRect(int l, int t, int r, int b) { left = l; top = t; right = r; bottom = b; }
  void SetRectEmpty() { SetRect(0, 0, 0, 0); }
  void CopyRect(const RECT* o) { if (o) *static_cast<RECT*>(this) = *o; }
  void OffsetRect(int dx, int dy) { left += dx; right += dx; top += dy; bottom += dy; }
  void OffsetRect(const POINT& p) { OffsetRect(p.x, p.y); }
  void OffsetRect(const SIZE& s) { OffsetRect(s.cx, s.cy); }
  // Moves by the distance from the present corner, which keeps the size: with left 10 and right
  // 30, moving to x 50 shifts by 40 and gives 50 and 70.
  void MoveToXY(int x, int y) { OffsetRect(x - left, y - top); }
  void MoveToXY(const POINT& p) { MoveToXY(p.x, p.y); }
  void MoveToX(int x) { OffsetRect(x - left, 0); }
  void MoveToY(int y) { OffsetRect(0, y - top); }
  // Each amount is applied on both sides, so the width grows by twice dx: 10 to 20 inflated by 3
  // becomes 7 to 23.
  void InflateRect(int dx, int dy) { left -= dx; top -= dy; right += dx; bottom += dy; }
  void InflateRect(const SIZE& s) { InflateRect(s.cx, s.cy); }
  // The argument is not an area here: its four fields are the amounts by which the edges of the
  // same name move outwards.
  void InflateRect(const RECT* r) { if (r) InflateRect(r->left, r->top, r->right, r->bottom); }
  void InflateRect(int l, int t, int r, int b) { left -= l; top -= t; right += r; bottom += b; }
  // Nothing stops at the middle: 0 to 4 deflated by 3 becomes 3 to 1, which IsRectEmpty reports as
  // empty.
  void DeflateRect(int dx, int dy) { InflateRect(-dx, -dy); }
  void DeflateRect(const SIZE& s) { DeflateRect(s.cx, s.cy); }
  void DeflateRect(const RECT* r) { if (r) DeflateRect(r->left, r->top, r->right, r->bottom); }
  void DeflateRect(int l, int t, int r, int b) { InflateRect(-l, -t, -r, -b); }
  void NormalizeRect() {
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
  }
  // Both return false and leave an empty rectangle when the result has no area;
  // an empty operand contributes nothing, as with the Windows functions.
  bool IntersectRect(const RECT* a, const RECT* b) { return a && b && IntersectRect(*a, *b); }
  // The overlap is worked out in r before this object is written, so a or b may be this very
  // rectangle. Spans 0 to 10 and 5 to 20 give 5 to 10; 0 to 10 and 10 to 20 only touch and give
  // false.
  bool IntersectRect(const RECT& a, const RECT& b) {
    const CRect ra(a), rb(b);
    CRect r(std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom));
    if (ra.IsRectEmpty() || rb.IsRectEmpty() || r.IsRectEmpty()) { SetRectEmpty(); return false; }
    *this = r;
    return true;
  }
  bool UnionRect(const RECT* a, const RECT* b) { return a && b && UnionRect(*a, *b); }
  // Gives the smallest rectangle around both, including any gap between them: 0 to 10 with 20 to
  // 30 gives 0 to 30.
  bool UnionRect(const RECT& a, const RECT& b) {
    const CRect ra(a), rb(b);
    if (ra.IsRectEmpty() && rb.IsRectEmpty()) { SetRectEmpty(); return false; }
    // Without these two cases an all-zero operand would drag the result to the origin: 50 to 60
    // would become 0 to 60.
    if (ra.IsRectEmpty()) { *this = rb; return true; }
    if (rb.IsRectEmpty()) { *this = ra; return true; }
    SetRect(std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom));
    return true;
  }
  CRect operator&(const RECT& o) const { CRect r; r.IntersectRect(*this, o); return r; }
  CRect operator|(const RECT& o) const { CRect r; r.UnionRect(*this, o); return r; }
  // The success flag is dropped here, so a miss shows only as a rectangle of zeros.
  CRect& operator&=(const RECT& o) { IntersectRect(CRect(*this), o); return *this; }
  CRect& operator|=(const RECT& o) { UnionRect(CRect(*this), o); return *this; }
  CRect operator+(const POINT& p) const { CRect r(*this); r.OffsetRect(p); return r; }
  CRect operator-(const POINT& p) const { CRect r(*this); r.OffsetRect(-p.x, -p.y); return r; }
  CRect& operator+=(const POINT& p) { OffsetRect(p); return *this; }
  CRect& operator-=(const POINT& p) { OffsetRect(-p.x, -p.y); return *this; }
  // Compares edges, not areas, so two empty rectangles at different places are unequal.
  bool operator==(const RECT& o) const { return left == o.left && top == o.top && right == o.right && bottom == o.bottom; }
  bool operator!=(const RECT& o) const { return !(*this == o); }
};
