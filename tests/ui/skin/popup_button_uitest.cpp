// The floating pop-up button: its colour-key mask, opacity, the looks of a press
// and a move, and the command only for a release while not back to normal.
#include "ui/skin/popup_button.h"

#include <gtest/gtest.h>

#include "ui/skin/skin_test_fixtures.h"
#include "ui/skinned_test.h"

namespace {

// Runs the button on a generated strip of four frames and checks its window mask, its opacity, and
// the frame shown for each state reached. White is both the key colour and the left half of every
// frame, so one picture shows what is cut out and which frame is drawn. The fixture writes the
// picture to the custom skin folder before a button is created from it by name. Mouse messages go
// straight to the button, and the owner's record shows whether a command followed.
const QColor kKey(255, 255, 255);

class PopupButtonTest : public qvtest::SkinnedUiTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(owner.Make());
    // Four frames of 20 x 20, each with a white (key) left half.
    QImage image(80, 20, QImage::Format_ARGB32);
    // The tests see the first frame as normal, the second as pressed and the fourth as hover.
    const QColor frames[] = {QColor(200, 0, 0), QColor(0, 200, 0), QColor(0, 0, 200), QColor(200, 200, 0)};
    // x % 20 is the column within a frame and x / 20 is the frame number: x = 35 is column 15 of
    // frame 1, so it is green.
    for (int x = 0; x < 80; ++x)
      for (int y = 0; y < 20; ++y) image.setPixelColor(x, y, x % 20 < 10 ? kKey : frames[x / 20]);
    image.save(folders_.CustomSkinDir() + "test_popup.png");
  }
  void Make(CPopupButton& button, BOOL useKey, float opacity = 1.0f) {
    ASSERT_TRUE(button.Create("test_popup.png", 0, &owner, 4321, TRUE, RGB(255, 255, 255), useKey, opacity));
    button.MoveWindow(50, 50, button.GetImageWidth(), button.GetImageHeight());
    button.ShowWindow(SW_SHOW);
  }
  // Column 15 lies in the coloured right half, so the pixel tells which frame is drawn.
  static QColor Shown(CPopupButton& button) { return skintest::Picture(button).pixelColor(15, 10); }
  std::vector<skintest::Sent> Commands() const { return owner.Of(WM_COMMAND); }

  skintest::ColourParent owner;
};

TEST_F(PopupButtonTest, KeyColourIsCutOutOfTheWindowOnlyWhenUsed) {
  CPopupButton keyed, plain;
  Make(keyed, TRUE);
  Make(plain, FALSE, 0.5f);
  EXPECT_EQ(keyed.GetImageWidth(), 20);
  const QRegion mask = keyed.GetWindowRgn();
  EXPECT_FALSE(mask.contains(QPoint(5, 10)));  // white: clicks fall through
  EXPECT_TRUE(mask.contains(QPoint(15, 10)));
  EXPECT_EQ(keyed.GetLayeredAlpha(), 255);
  // Without the key no region is set, so the white half stays part of the window.
  EXPECT_TRUE(plain.GetWindowRgn().isEmpty());
  // 0.5 of 255 is 127.5, cut down to 127.
  EXPECT_EQ(plain.GetLayeredAlpha(), 127);
}

TEST_F(PopupButtonTest, SizesReadZeroBeforeCreate) {
  CPopupButton button;
  EXPECT_EQ(button.GetImageWidth(), 0);
  EXPECT_EQ(button.GetImageHeight(), 0);
}

TEST_F(PopupButtonTest, PressThenMoveShowsHoverAndReleaseSendsTheCommand) {
  CPopupButton button;
  Make(button, TRUE);
  EXPECT_EQ(Shown(button), QColor(200, 0, 0));
  button.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(15, 10));
  EXPECT_EQ(button.GetState(), CPopupButton::kPressed);
  EXPECT_EQ(Shown(button), QColor(0, 200, 0));
  // A move with the button held changes pressed to hover, and the release still counts as a click.
  button.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(16, 10));
  EXPECT_EQ(button.GetState(), CPopupButton::kHover);
  EXPECT_EQ(Shown(button), QColor(200, 200, 0));
  button.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(16, 10));
  EXPECT_EQ(button.GetState(), CPopupButton::kNormal);
  const auto commands = Commands();
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].wParam, MAKEWPARAM(4321, 0));
  EXPECT_EQ(static_cast<HWND>(commands[0].lParam), button.GetSafeHwnd());
}

TEST_F(PopupButtonTest, ReleaseAfterThePointerLeftSendsNothing) {
  CPopupButton button;
  Make(button, TRUE);
  button.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(15, 10));
  // Leaving sets the button back to normal, so the release that follows has no press to complete.
  button.SendMessage(WM_MOUSELEAVE, 0, 0);
  button.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(15, 10));
  EXPECT_TRUE(Commands().empty());
}

TEST_F(PopupButtonTest, TooltipAndTitleCarryTheText) {
  CPopupButton button;
  Make(button, TRUE);
  button.SetTextAndToolTip(QStringLiteral(u"새 대화"));
  EXPECT_EQ(button.GetWindowText(), QStringLiteral(u"새 대화"));
  EXPECT_EQ(button.ToolTip().GetToolCount(), 1);
}

}  // namespace
