// The main window's connection rules that need no server: the order in which two
// configured addresses are probed, and the spread of the reconnect waits.
#include <gtest/gtest.h>

#include "app/main_window.h"

namespace {

TEST(ConnectionRulesTest, TwoAddressesAreProbedByTheParityOfTheHost) {
  const struct {
    const char* ip;
    const char* local;
    CStringArray order;
  } cases[] = {
      {"10.0.0.1,10.0.0.2", "192.168.1.7", {"10.0.0.2", "10.0.0.1"}},   // odd host: second first
      {"10.0.0.1,10.0.0.2", "192.168.1.8", {"10.0.0.1", "10.0.0.2"}},   // even host: first first
      {"10.0.0.1,10.0.0.2,10.0.0.3", "192.168.1.9", {"10.0.0.2", "10.0.0.1"}},  // only two are used
      {"10.0.0.1", "192.168.1.7", {}},                                  // one address: no probe
      {",10.0.0.2", "192.168.1.8", {"", "10.0.0.2"}},                   // empty pieces keep their place
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ip);
    EXPECT_EQ(CMainWindow::ProbeOrder(CString(c.ip).split(','), c.local), c.order);
  }
}

TEST(ConnectionRulesTest, TheReconnectSpreadComesFromTheFirstAdapter) {
  EXPECT_EQ(CMainWindow::ReconnectSpreadSeconds({"00-1A-2B-3C-4D-1F", "00-00-00-00-00-03"}), 10);  // 31 mod 5 + 1
  EXPECT_EQ(CMainWindow::ReconnectSpreadSeconds({"00-1A-2B-3C-4D-00"}), 5);
  EXPECT_EQ(CMainWindow::ReconnectSpreadSeconds({"00-1A-2B-3C-4D-04"}), 25);
  EXPECT_EQ(CMainWindow::ReconnectSpreadSeconds({}), 5);
}

TEST(ConnectionRulesTest, TheSignedInWindowTakesItsLastPlaceAtLeastAtTheMinimumSize) {
  const CRect current(500, 100, 850, 700);
  const struct {
    const char* lastPos;
    CRect placed;
  } cases[] = {
      {"100,50,460,550", CRect(100, 50, 460, 550)},
      {"100,50,300,550", CRect(100, 50, 420, 550)},  // 200 wide: raised to 320
      {"120,60", CRect(120, 60, 520, 760)},          // two numbers: the built-in size
      {"", CRect(450, 100, 850, 800)},               // none: the right edge stays
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lastPos);
    int width = 400;
    int height = 700;
    const CRect placed = CMainWindow::MainWindowPlacement(c.lastPos, current, &width, &height);
    EXPECT_EQ(placed.Width(), c.placed.Width());
    EXPECT_EQ(placed.Height(), c.placed.Height());
    EXPECT_EQ(placed.left, c.placed.left);
  }
}

}  // namespace
