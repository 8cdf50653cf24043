#pragma once
// Window tests that place windows on real screens: the offscreen platform of this
// test program gets two screens, the primary 1280 x 800 at (0, 0) and a second one
// of 1024 x 768 to its left at x = -1024, so snap lines, monitors and the virtual
// screen are the desktop's own values. The offscreen platform orders its screens by
// name and takes the first as the primary, hence the names "primary" and "second".
// Include it in exactly one file of a test program; it takes effect before the
// application object is made. A run on another platform (a visible display, for
// looking at windows) is left as it is.
#include <QByteArray>
#include <QtGlobal>

namespace qvtest {
inline const bool kTwoScreensLayout = [] {
  const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
  if (platform.isEmpty() || platform == "offscreen") {
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" QV_TEST_SOURCE_DIR "/data/two_screens.json");
  }
  return true;
}();
constexpr int kPrimaryWidth = 1280, kPrimaryHeight = 800;
constexpr int kLeftScreenX = -1024, kLeftScreenWidth = 1024, kLeftScreenHeight = 768;
}  // namespace qvtest
