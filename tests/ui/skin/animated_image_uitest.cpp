// Animated images: frames stepped by the timer at the GIF's own delays (0 counts as
// 10 hundredths), painted by the window, the start/stop contract, and the loading
// indicator's place, mask, timer and focus rules.
#include "ui/skin/animated_image.h"

#include <QFile>
#include <gtest/gtest.h>

#include "common/site_values.h"
#include "platform/window/window_test_util.h"
#include "ui/skin/skin_test_fixtures.h"
#include "ui/skinned_test.h"

namespace {

// The position in this array is both the palette index and the frame number. WriteGif writes the
// colours out in this order, and the tests look up the colour of frame k here, so reordering keeps
// both sides in step. Frames past the fourth start over at red.
const QColor kFrameColours[] = {QColor(255, 0, 0), QColor(0, 255, 0), QColor(0, 0, 255), QColor(255, 255, 255)};

// A GIF of solid frames, frame k in palette colour k, with the given delays in
// hundredths. Each pixel is sent after a clear code, so the LZW codes stay 3 bits.
void WriteGif(const QString& path, int size, const std::vector<int>& delays) {
  QByteArray gif("GIF89a");
  // GIF stores its 16-bit numbers low byte first: a delay of 300 goes out as 0x2C, 0x01.
  auto word = [&](int v) { gif.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF)); };
  word(size);
  word(size);
  gif.append(char(0xF1)).append(char(0)).append(char(0));  // 4-colour global table
  for (const QColor& c : kFrameColours) gif.append(char(c.red())).append(char(c.green())).append(char(c.blue()));
  for (size_t k = 0; k < delays.size(); ++k) {
    gif.append(char(0x21)).append(char(0xF9)).append(char(4)).append(char(0x04));  // keep the frame
    word(delays[k]);
    gif.append(char(0)).append(char(0));
    gif.append(char(0x2C));
    word(0);
    word(0);
    word(size);
    word(size);
    gif.append(char(0));
    // A minimum code size of 2 makes the first codes 3 bits wide and fixes the two special ones: 4
    // clears the code table and 5 ends the data.
    gif.append(char(2));  // minimum code size
    QByteArray codes;
    unsigned bits = 0, count = 0;
    // Packs 3-bit codes from the low end of each byte. For 4, 1, 4 the buffer grows 4, 12, 268;
    // with 9 bits held, the byte 0x0C goes out and the value 1 stays as the one bit left over.
    auto put = [&](unsigned code) {
      bits |= code << count;
      count += 3;
      while (count >= 8) {
        codes.append(char(bits & 0xFF));
        bits >>= 8;
        count -= 8;
      }
    };
    // The clear code before each pixel keeps the decoder's table from growing, which would widen
    // the codes and put this fixed 3-bit packing out of step.
    for (int p = 0; p < size * size; ++p) {
      put(4);
      put(static_cast<unsigned>(k % 4));
    }
    put(5);
    // The end code seldom finishes on a byte boundary. An 8 x 8 frame has 129 codes, or 387 bits,
    // so its last 3 bits need a 49th byte.
    if (count > 0) codes.append(char(bits & 0xFF));
    // Image data travels in blocks whose length is a single byte, hence at most 255 bytes each;
    // the zero byte after the loop ends the chain.
    for (int at = 0; at < codes.size(); at += 255) {
      const QByteArray block = codes.mid(at, 255);
      gif.append(char(block.size())).append(block);
    }
    gif.append(char(0));
  }
  gif.append(char(0x3B));
  QFile file(path);
  // ASSERT_TRUE only compiles in a function returning void, and a failure leaves just this helper,
  // not the calling test. The QFile is closed as it goes out of scope, so the data is on disk
  // before the caller opens the path.
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(gif);
}

// A window that paints its animated image, as owners of ImageEx do.
class AnimatedWnd : public skintest::ColourParent {
 public:
  // Borrowed, not owned. The tests declare the image before the window, so the window is destroyed
  // first and never holds a dangling pointer. While it is null, painting is left to ColourParent.
  ImageEx* image = nullptr;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_PAINT && image != nullptr) {
      CPaintDC dc(this);
      CRect client;
      GetClientRect(&client);
      // This darker green differs from the pure green of frame 1, so a pixel beside the image
      // cannot be mistaken for a frame.
      dc.FillSolidRect(&client, RGB(0, 128, 0));
      Gdiplus::Graphics graphics(&dc);
      image->Draw(graphics);
      return 0;
    }
    return ColourParent::WindowProc(message, wParam, lParam);
  }
};

class AnimatedImageTest : public qvtest::SkinnedUiTest {
 protected:
  void TearDown() override {
    // Site values outlive a test, so they go back to their defaults here for the tests that
    // follow.
    qv::SiteValues().Set(SiteEditionValues{});
    SkinnedUiTest::TearDown();
  }
  QString Gif(const QString& name, const std::vector<int>& delays) {
    const QString path = folders_.CustomSkinDir() + name;
    WriteGif(path, 8, delays);
    return path;
  }
};

TEST_F(AnimatedImageTest, ZeroDelaysStepAtTenHundredthsAndTheWindowPaintsEachFrame) {
  ImageEx image(Gif("steps.gif", {0, 0, 25}));
  ASSERT_EQ(image.FrameCount(), 3u);
  AnimatedWnd window;
  ASSERT_TRUE(window.Make(40, 40));
  window.image = &image;
  // The FALSE result does not mean failure: the next line finds the animation running. At (4, 4)
  // the 8 x 8 picture covers pixels 4 to 11, which puts the probe at (6, 6) inside it and the one
  // at (2, 2) outside.
  EXPECT_FALSE(image.StartAnimation(window.GetSafeHwnd(), 4, 4));
  EXPECT_TRUE(image.IsAnimating());
  // Delays are written in hundredths and reported in milliseconds: 0 counts as 10 and gives 100,
  // 25 gives 250. The fourth step checks that frame 2 is followed by frame 0.
  struct Step {
    UINT frame;
    int delayMs;
  } steps[] = {{0, 100}, {1, 100}, {2, 250}, {0, 100}};
  for (size_t tick = 0; tick < std::size(steps); ++tick) {
    if (tick > 0) image.AdvanceFrame();
    EXPECT_EQ(image.FramePosition(), steps[tick].frame) << tick;
    EXPECT_EQ(image.CurrentDelayMs(), steps[tick].delayMs) << tick;
    const QImage shot = skintest::Picture(window);
    EXPECT_EQ(skintest::At(shot, 6, 6), kFrameColours[steps[tick].frame]) << tick;
    EXPECT_EQ(skintest::At(shot, 2, 2), QColor(0, 128, 0)) << "outside the image";
  }
  // A second start only moves the picture.
  EXPECT_FALSE(image.StartAnimation(window.GetSafeHwnd(), 20, 20));
  EXPECT_EQ(image.Position(), CPoint(20, 20));
  EXPECT_EQ(image.FramePosition(), 0u);
  // Pausing first shows that stopping clears the paused state too, not only the running one.
  image.SetPaused(true);
  image.StopAnimation();
  EXPECT_FALSE(image.IsPaused());
  EXPECT_FALSE(image.IsAnimating());
}

TEST_F(AnimatedImageTest, FramesReallyAdvanceOnTheTimer) {
  ImageEx image(Gif("ticks.gif", {1, 1}));
  AnimatedWnd window;
  ASSERT_TRUE(window.Make(40, 40));
  window.image = &image;
  image.StartAnimation(window.GetSafeHwnd(), 0, 0);
  // With two frames the position swings between 0 and 1, so any visit to frame 1 ends the wait.
  // AdvanceFrame is not called here; the step has to come from the timer.
  EXPECT_TRUE(wndtest::WaitUntil([&] { return image.FramePosition() == 1; }));
}

TEST_F(AnimatedImageTest, StillAndUnreadableImagesNeverStart) {
  const QString still = skintest::WriteStrip(folders_.CustomSkinDir(), "still.png", {QColor(1, 2, 3)}, 4, 4);
  ImageEx one(still);
  ImageEx none(folders_.CustomSkinDir() + "missing.gif");
  skintest::ColourParent window;
  ASSERT_TRUE(window.Make(40, 40));
  // One picture has a single frame and the other has no file behind it; both refuse to start in
  // the same quiet way, so an owner need not check the frame count first.
  for (ImageEx* image : {&one, &none}) {
    EXPECT_FALSE(image->StartAnimation(window.GetSafeHwnd(), 0, 0));
    EXPECT_FALSE(image->IsAnimating());
  }
  EXPECT_EQ(none.FrameCount(), 0u);
}

TEST_F(AnimatedImageTest, DelaysReadFromTheGif) {
  Gdiplus::Image image(Gif("delays.gif", {0, 7, 30}));
  // The zero is already replaced by 10 at this stage, and the values are still hundredths, not the
  // milliseconds of CurrentDelayMs.
  EXPECT_EQ(ReadFrameDelays(image), (std::vector<int>{10, 7, 30}));
}

TEST_F(AnimatedImageTest, IndicatorSitsAboveTheOwnersCentreOnlyOverAVisibleOwner) {
  skintest::ColourParent owner;
  ASSERT_TRUE(owner.CreateEx(0, QStringLiteral("QvOwner"), QStringLiteral("owner"), WS_POPUP,
                             CRect(100, 100, 400, 300), nullptr, 0));
  CLoading loading;
  ASSERT_TRUE(loading.Create(&owner));
  // The owner was created without WS_VISIBLE, so Show returns 0 and leaves the indicator hidden.
  // The same call succeeds once the owner is on screen.
  EXPECT_EQ(loading.Show(), 0);
  EXPECT_FALSE(loading.IsWindowVisible());

  owner.ShowWindow(SW_SHOW);
  EXPECT_NE(loading.Show(), 0);
  EXPECT_TRUE(loading.IsWindowVisible());
  CRect place;
  loading.GetWindowRect(&place);
  // The owner's centre is (250, 200) and the indicator is 32 x 32: left is 250 - 16 = 234, top is
  // 200 - 16 - 20 = 164.
  EXPECT_EQ(place, CRect(234, 164, 266, 196));  // centred, 20 pixels up

  // Ticks step the frames; losing the focus hides the indicator.
  ASSERT_GT(loading.FrameCount(), 1);
  EXPECT_EQ(loading.Frame(), 0);
  // Sending the message directly steps the frame at once, without waiting out the period.
  loading.SendMessage(WM_TIMER, CLoading::kFrameTimer, 0);
  EXPECT_EQ(loading.Frame(), 1);
  EXPECT_GE(loading.AdvancePeriodMs(), 10);
  loading.SendMessage(WM_KILLFOCUS, 0, 0);
  EXPECT_FALSE(loading.IsWindowVisible());
  // The tick above left the indicator on frame 1, so the zero that follows comes from this Show
  // and not from the starting state.
  EXPECT_NE(loading.Show(), 0);
  EXPECT_EQ(loading.Frame(), 0) << "every show starts from the first frame";
}

TEST_F(AnimatedImageTest, IndicatorMaskFollowsTheWhiteKey) {
  skintest::ColourParent owner;
  ASSERT_TRUE(owner.Make());
  CLoading loading;
  ASSERT_TRUE(loading.Create(&owner));
  ASSERT_NE(loading.Show(), 0);
  EXPECT_EQ(loading.GetLayeredAlpha(), 255);
  // Opacity comes from the alpha; the white key is carried by the window's mask.
  const QRegion mask = loading.GetWindowRgn();
  ASSERT_FALSE(mask.isEmpty());
  Gdiplus::Image gif(GetSkinImagePath("loading_new_white.gif"));
  const QImage frame = *gif.Pixels();
  int keyed = 0, shown = 0;
  for (int y = 0; y < frame.height(); ++y)
    for (int x = 0; x < frame.width(); ++x) {
      const QRgb pixel = frame.pixel(x, y);
      // A pixel is cut away if it is fully transparent or if its colour is pure white at whatever
      // alpha; setting the alpha bits before comparing is what ignores the alpha.
      const bool key = qAlpha(pixel) == 0 || (pixel | 0xFF000000u) == 0xFFFFFFFFu;
      EXPECT_EQ(mask.contains(QPoint(x, y)), !key) << x << "," << y;
      (key ? keyed : shown) += 1;
    }
  // Both kinds of pixel must occur, or the loop would have tested only one side of the rule.
  EXPECT_GT(keyed, 0);
  EXPECT_GT(shown, 0);
}

TEST_F(AnimatedImageTest, NoLoadingAnimationDrawsNothing) {
  qv::SiteValues().With([](SiteEditionValues& v) { v.noLoadingAnimation = 1; });
  skintest::ColourParent owner;
  ASSERT_TRUE(owner.Make());
  CLoading loading;
  ASSERT_TRUE(loading.Create(&owner));
  ASSERT_NE(loading.Show(), 0);
  // Show still succeeds with the animation switched off. The window is there but has an alpha of
  // 0, and its own picture is plain white.
  EXPECT_EQ(loading.GetLayeredAlpha(), 0);
  const QImage shot = skintest::Picture(loading);
  EXPECT_EQ(skintest::FarthestFrom(shot, QColor(255, 255, 255)), QColor(255, 255, 255));
}

}  // namespace
