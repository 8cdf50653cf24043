/*
 * Runs PlaceLoginWindow over a table of saved positions and corner codes, where every expected
 * rectangle is 350 wide and 600 high.
 */
#include "app/window_placement.h"

#include <gtest/gtest.h>

#include "support/geometry_printers.h"

namespace {

struct PlacementCase {
  const char* name;
  // Comma-separated left, top, right, bottom; only top and right survive into the result, so
  // "800,50,1400,650" gives left 1400 - 350 = 1050.
  const char* lastPos;
  const char* position;
  bool site11;
  RECT expected;
};

TEST(LoginPlacement, RememberedEdgesElseTheChosenCorner) {
  const RECT work{0, 0, 1920, 1040};
  // Reaches 40 pixels below the work area, so the bottom edge tells which bounds applied: the
  // remembered "1700,900,2100,1500" ends at 1080, but at 1040 with site11.
  const RECT screen{0, 0, 1920, 1080};
  const PlacementCase cases[] = {
      {"remembered right and top edges", "1000,100,1350,700", "", false, {1000, 100, 1350, 700}},
      {"a wider remembered window keeps its right edge", "800,50,1400,650", "", false, {1050, 50, 1400, 650}},
      {"three fields are enough", "0,20,900", "NW", false, {550, 20, 900, 620}},
      {"two fields fall back to the corner", "10,20", "SW", false, {0, 440, 350, 1040}},
      {"pulled back onto the screen", "1700,900,2100,1500", "", false, {1570, 480, 1920, 1080}},
      {"north-west", "", "NW", false, {0, 0, 350, 600}},
      {"south-east", "", "SE", false, {1570, 440, 1920, 1040}},
      {"north-east", "", "NE", false, {1570, 0, 1920, 600}},
      {"anything else is north-east", "", "middle", false, {1570, 0, 1920, 600}},
      {"SITE11 keeps the window above the task bar", "1700,900,2100,1500", "", true, {1570, 440, 1920, 1040}},
  };
  for (const PlacementCase& c : cases) {
    // Names the failing row, since all rows share one expectation.
    SCOPED_TRACE(c.name);
    LoginPlacementInput input;
    input.lastPos = c.lastPos;
    input.basePosition = c.position;
    input.workArea = work;
    input.virtualScreen = screen;
    input.site11 = c.site11;
    const RECT r = PlaceLoginWindow(input);
    EXPECT_EQ(CRect(r), CRect(c.expected));
  }
}

}  // namespace
