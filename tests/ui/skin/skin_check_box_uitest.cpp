// The skinned check box with real windows: toggling by press and release inside
// only, by Space, the frame of each look, the GDI-only members and the fit width.
#include <gtest/gtest.h>

#include "platform/window/virtual_keys.h"
#include "support/fixed_font.h"
#include "ui/skin/skin_button.h"
#include "ui/skin/skin_test_fixtures.h"
#include "ui/skinned_test.h"

namespace {

// The strip has eight frames: normal, hover, disabled and pressed for the unchecked box, then the
// same four for the checked one. A checked frame is therefore its unchecked number plus 4.
class SkinCheckBoxTest : public qvtest::SkinnedUiTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(qvtest::LoadFixedFont());
    ASSERT_TRUE(parent.Make());
    std::vector<QColor> frames;
    // Each frame gets its own red value, from 10 for frame 0 to 10 + 30 * 7 = 220 for frame 7, so
    // ShownFrame can turn a pixel back into the number.
    for (int k = 0; k < 8; ++k) frames.push_back(QColor(10 + 30 * k, 0, 0));
    strip = skintest::WriteStrip(folders_.CustomSkinDir(), "test_check.png", frames, 16, 16);
  }
  void TearDown() override {
    qv::SiteValues().Set(SiteEditionValues{});
    SkinnedUiTest::TearDown();
  }
  // The box is 100 x 20, which the points in the tests rely on: x = 5 is inside, 150 and -20 are
  // not.
  void Make(CUSkinCheckBox& box) {
    ASSERT_TRUE(box.Create("check", WS_CHILD | WS_VISIBLE | BS_CHECKBOX, CRect(10, 10, 110, 30), &parent, 3001));
    box.SetSkin(strip, "check", 3001, RGB(255, 255, 255), 14, RGB(0, 0, 0), qvtest::kFixedFace);
  }
  // Undoes the colour rule of SetUp: red 130 gives (130 - 10) / 30 = 4. Plain white background
  // gives 245 / 30 = 8, which is no frame, so a missing mark cannot pass for one. Valid only with
  // the mark at the left.
  static int ShownFrame(CUSkinCheckBox& box) {
    const QImage shot = skintest::Picture(box);
    return (shot.pixelColor(8, 10).red() - 10) / 30;  // the mark is centred: (20 - 16) / 2 from the top
  }
  // Press and release may lie at different points, so a drag out of the box or into it can be
  // played.
  void Press(CUSkinCheckBox& box, QPoint down, QPoint up) {
    using skintest::SendMouse;
    SendMouse(box.GetWidget(), QEvent::MouseButtonPress, down, Qt::LeftButton, Qt::LeftButton);
    SendMouse(box.GetWidget(), QEvent::MouseButtonRelease, up, Qt::LeftButton, Qt::NoButton);
  }

  skintest::ColourParent parent;
  CString strip;
};

// A release toggles only if the press began inside too. Whatever the outcome, no mouse state may
// be left behind after the release.
TEST_F(SkinCheckBoxTest, TogglesOnlyOnPressAndReleaseBothInside) {
  struct Case {
    const char* name;
    QPoint down, up;
    int check;
  } cases[] = {
      {"inside", {5, 5}, {6, 6}, BST_CHECKED},
      {"released outside", {5, 5}, {150, 5}, BST_UNCHECKED},
      {"pressed outside", {-20, 5}, {5, 5}, BST_UNCHECKED},
  };
  for (const Case& c : cases) {
    CUSkinCheckBox box;
    Make(box);
    Press(box, c.down, c.up);
    EXPECT_EQ(box.GetCheck(), c.check) << c.name;
    EXPECT_EQ(box.MouseState(), CClickLook::kNone) << c.name;
  }
  // A checked radio-style box unchecks on a click; the owner re-checks it.
  CUSkinCheckBox radio;
  Make(radio);
  // The box has no radio rule of its own: a click on a checked one clears it like any other.
  radio.SetCheck(BST_CHECKED);
  Press(radio, {5, 5}, {5, 5});
  EXPECT_EQ(radio.GetCheck(), BST_UNCHECKED);
  EXPECT_FALSE(parent.Of(WM_COMMAND).empty());
}

TEST_F(SkinCheckBoxTest, SpaceTogglesAndKeepsThePressedLookUntilThePointerMoves) {
  CUSkinCheckBox box;
  Make(box);
  // The key's release alone toggles; no key press was sent before it.
  box.SendMessage(WM_KEYUP, VK_SPACE, 0);
  EXPECT_EQ(box.GetCheck(), BST_CHECKED);
  // Checked and pressed is 4 + 3 = 7. The move then brings the hover frame 4 + 1, and leaving
  // brings the plain checked frame 4.
  EXPECT_EQ(ShownFrame(box), 7);
  box.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
  EXPECT_EQ(ShownFrame(box), 5);
  box.SendMessage(WM_MOUSELEAVE, 0, 0);
  EXPECT_EQ(ShownFrame(box), 4);
}

// The keep-enabled rows are checked and disabled, so frame 4 means the enabled look was kept and
// frame 6 that the member had no effect.
TEST_F(SkinCheckBoxTest, EachLookShowsItsFrame) {
  struct Case {
    bool checked, enabled, gdi, keepEnabled;
    UINT mouse;
    int frame;
  } cases[] = {
      {false, true, false, false, 0, 0},           {false, true, false, false, WM_MOUSEMOVE, 1},
      {false, false, false, false, 0, 2},          {false, true, false, false, WM_LBUTTONDOWN, 3},
      {true, true, false, false, 0, 4},            {true, false, false, false, 0, 6},
      {true, false, true, true, 0, 4},  // keep-enabled look in GDI text mode
      {true, false, false, true, 0, 6},  // ... and nothing in GDI+ mode
  };
  for (const Case& c : cases) {
    CUSkinCheckBox box;
    box.SetGdiText(c.gdi);
    Make(box);
    box.keepEnabledLook = c.keepEnabled;
    box.SetCheck(c.checked ? BST_CHECKED : BST_UNCHECKED);
    box.EnableWindow(c.enabled);
    // The mouse message comes last, when check, enabled state and text mode are already set.
    if (c.mouse != 0) box.SendMessage(c.mouse, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(ShownFrame(box), c.frame) << c.checked << c.enabled << c.gdi << c.keepEnabled << c.mouse;
  }
}

TEST_F(SkinCheckBoxTest, MarkOnTheRightOnlyInGdiTextMode) {
  for (const bool gdi : {true, false}) {
    CUSkinCheckBox box;
    box.SetGdiText(gdi);
    Make(box);
    box.markOnRight = TRUE;
    const QImage shot = skintest::Picture(box);
    // One side must show frame 0 and the other must not: x = 95 lies within the 16 pixel mark at
    // the right end, x = 5 within the one at the left.
    EXPECT_EQ(shot.pixelColor(95, 10) == QColor(10, 0, 0), gdi) << gdi;
    EXPECT_EQ(shot.pixelColor(5, 10) == QColor(10, 0, 0), !gdi) << gdi;
  }
}

// Three sources in order of strength: the forced face beats the one passed to SetSkin, the passed
// one applies once forcing is off, and the site's default fills in when none is passed.
TEST_F(SkinCheckBoxTest, FaceIsForcedUnlessTheSiteSaysOtherwise) {
  CUSkinCheckBox forced;
  Make(forced);
  EXPECT_EQ(forced.Font()->Face(), QStringLiteral(u"맑은 고딕"));
  // Both values are changed before the next boxes get their skin; `forced` keeps the face it was
  // given earlier.
  qv::SiteValues().With([](SiteEditionValues& v) {
    v.forceMalgunGothicFace = 0;
    v.defaultFontFace = QStringLiteral(u"굴림");
  });
  CUSkinCheckBox given;
  Make(given);
  EXPECT_EQ(given.Font()->Face(), qvtest::kFixedFace);
  CUSkinCheckBox fallback;
  ASSERT_TRUE(fallback.Create("x", WS_CHILD | WS_VISIBLE | BS_CHECKBOX, CRect(10, 40, 110, 60), &parent, 3002));
  fallback.SetSkin(strip, "x", 3002, RGB(255, 255, 255), 14, RGB(0, 0, 0));
  EXPECT_EQ(fallback.Font()->Face(), QStringLiteral(u"굴림"));
}

TEST_F(SkinCheckBoxTest, FitWidthIsMeasuredOnce) {
  CUSkinCheckBox box;
  Make(box);
  const int first = box.GetFitWidth();
  // The mark takes 16 pixels and the gap 5, so anything above 21 shows that the caption was
  // measured too.
  EXPECT_GT(first, 16 + 5);
  // Even a full new SetSkin with a longer caption leaves the stored width as it was.
  box.SetSkin(strip, "a much longer caption", 3001, RGB(255, 255, 255), 14, RGB(0, 0, 0), qvtest::kFixedFace);
  EXPECT_EQ(box.GetFitWidth(), first);
}

}  // namespace
