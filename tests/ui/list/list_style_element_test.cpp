// Where a list's draw-style element goes: inside a rectangle, after another element,
// and clipped to bounds.
#include <gtest/gtest.h>

#include "platform/draw/memory_dc.h"
#include "support/fixed_font.h"
#include "ui/list/list_style_element.h"
#include "ui/skin/gdi_mgr.h"

namespace {

ListStyleElement Margins(int l, int t, int r, int b) {
  ListStyleElement e;
  e.marginLeft = l;
  e.marginTop = t;
  e.marginRight = r;
  e.marginBottom = b;
  return e;
}

TEST(ListStyleElement, PlacementTable) {
  const CRect area(10, 20, 110, 70);  // 100 x 50
  struct Case {
    const char* name;
    // A plain function pointer is enough, as the lambdas in the table capture nothing.
    void (*set)(ListStyleElement&);
    CRect expected;
  };
  // The margins of 2, 3, 4 and 5 leave 12 to 106 across and 23 to 65 down. A percentage is taken
  // of the whole area, so 50 with -10 added is 100 / 2 - 10 = 40 wide. A width of 200 is cut off
  // at 106, and a right edge of 90 counts from the area's left, giving 10 + 90 = 100.
  const Case cases[] = {
      {"fixed width, the height of the area less the margins", [](ListStyleElement& e) { e.fixedWidth = 30; },
       CRect(12, 23, 42, 65)},
      {"a percentage width with a negative fixed width added",
       [](ListStyleElement& e) { e.widthPercent = 50, e.fixedWidth = -10; }, CRect(12, 23, 52, 65)},
      {"too wide for the area", [](ListStyleElement& e) { e.fixedWidth = 200, e.fixedHeight = 10; },
       CRect(12, 23, 106, 33)},
      {"the right edge given", [](ListStyleElement& e) { e.fixedWidth = 30, e.layout = 4, e.fixedRight = 90; },
       CRect(70, 23, 100, 65)},
      {"x given", [](ListStyleElement& e) { e.fixedWidth = 30, e.layout = 1, e.fixedX = 5; }, CRect(7, 23, 37, 65)},
      {"x as a percentage", [](ListStyleElement& e) { e.fixedWidth = 30, e.layout = 1, e.xPercent = 10; },
       CRect(12, 23, 42, 65)},
      {"y and bottom given",
       [](ListStyleElement& e) { e.fixedWidth = 30, e.fixedHeight = 10, e.layout = 2 | 8, e.fixedY = 4, e.fixedBottom = 40; },
       CRect(12, 27, 42, 40)},
      {"the bottom given", [](ListStyleElement& e) { e.fixedWidth = 30, e.fixedHeight = 10, e.layout = 8, e.fixedBottom = 40; },
       CRect(12, 50, 42, 60)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ListStyleElement e = Margins(2, 3, 4, 5);
    c.set(e);
    CRect outer;
    EXPECT_EQ(GetStyleElementRect(area, e, &outer, nullptr, CString(), nullptr), c.expected);
    // The outer rectangle is the result widened by the margin on each side.
    EXPECT_EQ(outer, CRect(c.expected.left - 2, c.expected.top - 3, c.expected.right + 4, c.expected.bottom + 5));
  }
}

TEST(ListStyleElement, SizeFromContentIsLimitedByTheText) {
  ASSERT_TRUE(qvtest::LoadFixedFont());
  CImageDC dc(10, 10);
  // The font's metrics are fixed: the four letters measure 32 by 20, and the numbers below depend
  // on it.
  dc.SelectObject(GETSINGLE(CGdiMgr).GetFont(-16, 0, 0, 0, 400, 0, 0, 0, 1, 0, 0, 0, 32, qvtest::kFixedFace));
  ListStyleElement e;
  e.widthFromContent = TRUE;
  e.heightFromContent = TRUE;
  EXPECT_EQ(GetStyleElementRect(CRect(0, 0, 100, 50), e, nullptr, &dc, "abcd", nullptr), CRect(0, 0, 32, 20));
  // With both set, the fixed width limits the measured one: 20 is taken over 32.
  e.fixedWidth = 20;
  EXPECT_EQ(GetStyleElementRect(CRect(0, 0, 100, 50), e, nullptr, &dc, "abcd", nullptr).Width(), 20);
}

TEST(ListStyleElement, FlowingAfterAnotherElement) {
  struct Case {
    int kind;
    const RECT* reference;
    CPoint to;
  };
  const RECT nearTop{0, 0, 30, 20};
  const RECT nearBottom{0, 0, 30, 45};
  const RECT nearRight{0, 0, 90, 20};
  const RECT empty{0, 0, 0, 0};
  // Kind 2 goes below the reference and kind 4 to its right, as long as the 20 by 10 element fits
  // in 100 by 50. After nearBottom it would end at 55, so it moves to (30, 0); after nearRight it
  // would end at 110, so it moves to (0, 20). A null or empty reference gives the origin.
  const Case cases[] = {
      {2, nullptr, CPoint(0, 0)},       {2, &empty, CPoint(0, 0)},       {2, &nearTop, CPoint(0, 20)},
      {2, &nearBottom, CPoint(30, 0)},  {4, &nearTop, CPoint(30, 0)},    {4, &nearRight, CPoint(0, 20)},
  };
  for (const Case& c : cases) {
    ListStyleElement e = Margins(1, 1, 1, 1);
    e.kind = c.kind;
    StyleElementPlace place{CRect(50, 30, 70, 40), CRect(51, 31, 69, 39)};
    FlowStyleElement(&place, e, 0, 0, 100, 50, c.reference);
    EXPECT_EQ(place.outer, CRect(c.to.x, c.to.y, c.to.x + 20, c.to.y + 10)) << "kind " << c.kind;
    EXPECT_EQ(place.inner, CRect(c.to.x + 1, c.to.y + 1, c.to.x + 19, c.to.y + 9));
    EXPECT_EQ(place.flow, c.kind);
  }
  ListStyleElement still;
  StyleElementPlace place{CRect(50, 30, 70, 40), CRect(50, 30, 70, 40)};
  // An element with the default kind stays where it was placed.
  FlowStyleElement(&place, still, 0, 0, 100, 50, nullptr);
  EXPECT_EQ(place.outer, CRect(50, 30, 70, 40));
  ClipElementRects(&place, 0, 0, 60, 35);
  EXPECT_EQ(place.outer, CRect(50, 30, 60, 35));
  EXPECT_EQ(place.inner, CRect(50, 30, 60, 35));
}

}  // namespace
