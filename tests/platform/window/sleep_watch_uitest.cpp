// Logind's sleep signal as the window's power broadcasts, and a machine without a
// system bus, where watching is harmless.
#include <gtest/gtest.h>

#include "platform/window/messages.h"
#include "platform/window/sleep_watch.h"
#include "window_test_util.h"

namespace {

TEST(SleepWatchTest, PrepareForSleepBecomesSuspendThenResumeForTheWindow) {
  wndtest::RecordingWnd window;
  ASSERT_TRUE(window.CreatePopup());
  qv::WatchSleep(window.m_hWnd);
  qv::CSleepWatcher* watcher = qv::ActiveSleepWatcher();
  ASSERT_NE(watcher, nullptr);
  watcher->OnPrepareForSleep(true);
  watcher->OnPrepareForSleep(false);
  const auto broadcasts = window.Of(WM_POWERBROADCAST);
  ASSERT_EQ(broadcasts.size(), 2u);
  EXPECT_EQ(broadcasts[0].wParam, qv::PBT_APMSUSPEND);
  EXPECT_EQ(broadcasts[1].wParam, qv::PBT_APMRESUMESUSPEND);
  // Another window's end leaves the watcher; this one's ends it.
  qv::StopWatchingSleep(0);
  EXPECT_EQ(qv::ActiveSleepWatcher(), watcher);
  const HWND handle = window.m_hWnd;
  window.DestroyWindow();
  watcher->OnPrepareForSleep(true);  // a window that is gone is not reached
  qv::StopWatchingSleep(handle);
  EXPECT_EQ(qv::ActiveSleepWatcher(), nullptr);
}

TEST(SleepWatchTest, WithoutASystemBusNothingIsHeardAndNothingBreaks) {
  qputenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/system_bus_socket");
  wndtest::RecordingWnd window;
  ASSERT_TRUE(window.CreatePopup());
  qv::WatchSleep(window.m_hWnd);
  ASSERT_NE(qv::ActiveSleepWatcher(), nullptr);
  EXPECT_FALSE(qv::ActiveSleepWatcher()->IsListening());
  wndtest::WaitUntil([] { return false; }, 200);
  EXPECT_TRUE(window.Of(WM_POWERBROADCAST).empty());
  qv::StopWatchingSleep(window.m_hWnd);
  EXPECT_EQ(qv::ActiveSleepWatcher(), nullptr);
}

}  // namespace
