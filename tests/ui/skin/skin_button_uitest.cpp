// The skinned push button with real windows: the frame and caption colour of each
// state, single images and none, the white face, the fresh background after a
// setter, the fit width, flipping, the hover through enter and leave, double clicks
// and Tab.
#include "ui/skin/skin_button.h"

#include <QEnterEvent>
#include <gtest/gtest.h>

#include "platform/window/virtual_keys.h"
#include "platform/window/window_test_util.h"
#include "support/fixed_font.h"
#include "ui/skin/skin_test_fixtures.h"
#include "ui/skinned_test.h"

using skintest::At;
using skintest::Picture;

namespace {

// One colour for each frame, so a single pixel tells which state was painted. The strip holds them
// in the order normal, hover, disabled, pressed.
const QColor kNormal(255, 0, 0), kHover(0, 255, 0), kDisabled(0, 0, 255), kPressed(255, 255, 0);
const QColor kWhite(255, 255, 255);
// The same white as kWhite, in the form the setters take; pixels outside the image are compared
// with kWhite.
constexpr COLORREF kBackColour = RGB(255, 255, 255);

class SkinButtonTest : public qvtest::SkinnedUiTest {
 protected:
  // The strip is written anew for each test into the custom skin folder. Its frames are 40 x 20,
  // the size of the default button made by Make.
  void SetUp() override {
    ASSERT_TRUE(qvtest::LoadFixedFont());
    ASSERT_TRUE(parent.Make());
    strip = skintest::WriteStrip(folders_.CustomSkinDir(), "test_strip.png", {kNormal, kHover, kDisabled, kPressed},
                                 40, 20);
  }
  void TearDown() override {
    qv::SiteValues().Set(SiteEditionValues{});
    SkinnedUiTest::TearDown();
  }
  // Creates the button 20 pixels high with command id 2001 and gives it a white back colour and a
  // red caption. An empty caption is the default, so pixel checks see just the image.
  void Make(CUSkinButton& button, const CString& image, BOOL fourState, const CString& caption = CString(),
            int width = 40) {
    ASSERT_TRUE(button.Create(caption, WS_CHILD | WS_VISIBLE, CRect(10, 10, 10 + width, 30), &parent, 2001));
    button.SetSkin(image, kBackColour, RGB(255, 0, 0), 16, fourState, CString(), FALSE, qvtest::kFixedFace);
  }

  skintest::ColourParent parent;
  CString strip;
};

// Being disabled wins over everything, and being selected wins over hover. A selected button
// shares the pressed frame, since the strip has none of its own for it.
TEST_F(SkinButtonTest, EachStateShowsItsFrame) {
  struct Case {
    const char* name;
    bool enabled, selected;
    UINT mouseMessage;  // 0: none
    QColor frame;
  } cases[] = {
      {"normal", true, false, 0, kNormal},
      {"hover", true, false, WM_MOUSEHOVER, kHover},
      {"pressed", true, false, WM_LBUTTONDOWN, kPressed},
      {"selected", true, true, 0, kPressed},
      {"selected and hovered", true, true, WM_MOUSEHOVER, kPressed},
      {"disabled", false, false, 0, kDisabled},
      {"disabled and selected", false, true, 0, kDisabled},
      {"disabled and hovered", false, false, WM_MOUSEHOVER, kDisabled},
  };
  for (const Case& c : cases) {
    CUSkinButton button;
    Make(button, strip, TRUE);
    // The width of one frame, not of the whole strip.
    EXPECT_EQ(button.GetImageWidth(), 40);
    button.SetSelected(c.selected);
    // The mouse message goes out while the button is still enabled, and the button is disabled
    // afterwards. The last row thus checks that a hover already taken gives way to the disabled
    // frame.
    if (c.mouseMessage != 0) button.SendMessage(c.mouseMessage, 0, MAKELPARAM(5, 5));
    button.EnableWindow(c.enabled);
    const QImage shot = Picture(button);
    // Two opposite corners of the 40 x 20 face: the frame must fill it, with no neighbouring frame
    // showing at either end.
    EXPECT_EQ(At(shot, 2, 2), c.frame) << c.name;
    EXPECT_EQ(At(shot, 37, 17), c.frame) << c.name;
  }
}

TEST_F(SkinButtonTest, SingleImageIsTheSameInEveryStateAndCropped) {
  const CString single = skintest::WriteStrip(folders_.CustomSkinDir(), "test_single.png", {kHover}, 30, 20);
  CUSkinButton button;
  Make(button, single, FALSE, CString(), 50);
  EXPECT_EQ(button.GetImageWidth(), 30);
  CRect place;
  button.GetClientRect(&place);
  EXPECT_EQ(place.Width(), 50);  // only a four-state strip sizes the button
  // The states build up on one button: plain, then hovered, then also pressed. The image must stay
  // the same throughout.
  for (const UINT message : {0u, WM_MOUSEHOVER, WM_LBUTTONDOWN}) {
    if (message != 0) button.SendMessage(message, 0, MAKELPARAM(5, 5));
    const QImage shot = Picture(button);
    // The 30 pixel image covers x = 0 to 29, so 29 is its last column and 30 the first one beside
    // it.
    EXPECT_EQ(At(shot, 29, 10), kHover) << message;
    EXPECT_EQ(At(shot, 30, 10), kWhite) << message;  // the back colour beside the unscaled image
  }
}

// The dimmed look turns the face grey and half transparent over what lies behind;
// a disabled single image gets it, a disabled strip shows its own frame instead.
TEST_F(SkinButtonTest, DimmedLookGreysTheFaceOverItsBackground) {
  const CString red = skintest::WriteStrip(folders_.CustomSkinDir(), "test_red.png", {QColor(255, 0, 0)}, 40, 20);
  CUSkinButton button;
  Make(button, red, FALSE);
  EXPECT_EQ(At(Picture(button), 5, 5), QColor(255, 0, 0));
  // The result is compared with the disabled look below, so both ways to the dimmed face must give
  // the very same pixel.
  button.SetDimmed(TRUE);
  const QColor dimmed = At(Picture(button), 5, 5);
  EXPECT_LE(std::abs(dimmed.red() - dimmed.green()), 40) << "grey-ish, not red";
  EXPECT_NE(dimmed, QColor(255, 0, 0));
  // The dimmed flag is taken back first; otherwise the pixel would not show that disabling alone
  // dims the face.
  button.SetDimmed(FALSE);
  button.EnableWindow(FALSE);
  EXPECT_EQ(At(Picture(button), 5, 5), dimmed);
  CUSkinButton four;
  Make(four, strip, TRUE);
  four.EnableWindow(FALSE);
  EXPECT_EQ(At(Picture(four), 2, 2), kDisabled);
}

TEST_F(SkinButtonTest, NoImageShowsTheBackColourAndLayoutSize) {
  CUSkinButton button;
  ASSERT_TRUE(button.Create(CString(), WS_CHILD | WS_VISIBLE, CRect(10, 10, 60, 30), &parent, 2001));
  button.SetSkin(CString(), RGB(10, 20, 30), RGB(255, 0, 0), 16, TRUE);
  // The window is 50 x 20, so 100 x 30 comes from neither the window nor an image: it is the size
  // reported while there is no image.
  EXPECT_EQ(button.GetImageWidth(), 100);
  EXPECT_EQ(button.GetImageHeight(), 30);
  EXPECT_EQ(At(Picture(button), 25, 10), QColor(10, 20, 30));
}

// Disabled text differs by drawing mode. GDI text changes to a fixed grey, while GDI+ text keeps
// its colour and becomes mostly transparent: alpha 0x32 is 50 of 255, so over white the green and
// blue channels end at 255 - 50 = 205 and red stays 255.
TEST_F(SkinButtonTest, CaptionColourFollowsStateAndCaptionMode) {
  struct Case {
    bool gdi, enabled;
    QColor strongest;
  } cases[] = {
      {true, true, QColor(255, 0, 0)},      {false, true, QColor(255, 0, 0)},
      {true, false, QColor(205, 205, 205)},  // the disabled text colour
      {false, false, QColor(255, 205, 205)},  // red at alpha 0x32 over white
  };
  for (const Case& c : cases) {
    CUSkinButton button;
    // The text mode is chosen before the window and its skin are made.
    button.SetGdiText(c.gdi);
    ASSERT_TRUE(button.Create("MMMM", WS_CHILD | WS_VISIBLE, CRect(10, 10, 110, 40), &parent, 2001));
    button.SetSkin(CString(), kBackColour, RGB(255, 0, 0), 16, FALSE, CString(), FALSE, qvtest::kFixedFace);
    button.EnableWindow(c.enabled);
    // Smoothed edges mix the text colour with white, so the pixel farthest from white stands for
    // the solid strokes. The tolerance of 2 absorbs rounding in the blending.
    const QColor got = skintest::FarthestFrom(Picture(button), kWhite);
    EXPECT_NEAR(got.red(), c.strongest.red(), 2) << c.gdi << c.enabled;
    EXPECT_NEAR(got.green(), c.strongest.green(), 2) << c.gdi << c.enabled;
    EXPECT_NEAR(got.blue(), c.strongest.blue(), 2) << c.gdi << c.enabled;
  }
}

// The icon is black and the caption red, so the two can be told apart by colour in one picture of
// the 100 x 30 button.
TEST_F(SkinButtonTest, CaptionBesideAnIconAndNothingWithoutCaption) {
  const CString icon = skintest::WriteStrip(folders_.CustomSkinDir(), "test_icon.png", {QColor(0, 0, 0)}, 10, 10);
  for (const bool gdi : {true, false}) {
    CUSkinButton button;
    button.SetGdiText(gdi);
    ASSERT_TRUE(button.Create("MM", WS_CHILD | WS_VISIBLE, CRect(10, 10, 110, 40), &parent, 2001));
    button.SetSkin(CString(), kBackColour, RGB(255, 0, 0), 16, FALSE, icon, FALSE, qvtest::kFixedFace);
    QImage shot = Picture(button);
    // The icon and the caption are centred together: the icon starts left of the middle.
    int iconLeft = -1;
    // Row 15 runs through the middle of the icon, and the first black pixel on it is the icon's
    // left edge.
    for (int x = 0; x < shot.width() && iconLeft < 0; ++x)
      if (At(shot, x, 15) == QColor(0, 0, 0)) iconLeft = x;
    ASSERT_GT(iconLeft, 0) << gdi;
    // Alone and centred, the 10 pixel icon would start at (100 - 10) / 2 = 45. Starting further
    // left shows that the caption took part in the centring.
    EXPECT_LT(iconLeft, 45) << gdi;
    EXPECT_EQ(At(shot, iconLeft, 10), QColor(0, 0, 0));  // (30 - 10) / 2 from the top
    EXPECT_NE(At(shot, iconLeft, 9), QColor(0, 0, 0));
    int redRight = -1;
    // The last red column found is the caption's right end; it has to lie beyond the 10 pixels of
    // the icon.
    for (int x = 0; x < shot.width(); ++x)
      for (int y = 0; y < shot.height(); ++y)
        if (At(shot, x, y).red() > 200 && At(shot, x, y).green() < 60) redRight = x;
    EXPECT_GT(redRight, iconLeft + 10) << gdi;

    button.SetText(CString());
    shot = Picture(button);
    // If even the pixel farthest from white is white, nothing at all was drawn.
    EXPECT_EQ(skintest::FarthestFrom(shot, kWhite), kWhite) << "an icon alone draws nothing";
  }
}

TEST_F(SkinButtonTest, ColourBarIsFilledOverTheFace) {
  CUSkinButton button;
  Make(button, strip, TRUE);
  // The numbers are left, top, right and bottom, with right and bottom outside the bar: (11, 15)
  // is its last pixel and (12, 16) shows the face again.
  button.SetColorBar(3, 13, 12, 16, RGB(1, 2, 3));
  const QImage shot = Picture(button);
  EXPECT_EQ(At(shot, 3, 13), QColor(1, 2, 3));
  EXPECT_EQ(At(shot, 11, 15), QColor(1, 2, 3));
  EXPECT_EQ(At(shot, 12, 16), kNormal);
}

// The face changes to the file with _white before its extension when the back colour is dark. Grey
// 127 counts as dark, but one channel at 128 is enough to refuse, even with the other two at 0.
// Without the white check even black keeps the normal face.
TEST_F(SkinButtonTest, WhiteVariantAtSetSkinByTheBackColour) {
  skintest::WriteStrip(folders_.CustomSkinDir(), "test_strip_white.png", {kWhite, kWhite, kWhite, kWhite}, 40, 20);
  struct Case {
    COLORREF back;
    BOOL whiteCheck;
    bool white;
  } cases[] = {{RGB(127, 127, 127), TRUE, true}, {RGB(128, 0, 0), TRUE, false}, {RGB(0, 0, 0), FALSE, false}};
  for (const Case& c : cases) {
    CUSkinButton button;
    ASSERT_TRUE(button.Create(CString(), WS_CHILD | WS_VISIBLE, CRect(10, 10, 50, 30), &parent, 2001));
    button.SetSkin(strip, c.back, RGB(0, 0, 0), 16, TRUE, CString(), FALSE, CString(), c.whiteCheck);
    EXPECT_EQ(button.ImagePath().endsWith("_white.png"), c.white) << c.back;
    EXPECT_EQ(At(Picture(button), 2, 2), c.white ? kWhite : kNormal) << c.back;
  }
}

// The captured background can pick the white face as well, though Make passes a white back colour.
// The decision falls at the first paint that has a captured background and is not taken again.
TEST_F(SkinButtonTest, WhiteVariantAtTheFirstCapturedPaintOnly) {
  skintest::WriteStrip(folders_.CustomSkinDir(), "test_strip_white.png", {kWhite, kWhite, kWhite, kWhite}, 40, 20);
  // The message carries only the address of these images, so they are declared outside the blocks
  // and outlive every button.
  CImageDC dark(300, 200, RGB(20, 20, 20));
  CImageDC light(300, 200, RGB(240, 240, 240));
  {
    CUSkinButton button;  // never given a background: the face stays
    Make(button, strip, TRUE);
    Picture(button);
    EXPECT_FALSE(button.ImagePath().endsWith("_white.png"));
  }
  {
    CUSkinButton button;
    Make(button, strip, TRUE);
    button.SendMessage(UM_PARENT_BACKGROUND, reinterpret_cast<WPARAM>(&dark), 0);
    Picture(button);
    EXPECT_TRUE(button.ImagePath().endsWith("_white.png"));
  }
  {
    CUSkinButton button;  // a light first background: tried and kept, a later dark one is ignored
    Make(button, strip, TRUE);
    // The picture after this message is what settles the choice; without a paint in between, the
    // dark background would be the first one seen.
    button.SendMessage(UM_PARENT_BACKGROUND, reinterpret_cast<WPARAM>(&light), 0);
    Picture(button);
    button.SendMessage(UM_PARENT_BACKGROUND, reinterpret_cast<WPARAM>(&dark), 0);
    Picture(button);
    EXPECT_FALSE(button.ImagePath().endsWith("_white.png"));
  }
}

// x = 40 lies beside the 30 pixel image in a 50 pixel button, so that pixel shows the background:
// first the blue one handed over, then the parent's own fill.
TEST_F(SkinButtonTest, SetterRepaintsOverAFreshSnapshotOfTheParent) {
  const CString single = skintest::WriteStrip(folders_.CustomSkinDir(), "test_single.png", {kHover}, 30, 20);
  CUSkinButton button;
  Make(button, single, FALSE, CString(), 50);
  CImageDC blue(300, 200, RGB(0, 0, 200));
  button.SendMessage(UM_PARENT_BACKGROUND, reinterpret_cast<WPARAM>(&blue), 0);
  EXPECT_EQ(At(Picture(button), 40, 10), QColor(0, 0, 200));
  // Changing the parent's fill alone must not show, since the button paints from pixels it
  // captured before.
  parent.fill = QColor(200, 0, 200);
  EXPECT_EQ(At(Picture(button), 40, 10), QColor(0, 0, 200)) << "no setter: the captured pixels stay";
  // A setter drops the captured pixels, so the next paint takes them from the parent again and
  // finds the new fill.
  button.SetText("x");
  EXPECT_EQ(At(Picture(button), 40, 10), QColor(200, 0, 200));
}

// The first call fixes the width. A longer caption set later does not widen it, so code that needs
// the new caption's width cannot get it from this call.
TEST_F(SkinButtonTest, FitWidthIsMeasuredOnce) {
  CUSkinButton plain;
  ASSERT_TRUE(plain.Create("ab", WS_CHILD | WS_VISIBLE, CRect(10, 10, 60, 30), &parent, 2001));
  plain.SetSkin(CString(), kBackColour, RGB(0, 0, 0), 16, FALSE, CString(), FALSE, qvtest::kFixedFace);
  const int first = plain.GetFitWidth();
  EXPECT_GT(first, 10);
  plain.SetText("abcdefghij");
  EXPECT_EQ(plain.GetFitWidth(), first);

  CUSkinButton framed;  // a short caption: the frame is wider
  Make(framed, strip, TRUE, "a");
  // The single letter is narrower than the frame, so the frame's 40 pixels win.
  EXPECT_EQ(framed.GetFitWidth(), 40);
}

TEST_F(SkinButtonTest, FlipTurnsTheImageAndFlipsBack) {
  // The upper ten rows are red and the lower ten blue, so a turned image shows blue near the top.
  // All columns are alike, so the check sees only the exchange of top and bottom.
  QImage halves(30, 20, QImage::Format_ARGB32);
  halves.fill(kNormal);
  for (int y = 10; y < 20; ++y)
    for (int x = 0; x < 30; ++x) halves.setPixelColor(x, y, kDisabled);
  halves.save(folders_.CustomSkinDir() + "test_halves.png");
  CUSkinButton button;
  // The image is found by name, which works because it was saved in the custom skin folder.
  Make(button, GetSkinImagePath("test_halves.png"), FALSE, CString(), 30);
  EXPECT_EQ(At(Picture(button), 5, 2), kNormal);
  button.FlipImage(TRUE);
  EXPECT_EQ(At(Picture(button), 5, 2), kDisabled);
  button.FlipImage(TRUE);  // every call flips, whatever the argument
  EXPECT_EQ(At(Picture(button), 5, 2), kNormal);
}

TEST_F(SkinButtonTest, HoverComesThroughEnterAndGoesOnLeave) {
  CUSkinButton button;
  Make(button, strip, TRUE);
  QWidget* widget = button.GetWidget();
  QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(widget->mapToGlobal(QPoint(5, 5))));
  QApplication::sendEvent(widget, &enter);
  skintest::SendMouse(widget, QEvent::MouseMove, {5, 5}, Qt::NoButton, Qt::NoButton);
  // The hover is not taken at once on entering, so the state is waited for. Leaving needs no wait:
  // it clears the state while the event is handled.
  ASSERT_TRUE(wndtest::WaitUntil([&] { return button.MouseState() == CClickLook::kHover; }));
  EXPECT_EQ(At(Picture(button), 2, 2), kHover);
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(widget, &leave);
  EXPECT_EQ(button.MouseState(), CClickLook::kNone);
  EXPECT_EQ(At(Picture(button), 2, 2), kNormal);
}

// Qt sends press, release, double click, release, with no second press event. The button must
// treat the double click as a press, or the second release would give no click and fast clicking
// would lose every other command.
TEST_F(SkinButtonTest, DoubleClickArrivesAsTwoClicks) {
  CUSkinButton button;
  Make(button, strip, TRUE);
  QWidget* widget = button.GetWidget();
  using skintest::SendMouse;
  SendMouse(widget, QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton, Qt::LeftButton);
  SendMouse(widget, QEvent::MouseButtonRelease, {5, 5}, Qt::LeftButton, Qt::NoButton);
  SendMouse(widget, QEvent::MouseButtonDblClick, {5, 5}, Qt::LeftButton, Qt::LeftButton);
  EXPECT_EQ(button.MouseState(), CClickLook::kPressed);
  SendMouse(widget, QEvent::MouseButtonRelease, {5, 5}, Qt::LeftButton, Qt::NoButton);
  const auto commands = parent.Of(WM_COMMAND);
  ASSERT_EQ(commands.size(), 2u);
  for (const auto& command : commands) {
    // As in any button command, the high word is the notification and the low word the control's
    // id from Make.
    EXPECT_EQ(HIWORD(command.wParam), BN_CLICKED);
    EXPECT_EQ(LOWORD(command.wParam), 2001u);
  }
}

TEST_F(SkinButtonTest, TabIsPostedToTheParentAndKeysPress) {
  CUSkinButton button;
  Make(button, strip, TRUE);
  button.SendMessage(WM_KEYDOWN, VK_TAB, 0);
  // Tab is posted rather than sent, so it reaches the parent only once messages are pumped. wParam
  // is the button object's address, which lets the parent find where to move on from.
  ASSERT_TRUE(wndtest::WaitUntil([&] { return !parent.Of(UM_BUTTON_TAB).empty(); }));
  EXPECT_EQ(parent.Of(UM_BUTTON_TAB)[0].wParam, reinterpret_cast<WPARAM>(&button));
  // Space shows the pressed frame as long as it is held and returns to the normal one on release.
  button.SendMessage(WM_KEYDOWN, VK_SPACE, 0);
  EXPECT_EQ(At(Picture(button), 2, 2), kPressed);
  button.SendMessage(WM_KEYUP, VK_SPACE, 0);
  EXPECT_EQ(At(Picture(button), 2, 2), kNormal);
}

}  // namespace
