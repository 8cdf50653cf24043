#include <gtest/gtest.h>

#include "common/virtual_screen_clamp.h"

TEST(ClampRectToScreen, KeepsRectanglesOnTheScreen) {
  const RECT screen{0, 0, 1920, 1080};
  struct Case {
    RECT in;
    RECT out;
  };
  const Case cases[] = {
      {{100, 100, 500, 400}, {100, 100, 500, 400}},      // inside: unchanged
      {{-50, -20, 350, 280}, {0, 0, 350, 280}},          // left and top raised, size not kept
      {{1800, 900, 2000, 1200}, {1720, 780, 1920, 1080}},  // moved back by the overflow
      {{-100, 0, 2100, 500}, {-180, 0, 1920, 500}},       // wider than the screen: right edge on it
  };
  for (const Case& c : cases) {
    RECT r = c.in;
    ClampRectToScreen(&r, screen);
    EXPECT_EQ(r.left, c.out.left);
    EXPECT_EQ(r.top, c.out.top);
    EXPECT_EQ(r.right, c.out.right);
    EXPECT_EQ(r.bottom, c.out.bottom);
  }
  ClampRectToScreen(nullptr, screen);
}
