// Whether a posted message still waits for its window: what a handler asks to leave
// to the last of a burst the work only the last one's result shows.
#include <gtest/gtest.h>

#include <thread>

#include "platform/window/message_sink.h"
#include "platform/window/window_api.h"
#include "platform/window/window_test_util.h"

namespace {

using wndtest::RecordingWnd;
using wndtest::WaitUntil;

constexpr UINT UM_TEST_LINE = WM_USER + 161;
constexpr UINT UM_TEST_OTHER = WM_USER + 162;

// Told only for the message number and the window it was posted to, from the post
// until its handler has it, inside the same turn of the loop too; another thread's
// window is never reported.
TEST(WaitingPosts, AMessageWaitsForItsOwnWindowUntilItIsHandled) {
  RecordingWnd first;
  RecordingWnd second;
  ASSERT_TRUE(first.CreatePopup());
  ASSERT_TRUE(second.CreatePopup());
  const HWND one = first.GetSafeHwnd();
  const HWND two = second.GetSafeHwnd();
  EXPECT_FALSE(qv::IsPostedMessageWaiting(one, UM_TEST_LINE));

  ASSERT_TRUE(PostMessage(one, UM_TEST_LINE, 1, 0));
  ASSERT_TRUE(PostMessage(one, UM_TEST_LINE, 2, 0));
  ASSERT_TRUE(PostMessage(two, UM_TEST_OTHER, 0, 0));
  EXPECT_TRUE(qv::IsPostedMessageWaiting(one, UM_TEST_LINE));
  EXPECT_FALSE(qv::IsPostedMessageWaiting(one, UM_TEST_OTHER));
  EXPECT_FALSE(qv::IsPostedMessageWaiting(two, UM_TEST_LINE));
  EXPECT_TRUE(qv::IsPostedMessageWaiting(two, UM_TEST_OTHER));

  // In the handler of the first line the second still waits; in the second's, none.
  std::vector<bool> waitingBehind;
  first.onMessage = [&](UINT message, WPARAM, LPARAM, LRESULT*) {
    if (message == UM_TEST_LINE) waitingBehind.push_back(qv::IsPostedMessageWaiting(one, UM_TEST_LINE));
    return false;
  };
  ASSERT_TRUE(WaitUntil([&] { return first.Of(UM_TEST_LINE).size() == 2 && !second.Of(UM_TEST_OTHER).empty(); }));
  EXPECT_EQ(waitingBehind, (std::vector<bool>{true, false}));
  EXPECT_FALSE(qv::IsPostedMessageWaiting(one, UM_TEST_LINE));
  EXPECT_FALSE(qv::IsPostedMessageWaiting(two, UM_TEST_OTHER));

  bool seenFromAWorker = true;
  ASSERT_TRUE(PostMessage(one, UM_TEST_LINE, 3, 0));
  std::thread([&] { seenFromAWorker = qv::IsPostedMessageWaiting(one, UM_TEST_LINE); }).join();
  EXPECT_FALSE(seenFromAWorker);
  first.onMessage = nullptr;
  ASSERT_TRUE(WaitUntil([&] { return first.Of(UM_TEST_LINE).size() == 3; }));
  first.DestroyWindow();
  second.DestroyWindow();
}

}  // namespace
