// The reconnect notice over a frame: its fade, its close rules, and the clicks it
// passes through to the covered window.
#include "ui/skin/lock_window.h"

#include <QCoreApplication>
#include <QThread>
#include <gtest/gtest.h>

#include "platform/window/button.h"
#include "platform/window/window_api.h"
#include "ui/skinned_test.h"
#include "support/event_pump.h"

namespace {

// Checks the notice at two levels: the fade arithmetic is stepped without a window, while clicks
// and closing run on a real overlay above an owner, a receiver child and two buttons. Clicks are
// sent to the overlay, and the receiver's log shows what was passed on. Receiver and owner share
// one origin and size, so a point such as (20, 20) is meant to hit the same spot in the overlay
// and the receiver. Fading and delivery need the event loop to run before results are read.
LPARAM At(int x, int y) { return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)); }

using qvtest::PumpFor;

// The covered window's receiver: records presses and commands.
class Receiver : public CWnd {
 public:
  // Kept in order of arrival. The second value is the control id for a command and the key flags
  // for a press.
  std::vector<std::pair<UINT, WPARAM>> seen;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_COMMAND || message == WM_LBUTTONDOWN) seen.emplace_back(message, wParam);
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

TEST(LockWindowFadeTest, FadesInToEightyFiveAndOutToTheCloseInSteps) {
  // 85 percent of 255 is 216.75, cut down to 216.
  EXPECT_EQ(CLockWindow::AlphaForOpacity(85), 216);
  int opacity = 0;
  int steps = 0;
  // The starting step only lets the loop begin. Seventeen steps to 85 make 5 per step.
  for (CLockWindow::FadeStep step{0, false, false}; !step.stop; ++steps) {
    step = CLockWindow::NextFadeStep(opacity, true);
    opacity = step.opacity;
  }
  EXPECT_EQ(steps, 17);
  EXPECT_EQ(opacity, 85);
  steps = 0;
  // Going down, sixteen steps lead from 85 to 5; the seventeenth asks for the close and leaves the
  // opacity at 5.
  for (CLockWindow::FadeStep step{opacity, false, false}; !step.close; ++steps) {
    step = CLockWindow::NextFadeStep(opacity, false);
    opacity = step.opacity;
  }
  EXPECT_EQ(steps, 17);  // 1.7 s from steady to the close
  EXPECT_EQ(opacity, 5);  // the last step to nothing is not drawn
  EXPECT_TRUE(CLockWindow::NextFadeStep(0, false).close) << "a close request before the first step";
}

class LockWindowTest : public qvtest::SkinnedUiTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(owner_.CreateEx(0, "QvOwner", "owner", WS_POPUP | WS_VISIBLE, CRect(100, 100, 500, 500), nullptr, 0));
    ASSERT_TRUE(receiver_.CreateEx(0, "QvReceiver", "r", WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 400), &owner_, 0));
    ASSERT_TRUE(first_.Create("a", WS_CHILD | WS_VISIBLE, CRect(10, 10, 60, 40), &receiver_, 41));
    ASSERT_TRUE(second_.Create("b", WS_CHILD | WS_VISIBLE, CRect(100, 10, 150, 40), &receiver_, 42));
    overlay_ = new CLockWindow(QStringLiteral(u"서버에 재접속 중입니다."), QStringLiteral(u"잠시만 기다려 주세요."),
                               RGB(116, 175, 234), RGB(255, 255, 255));
    ASSERT_TRUE(overlay_->CreateOver(&owner_));
    overlay_->ShowWindow(SW_SHOW);
    overlay_->SetTargetWindow(&receiver_);
    overlay_->AddClickableWindow(&first_);
    overlay_->AddClickableWindow(&second_);
    hwnd_ = overlay_->m_hWnd;
  }
  void TearDown() override {
    // The overlay may have closed itself during the test, so the saved handle is checked before
    // the pointer is used.
    if (::IsWindow(hwnd_)) overlay_->DestroyWindow();
    SkinnedUiTest::TearDown();
  }
  CWnd owner_;
  Receiver receiver_;
  CButton first_;
  CButton second_;
  CLockWindow* overlay_ = nullptr;
  HWND hwnd_ = 0;
};

TEST_F(LockWindowTest, ClicksOnListedButtonsBecomeTheirCommandsAndOthersStayPresses) {
  overlay_->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(20, 20));
  overlay_->SendMessage(WM_LBUTTONUP, 0, At(20, 20));
  second_.ShowWindow(SW_HIDE);
  overlay_->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(110, 20));  // a hidden button: a press
  overlay_->SendMessage(WM_LBUTTONUP, 0, At(110, 20));
  second_.ShowWindow(SW_SHOW);
  overlay_->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(20, 20));  // pressed on one, released on another
  overlay_->SendMessage(WM_LBUTTONUP, 0, At(110, 20));
  PumpFor(50);
  // The first click gives command 41 without a press, and the press over the hidden button arrives
  // as a plain press. The press on one button released over the other adds nothing.
  const std::vector<std::pair<UINT, WPARAM>> expected = {{WM_COMMAND, 41}, {WM_LBUTTONDOWN, MK_LBUTTON}};
  EXPECT_EQ(receiver_.seen, expected);
}

TEST_F(LockWindowTest, OnlyItsOwnCloseEndsIt) {
  overlay_->SendMessage(WM_CLOSE);
  EXPECT_TRUE(::IsWindow(hwnd_)) << "a close from outside is ignored";
  // Long enough for some steps of the fade-in but not for all 17. IsFading is still false here, as
  // it reports the fade-out only.
  PumpFor(400);
  EXPECT_GT(overlay_->Opacity(), 0);
  EXPECT_FALSE(overlay_->IsFading());
  overlay_->SendMessage(UM_CLOSE_LOCK_WINDOW);
  EXPECT_TRUE(overlay_->IsFading());
  // Waits up to about 3 s, more than the 1.7 s a full fade-out takes, and stops as soon as the
  // window is gone.
  for (int i = 0; i < 300 && ::IsWindow(hwnd_); ++i) PumpFor(10);
  EXPECT_FALSE(::IsWindow(hwnd_)) << "faded out and closed";
}

}  // namespace
