// Screen and panel geometry over the two test screens: a monitor less the panel by
// the panel's position, the primary or virtual screen less the panel, the work
// area of all monitors.
#include "common/screen_geometry.h"

#include <gtest/gtest.h>

#include "common/site_values.h"
#include "support/geometry_printers.h"
#include "ui/two_screens.h"

namespace {

class ScreenGeometryTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // The panel source and the site values are global; a null source takes out the lambda that a
    // test installed.
    qv::SetTaskbarRectSource(nullptr);
    qv::SiteValues().Set(SiteEditionValues{});
  }
  // The lambda holds its own copy of r because it is called after this helper has returned.
  static void Panel(RECT r) {
    qv::SetTaskbarRectSource([r] { return r; });
  }
};

TEST_F(ScreenGeometryTest, MonitorLessThePanelByItsPosition) {
  const CRect monitor(0, 0, 1920, 1080);
  struct Case {
    const char* where;
    RECT panel;
    CRect reduced;
  } cases[] = {
      {"bottom", {0, 1040, 1920, 1080}, {0, 0, 1920, 1040}},
      {"top", {0, 0, 1920, 40}, {0, 40, 1920, 1080}},
      {"left", {0, 0, 60, 1080}, {60, 0, 1920, 1080}},
      {"right", {1860, 0, 1920, 1080}, {0, 0, 1860, 1080}},
      {"floating", {100, 100, 300, 140}, {0, 0, 1920, 1080}},
      {"on another monitor", {1920, 1040, 3840, 1080}, {0, 0, 1920, 1080}},
      {"none", {0, 0, 0, 0}, {0, 0, 1920, 1080}},
  };
  // The panel cuts the edge it lies along: at the bottom its top, 1040, becomes the monitor's
  // bottom, and at the left its right, 60, becomes the monitor's left. A panel that lies along no
  // edge, is on another monitor or is empty leaves the rectangle as it was.
  for (const Case& c : cases) EXPECT_EQ(qv::ReduceByTaskbar(monitor, c.panel), c.reduced) << c.where;
}

TEST_F(ScreenGeometryTest, ScreenRectLessThePanel) {
  struct Case {
    const char* where;
    RECT panel;
    bool virtualScreen;
    CRect expected;
  } cases[] = {
      {"bottom", {0, 760, 1280, 800}, false, {0, 0, 1280, 760}},
      {"left", {0, 0, 60, 800}, false, {60, 0, 1280, 800}},
      {"right", {1220, 0, 1280, 800}, false, {0, 0, 1220, 800}},
      {"top", {0, 0, 1280, 30}, false, {0, 30, 1280, 800}},
      {"none", {0, 0, 0, 0}, false, {0, 0, 1280, 800}},
      {"virtual size at 0, 0", {0, 0, 0, 0}, true, {0, 0, 2304, 800}},
  };
  // The primary test screen is 1280 by 800. The virtual width is 1280 + 1024 = 2304, and that
  // rectangle starts at 0, 0 although the second screen lies to the left, at -1024: it tells the
  // size, not the position.
  for (const Case& c : cases) {
    Panel(c.panel);
    CRect r;
    GetTaskbarAwareScreenRect(&r, c.virtualScreen);
    EXPECT_EQ(r, c.expected) << c.where;
  }
}

TEST_F(ScreenGeometryTest, WorkAreaReducesOnlyTheMonitorWithThePanel) {
  Panel({0, 760, 1280, 800});  // along the bottom of the primary screen
  std::vector<CRect> monitors;
  EnumMonitorRects(&monitors);
  ASSERT_EQ(monitors.size(), 2u);
  EXPECT_EQ(monitors[0], CRect(0, 0, 1280, 760));
  EXPECT_EQ(monitors[1], CRect(-1024, 0, 0, 768));
  // The result is the box around both reduced monitors. Its bottom is the larger of 760 and 768,
  // so it reaches 8 pixels into the panel's strip on the primary screen.
  EXPECT_EQ(GetMonitorWorkArea(true), CRect(-1024, 0, 1280, 768));
}

}  // namespace
