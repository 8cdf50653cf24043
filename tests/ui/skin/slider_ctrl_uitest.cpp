// The skinned slider: the thumb frame while dragged, one position message per newly
// drawn position with the control id, the nudge after a capture, the back colour.
#include "ui/skin/slider_ctrl.h"

#include <gtest/gtest.h>

#include "platform/window/window_test_util.h"
#include "ui/skin/skin_test_fixtures.h"
#include "ui/skinned_test.h"

namespace {

// Runs a real slider under a parent that records the messages it gets, with a thumb strip whose
// four frames have different colours, so that a pixel tells which frame was drawn. Position
// messages come out of painting and are posted, so a test first renders the slider with Picture
// and then reads them through Positions, which runs the event loop. The recorded list keeps
// growing during a test, and later messages are told apart by their index.
class SliderTest : public qvtest::SkinnedUiTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(parent.Make());
    const CString thumb = skintest::WriteStrip(
        folders_.CustomSkinDir(), "test_thumb.png",
        {QColor(200, 0, 0), QColor(0, 200, 0), QColor(0, 0, 200), QColor(200, 200, 0)}, 12, 12);
    const CString channel = skintest::WriteStrip(folders_.CustomSkinDir(), "test_channel.png", {QColor(9, 9, 9)}, 4, 4);
    // Set while no window exists yet, so the slider has to keep the value and apply it on
    // creation. It lies inside the range of 30 to 100 set afterwards.
    slider.SetPosition(40);
    ASSERT_TRUE(slider.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 210, 40), &parent, 7007));
    slider.SetRange(30, 100);
    slider.SetSkin(thumb, channel, RGB(0, 100, 200));
  }
  std::vector<skintest::Sent> Positions() {
    QCoreApplication::processEvents();
    return parent.Of(UM_SLIDER_POSITION);
  }

  skintest::ColourParent parent;
  CUSliderCtrl slider;
};

TEST_F(SliderTest, EachNewlyDrawnPositionIsPostedOnceWithTheControlId) {
  EXPECT_EQ(slider.GetPos(), 40);
  skintest::Picture(slider);
  EXPECT_TRUE(Positions().empty()) << "the position set before creation is no news";
  slider.SetPos(55);
  // Two paints at the same position: the first reports 55, the second finds nothing new to report.
  skintest::Picture(slider);
  skintest::Picture(slider);
  const auto sent = Positions();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].wParam, 55u);
  EXPECT_EQ(sent[0].lParam, 7007);
}

TEST_F(SliderTest, ChannelAndThumbOverTheBackColour) {
  const QImage shot = skintest::Picture(slider);
  EXPECT_EQ(shot.pixelColor(1, 1), QColor(0, 100, 200));
  CRect thumb;
  slider.GetThumbRect(&thumb);
  EXPECT_EQ(shot.pixelColor(thumb.CenterPoint().x, thumb.CenterPoint().y), QColor(200, 0, 0));
}

TEST_F(SliderTest, DraggedThumbShowsThePressedFrame) {
  CRect thumb;
  slider.GetThumbRect(&thumb);
  const QPoint centre(thumb.CenterPoint().x, thumb.CenterPoint().y);
  // Pressing at the exact centre grabs the thumb without moving it, so the same point can be
  // probed before and after.
  skintest::SendMouse(slider.GetWidget(), QEvent::MouseButtonPress, centre, Qt::LeftButton, Qt::LeftButton);
  EXPECT_EQ(skintest::Picture(slider).pixelColor(centre), QColor(200, 200, 0)) << "frame 3 while dragged";
  skintest::SendMouse(slider.GetWidget(), QEvent::MouseButtonRelease, centre, Qt::LeftButton, Qt::NoButton);
  EXPECT_EQ(skintest::Picture(slider).pixelColor(centre), QColor(200, 0, 0)) << "frame 0 once released";
}

TEST_F(SliderTest, CaptureRepaintsOverTheParentsPixelsAndKeepsThePosition) {
  // Position 0 is the low end of the range, so a nudge can just go up to 1 and come back.
  slider.SetRange(0, 100);
  slider.SetPos(0);
  skintest::Picture(slider);
  const size_t before = Positions().size();
  CImageDC background(300, 200, RGB(1, 2, 3));
  // The message carries the address of a local object, which stays alive until the test ends, well
  // past the wait below.
  slider.SendMessage(UM_PARENT_BACKGROUND, reinterpret_cast<WPARAM>(&background), 0);
  wndtest::Spin(50);
  EXPECT_EQ(slider.GetPos(), 0) << "the nudge goes back to where it was";
  EXPECT_EQ(skintest::Picture(slider).pixelColor(1, 1), QColor(1, 2, 3));
  const auto sent = Positions();
  // Whether the step to 1 gets painted depends on timing, so no message at all is accepted too. If
  // there are some, the last has to report 0 again.
  for (size_t i = before; i < sent.size(); ++i) EXPECT_LE(sent[i].wParam, 1u) << "only the nudge's own steps";
  if (sent.size() > before) {
    EXPECT_EQ(sent.back().wParam, 0u);
  }
}

}  // namespace
