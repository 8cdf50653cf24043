/*
 * Pins down the rectangle, point, size and colour arithmetic that the drawing code shares with
 * Windows, and its conversion to and from Qt. Rectangles leave out their right and bottom edges,
 * and those with no area count as empty in intersections and unions. Most checks are table rows of
 * operands and expected coordinates.
 */
#include <gtest/gtest.h>

#include "support/geometry_printers.h"

#include "platform/draw/qt_convert.h"
#include "platform/geometry.h"

namespace {

// One pair of operands with both outcomes: the flag each operation returns and the rectangle it
// leaves behind.
struct RectCase {
  const char* what;
  CRect a, b;
  bool intersects;
  CRect intersection;
  bool unites;
  CRect united;
};

TEST(CRectTest, IntersectAndUnionFollowWindows) {
  const RectCase cases[] = {
      {"overlap", {0, 0, 10, 10}, {5, 5, 15, 15}, true, {5, 5, 10, 10}, true, {0, 0, 15, 15}},
      {"edges only touch: right is exclusive", {0, 0, 10, 10}, {10, 0, 20, 10}, false, {}, true, {0, 0, 20, 10}},
      {"disjoint", {0, 0, 5, 5}, {7, 7, 9, 9}, false, {}, true, {0, 0, 9, 9}},
      {"one inside the other", {0, 0, 20, 20}, {5, 5, 6, 6}, true, {5, 5, 6, 6}, true, {0, 0, 20, 20}},
      {"empty operand adds nothing to a union", {0, 0, 10, 10}, {50, 50, 50, 60}, false, {}, true, {0, 0, 10, 10}},
      {"both empty", {3, 3, 3, 3}, {4, 4, 2, 2}, false, {}, false, {}},
      {"inverted operand counts as empty", {0, 0, 10, 10}, {8, 8, 2, 2}, false, {}, true, {0, 0, 10, 10}},
  };
  for (const RectCase& c : cases) {
    // Begins with a non-empty value, so the rows expecting {} prove that a failed operation clears
    // the target and does not leave it alone.
    CRect r(1, 2, 3, 4);
    EXPECT_EQ(r.IntersectRect(c.a, c.b), c.intersects) << c.what;
    EXPECT_EQ(r, c.intersection) << c.what;
    EXPECT_EQ(r.UnionRect(c.a, c.b), c.unites) << c.what;
    EXPECT_EQ(r, c.united) << c.what;
    // The operators must agree with the methods, including the zero rectangle when there is no
    // overlap.
    EXPECT_EQ(c.a & c.b, c.intersection) << c.what;
    EXPECT_EQ(c.a | c.b, c.united) << c.what;
  }
}

TEST(CRectTest, ArithmeticTable) {
  struct Case {
    const char* what;
    CRect result;
    CRect expected;
  };
  // Works on a copy and returns it, so that a call changing a rectangle in place fits into a table
  // row.
  auto with = [](CRect r, auto f) { f(r); return r; };
  // Deflating {0, 0, 4, 4} by 3 moves the left edge to 3 and the right to 1; the inverted result
  // is kept as it is, and only NormalizeRect swaps edges.
  const Case cases[] = {
      {"InflateRect(dx, dy)", with({10, 10, 20, 20}, [](CRect& r) { r.InflateRect(2, 3); }), {8, 7, 22, 23}},
      {"InflateRect(l, t, r, b)", with({10, 10, 20, 20}, [](CRect& r) { r.InflateRect(1, 2, 3, 4); }), {9, 8, 23, 24}},
      {"DeflateRect(dx, dy)", with({10, 10, 20, 20}, [](CRect& r) { r.DeflateRect(2, 3); }), {12, 13, 18, 17}},
      {"DeflateRect(l, t, r, b)", with({10, 10, 20, 20}, [](CRect& r) { r.DeflateRect(1, 2, 3, 4); }), {11, 12, 17, 16}},
      {"DeflateRect past the centre inverts", with({0, 0, 4, 4}, [](CRect& r) { r.DeflateRect(3, 3); }), {3, 3, 1, 1}},
      {"OffsetRect", with({0, 0, 5, 5}, [](CRect& r) { r.OffsetRect(-2, 7); }), {-2, 7, 3, 12}},
      {"OffsetRect by point", with({0, 0, 5, 5}, [](CRect& r) { r.OffsetRect(CPoint(1, 1)); }), {1, 1, 6, 6}},
      {"MoveToXY keeps the size", with({3, 4, 13, 24}, [](CRect& r) { r.MoveToXY(0, 0); }), {0, 0, 10, 20}},
      {"NormalizeRect", with({10, 20, 0, 5}, [](CRect& r) { r.NormalizeRect(); }), {0, 5, 10, 20}},
      {"operator+ point", CRect(0, 0, 2, 2) + CPoint(5, 6), {5, 6, 7, 8}},
  };
  for (const Case& c : cases) EXPECT_EQ(c.result, c.expected) << c.what;
}

TEST(CRectTest, SizesPointsAndEmptiness) {
  const CRect r(2, 3, 12, 8);
  EXPECT_EQ(r.Width(), 10);
  EXPECT_EQ(r.Height(), 5);
  EXPECT_EQ(r.Size(), CSize(10, 5));
  // (2 + 12) / 2 is 7, and (3 + 8) / 2 is 5.5, cut to 5.
  EXPECT_EQ(r.CenterPoint(), CPoint(7, 5));
  EXPECT_TRUE(r.PtInRect(CPoint(2, 3)));
  EXPECT_FALSE(r.PtInRect(CPoint(12, 3))) << "right edge is outside";
  EXPECT_FALSE(r.PtInRect(CPoint(2, 8))) << "bottom edge is outside";
  EXPECT_TRUE(r.PtInRect(CPoint(11, 7)));
  EXPECT_TRUE(CRect(5, 5, 5, 9).IsRectEmpty());
  EXPECT_TRUE(CRect(5, 5, 4, 9).IsRectEmpty());
  // Null is stricter than empty: having no area is not enough, all four coordinates must be zero.
  EXPECT_FALSE(CRect(5, 5, 4, 9).IsRectNull());
  EXPECT_EQ(CRect(-3, -3, -1, -1).Width(), 2);
  EXPECT_EQ(CPoint(1, 2) + CSize(3, 4), CPoint(4, 6));
  EXPECT_EQ(CSize(5, 5) - CSize(1, 2), CSize(4, 3));
}

TEST(QtConvertTest, RectsAndColoursRoundTrip) {
  const CRect r(3, 4, 13, 24);
  // Qt takes a width and a height where CRect holds the far edges: 13 - 3 = 10 and 24 - 4 = 20.
  EXPECT_EQ(qv::ToQRect(r), QRect(3, 4, 10, 20));
  EXPECT_EQ(qv::FromQRect(QRect(3, 4, 10, 20)), r);
  // A rectangle without area must keep its position on the way through Qt.
  EXPECT_EQ(qv::FromQRect(qv::ToQRect(CRect(5, 5, 5, 5))), CRect(5, 5, 5, 5));
  const COLORREF c = RGB(0x12, 0x34, 0x56);
  // A COLORREF holds red in its lowest byte, the reverse of the ARGB order, so the conversions
  // below swap red and blue.
  EXPECT_EQ(c, 0x00563412u);
  EXPECT_EQ(GetRValue(c), 0x12);
  EXPECT_EQ(GetGValue(c), 0x34);
  EXPECT_EQ(GetBValue(c), 0x56);
  EXPECT_EQ(qv::ToQColor(c), QColor(0x12, 0x34, 0x56));
  EXPECT_EQ(qv::FromQColor(QColor(0x12, 0x34, 0x56, 0x10)), c) << "alpha is dropped";
  // Without a second argument the colour comes out opaque.
  EXPECT_EQ(qv::ColorRefToArgb(c), 0xFF123456u);
  EXPECT_EQ(qv::ColorRefToArgb(c, 0x32), 0x32123456u);
  EXPECT_EQ(qv::ArgbToColorRef(0x80123456u), c);
}

}  // namespace
