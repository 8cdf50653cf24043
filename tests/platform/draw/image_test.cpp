/*
 * Checks how pictures are read, described, changed and written. Small pictures are built in memory
 * with known pixels, pass through the loaders as bytes or as temporary files, and are compared
 * with the values that went in. Animated pictures are followed through both the plain frame
 * functions and the Gdiplus image class, which must agree on frames and delays. Orientation is
 * read from the picture but applied as a separate step, so loading must leave the stored pixels
 * alone. One test runs in a process of its own because it examines which libraries that process
 * has loaded.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <cstdlib>

#include "platform/draw/graphics.h"
#include "platform/draw/image.h"
#include "platform/draw/test_images.h"
#include "support/temp_dir.h"

namespace {

const std::vector<unsigned> kPalette = {0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF};

QByteArray ThreeFrameGif() {
  // A frame is a list of palette indices, row by row, then a delay in hundredths of a second; 10,
  // 25 and 5 therefore read back as 100, 250 and 50 ms. The last frame, {3, 0, 0, 3}, is blue on
  // the diagonal and white elsewhere, so it shows up swapped or stale pixels that a plain frame
  // would hide.
  return qvtest::MakeAnimatedGif(2, 2, kPalette,
                                 {{{1, 1, 1, 1}, 10}, {{2, 2, 2, 2}, 25}, {{3, 0, 0, 3}, 5}});
}

TEST(ImageFrames, AnimatedGifFramesAndDelays) {
  qv::ImageFrames f;
  ASSERT_TRUE(qv::LoadFramesFromBytes(ThreeFrameGif(), &f));
  // Fatal, because the lines below index the frames.
  ASSERT_EQ(f.frames.size(), 3u);
  EXPECT_EQ(f.delaysMs, (std::vector<int>{100, 250, 50}));
  EXPECT_EQ(f.frames[0].pixel(0, 0), 0xFFFF0000u);
  EXPECT_EQ(f.frames[1].pixel(1, 1), 0xFF00FF00u);
  EXPECT_EQ(f.frames[2].pixel(0, 0), 0xFF0000FFu);
  EXPECT_EQ(f.frames[2].pixel(1, 0), 0xFFFFFFFFu);
  EXPECT_EQ(f.frames[2].size(), QSize(2, 2));
}

TEST(ImageFrames, GdiplusImageSelectsFramesFromAFile) {
  qvtest::TempDir dir;
  const QString path = dir.File("spin.gif");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(ThreeFrameGif());
  file.close();
  Gdiplus::Image image(path);
  ASSERT_EQ(image.GetLastStatus(), Gdiplus::Ok);
  EXPECT_EQ(image.GetFrameCount(), 3u);
  EXPECT_EQ(image.GetFrameDelays(), (std::vector<int>{100, 250, 50}));
  EXPECT_EQ(image.SelectActiveFrame(1), Gdiplus::Ok);
  EXPECT_EQ(image.Pixels()->pixel(0, 0), 0xFF00FF00u);
  // The valid indices are 0 to 2. A refused selection must leave the earlier frame active.
  EXPECT_EQ(image.SelectActiveFrame(3), Gdiplus::InvalidParameter);
  EXPECT_EQ(image.GetActiveFrame(), 1u);

  // The GDI+ way of reading the same: dimensions, then the delay property.
  ASSERT_EQ(image.GetFrameDimensionsCount(), 1u);
  Gdiplus::GUID dimension;
  ASSERT_EQ(image.GetFrameDimensionsList(&dimension, 1), Gdiplus::Ok);
  EXPECT_EQ(image.GetFrameCount(&dimension), 3u);
  // The size covers the item's header and one 32-bit delay for each of the 3 frames, so the caller
  // can supply header and values as one buffer.
  const UINT size = image.GetPropertyItemSize(Gdiplus::PropertyTagFrameDelay);
  ASSERT_EQ(size, sizeof(Gdiplus::PropertyItem) + 3 * 4);
  std::vector<unsigned char> buffer(size);
  auto* item = reinterpret_cast<Gdiplus::PropertyItem*>(buffer.data());
  ASSERT_EQ(image.GetPropertyItem(Gdiplus::PropertyTagFrameDelay, size, item), Gdiplus::Ok);
  const auto* delays = static_cast<const std::uint32_t*>(item->value);
  // The property keeps the file's hundredths of a second, unlike GetFrameDelays, which gives
  // milliseconds.
  EXPECT_EQ(std::vector<std::uint32_t>(delays, delays + 3), (std::vector<std::uint32_t>{10, 25, 5}));
  EXPECT_EQ(image.GetPropertyItem(Gdiplus::PropertyTagFrameDelay, size - 1, item), Gdiplus::InvalidParameter)
      << "a short buffer is refused";
  EXPECT_EQ(image.SelectActiveFrame(&Gdiplus::FrameDimensionTime, 2), Gdiplus::Ok);

  // A picture with one frame and no delays reports size 0 for the property.
  Gdiplus::Image still(QImage(2, 2, QImage::Format_ARGB32));
  EXPECT_EQ(still.GetPropertyItemSize(Gdiplus::PropertyTagFrameDelay), 0u);
}

TEST(ImageFrames, UnreadableDataAndMissingFiles) {
  qv::ImageFrames f;
  EXPECT_FALSE(qv::LoadFramesFromBytes(QByteArray("not an image"), &f));
  EXPECT_TRUE(f.frames.empty());
  EXPECT_FALSE(qv::LoadFramesFromBytes(ThreeFrameGif().left(30), &f)) << "cut inside the header";
  EXPECT_EQ(Gdiplus::Image("/nonexistent/x.png").GetLastStatus(), Gdiplus::FileNotFound);
  // The braces matter: with QImage() this line would declare a function instead of an image.
  Gdiplus::Image bad(QImage{});
  EXPECT_EQ(bad.GetWidth(), 0u);
  EXPECT_NE(bad.GetLastStatus(), Gdiplus::Ok);
}

// Pictures read by the name's format come out as Qt's general reading gives them: the
// same pixel format and pixels, for files true to their names, misnamed ones and none.
TEST(ImageFrames, ReadingByTheNamedFormatGivesWhatQtGives) {
  qvtest::TempDir dir;
  QImage indexed(3, 2, QImage::Format_Indexed8);
  // Two colours and a fill with index 1 make the picture plain green; the format comparison below
  // then shows whether the palette form is treated as Qt treats it.
  indexed.setColorTable({0xFFFF0000u, 0xFF00FF00u});
  indexed.fill(1);
  QImage alpha(3, 2, QImage::Format_ARGB32);
  alpha.fill(0x80112233u);
  QImage opaque(3, 2, QImage::Format_RGB32);
  opaque.fill(0xFF445566u);
  const struct {
    const char* name;
    QImage image;
    const char* format;  // what is written under the name
  } cases[] = {
      {"indexed.png", indexed, "PNG"}, {"alpha.png", alpha, "PNG"}, {"opaque.bmp", opaque, "BMP"},
      {"png-named.gif", alpha, "PNG"}, {"no-suffix", opaque, "PNG"},
  };
  for (const auto& c : cases) {
    const QString path = dir.File(QString::fromLatin1(c.name));
    ASSERT_TRUE(c.image.save(path, c.format)) << c.name;
    const QImage read = qv::ReadImageFile(path);
    const QImage general(path);
    ASSERT_FALSE(read.isNull()) << c.name;
    EXPECT_EQ(read.format(), general.format()) << c.name;
    EXPECT_EQ(read, general) << c.name;
  }
  EXPECT_TRUE(qv::ReadImageFile(dir.File("absent.png")).isNull());
  // A suffix that promises a PNG does not help when the content is no picture: the result is null.
  QFile text(dir.File("text.png"));
  ASSERT_TRUE(text.open(QIODevice::WriteOnly));
  text.write("not a picture");
  text.close();
  EXPECT_TRUE(qv::ReadImageFile(text.fileName()).isNull());
}

// A 2x1 PNG (red, half-clear blue), written without Qt's writer, which would load the
// image plug-ins itself.
QByteArray TwoPixelPng() {
  static const char bytes[] =
      "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x02\x00\x00\x00\x01"
      "\x08\x06\x00\x00\x00\xf4\x22\x7f\x8a\x00\x00\x00\x0e\x49\x44\x41\x54\x78\x9c\x63\xf8\xcf\xc0\x00"
      "\x42\x0d\x00\x0f\x7a\x03\x7e\x77\xe9\x7f\x97\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82";
  // The explicit length is needed because the data contains zero bytes; minus 1 drops the
  // terminator that the literal adds.
  return QByteArray(bytes, sizeof(bytes) - 1);
}

// On Linux this file lists what is mapped into the process, so a loaded plug-in shows up by its
// folder name. If the file cannot be opened the answer is false.
bool AnImagePlugInIsLoaded() {
  QFile maps(QStringLiteral("/proc/self/maps"));
  return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/imageformats/");
}

// Qt's general reading loads every image plug-in and its libraries (a megabyte and a
// half resident) with the first picture; skin pictures and downloaded photos kept
// without a suffix are read without any. Run in a fresh process, as another test may
// have loaded them.
TEST(ImageFramesDeathTest, PicturesTrueToTheirNameOrFirstBytesLoadNoPlugIn) {
  // The threadsafe style runs the test program afresh for the child. A plain fork would inherit
  // plug-ins that an earlier test had loaded.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        qvtest::TempDir dir;
        bool read = true;
        for (const char* name : {"skin.png", "GROUP_demo_all"}) {
          QFile file(dir.File(QString::fromLatin1(name)));
          // 71 is the full length of the picture, so a short write counts as a failed read rather
          // than as a plug-in problem.
          read = read && file.open(QIODevice::WriteOnly) && file.write(TwoPixelPng()) == 71;
          file.close();
          const QImage picture = qv::ReadImageFile(file.fileName());
          read = read && picture.size() == QSize(2, 1) && picture.pixel(0, 0) == 0xFFFF0000u;
        }
        std::exit(!read ? 2 : AnImagePlugInIsLoaded() ? 1 : 0);
      },
      testing::ExitedWithCode(0), "");
}

// The sides differ in length so that a quarter turn shows in the size, and the halves differ in
// colour so that its direction shows too.
QImage LeftRedRightBlue() {
  QImage img(32, 16, QImage::Format_RGB32);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 32; ++x) img.setPixel(x, y, x < 16 ? 0xFFFF0000u : 0xFF0000FFu);
  return img;
}

// The limits are loose because JPEG does not return exact colours.
bool Reddish(QRgb c) { return qRed(c) > 200 && qBlue(c) < 60; }
bool Bluish(QRgb c) { return qBlue(c) > 200 && qRed(c) < 60; }

TEST(ExifOrientation, ReadAndApplied) {
  struct Case {
    int orientation;
    QSize size;
    bool redAtTopOrLeft;  // where the left (red) half of the stored picture ends up
    bool vertical;        // the halves are stacked after turning upright
  };
  // Orientation 6 needs a quarter turn clockwise: 32 x 16 becomes 16 x 32 and the red left half
  // moves to the top. Orientation 8 turns the other way and puts red at the bottom. 3 is a half
  // turn and 2 a mirror image, both of which move red to the right.
  const Case cases[] = {{1, {32, 16}, true, false},  {3, {32, 16}, false, false}, {6, {16, 32}, true, true},
                        {8, {16, 32}, false, true},  {2, {32, 16}, false, false}};
  for (const Case& c : cases) {
    const QByteArray jpeg = qvtest::MakeJpegWithOrientation(LeftRedRightBlue(), c.orientation);
    ASSERT_EQ(qv::ExifOrientationOfBytes(jpeg), c.orientation);
    const QImage stored = qv::LoadImageBytes(jpeg);
    ASSERT_EQ(stored.size(), QSize(32, 16)) << "loading keeps the stored pixels";
    const QImage upright = qv::ApplyExifOrientation(stored, c.orientation);
    EXPECT_EQ(upright.size(), c.size) << c.orientation;
    // The probes lie 4 pixels in from the ends, well away from the border at 16 where JPEG mixes
    // the two colours.
    const QRgb first = c.vertical ? upright.pixel(8, 4) : upright.pixel(4, 8);
    const QRgb second = c.vertical ? upright.pixel(8, 28) : upright.pixel(28, 8);
    EXPECT_EQ(Reddish(first), c.redAtTopOrLeft) << c.orientation;
    EXPECT_EQ(Bluish(second), c.redAtTopOrLeft) << c.orientation;
  }
  std::unique_ptr<Gdiplus::Image> image(Gdiplus::Image::FromBytes(qvtest::MakeJpegWithOrientation(LeftRedRightBlue(), 6)));
  EXPECT_EQ(image->GetExifOrientation(), 6);
  // A picture that carries no orientation counts as 1, upright.
  EXPECT_EQ(qv::ExifOrientationOfBytes(qv::EncodeImage(LeftRedRightBlue(), "PNG")), 1);

  // From a file the frames and the orientation come from one reader: the orientation
  // is still the file's, and the frame keeps the stored pixels.
  qvtest::TempDir dir;
  for (const int orientation : {1, 3, 6, 8}) {
    const QString path = dir.File(QStringLiteral("photo%1.jpg").arg(orientation));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(qvtest::MakeJpegWithOrientation(LeftRedRightBlue(), orientation));
    file.close();
    const Gdiplus::Image fromFile(path);
    EXPECT_EQ(fromFile.GetExifOrientation(), qv::ExifOrientation(path)) << orientation;
    EXPECT_EQ(fromFile.GetExifOrientation(), orientation);
    ASSERT_EQ(fromFile.GetWidth(), 32u) << orientation;
    EXPECT_TRUE(Reddish(fromFile.Pixels()->pixel(4, 8))) << orientation;
  }
}

TEST(ImageOperations, ScaleCropRotateFlipSave) {
  const QImage img = LeftRedRightBlue();
  EXPECT_EQ(qv::ScaleImage(img, 8, 8).size(), QSize(8, 8));
  // The smaller of 8/32 and 8/16 sets the scale, so 32 x 16 becomes 8 x 4.
  EXPECT_EQ(qv::ScaleImageToFit(img, 8, 8).size(), QSize(8, 4));
  EXPECT_TRUE(qv::ScaleImage(img, 0, 8).isNull());
  // The rectangle covers x 28..37 but the image ends at 31, which leaves 4 columns.
  EXPECT_EQ(qv::CropImage(img, QRect(28, 0, 10, 10)).size(), QSize(4, 10)) << "cut to the image";
  EXPECT_TRUE(qv::CropImage(img, QRect(40, 40, 5, 5)).isNull());
  const QImage turned = qv::RotateImage(img, 90);
  EXPECT_EQ(turned.size(), QSize(16, 32));
  EXPECT_EQ(turned.pixel(0, 0), 0xFFFF0000u) << "the left edge becomes the top";
  EXPECT_EQ(qv::RotateImage(img, -90).pixel(0, 0), 0xFF0000FFu);
  EXPECT_EQ(qv::FlipImage(img, true, false).pixel(0, 0), 0xFF0000FFu);

  Gdiplus::Bitmap arrow(2, 2);
  arrow.SetPixel(0, 0, Gdiplus::Color(255, 255, 0, 0));
  // A half turn takes (0, 0) to (1, 1), and the mirroring in x then takes it to (0, 1).
  arrow.RotateFlip(Gdiplus::Rotate180FlipX);  // upside down
  Gdiplus::Color c;
  arrow.GetPixel(0, 1, &c);
  EXPECT_EQ(c.GetValue(), 0xFFFF0000u);
  arrow.RotateFlip(Gdiplus::Rotate180FlipX);
  arrow.GetPixel(0, 0, &c);
  EXPECT_EQ(c.GetValue(), 0xFFFF0000u) << "two flips restore the picture";

  qvtest::TempDir dir;
  for (const char* format : {"PNG", "JPEG", "BMP"}) {
    const QString path = dir.File(QString("out.") + format);
    ASSERT_TRUE(qv::SaveImage(img, path, format, 90)) << format;
    const QImage back = qv::LoadImageFile(path);
    EXPECT_EQ(back.size(), img.size()) << format;
    // Pixel (2, 2) is deep in the red half, so the lossy JPEG passes the same check as the exact
    // formats.
    EXPECT_TRUE(Reddish(back.pixel(2, 2))) << format;
  }
  EXPECT_FALSE(qv::SaveImage(QImage(), dir.File("none.png"), "PNG"));
}

}  // namespace
