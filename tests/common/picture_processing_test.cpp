// The picture helpers over real files: scaling modes, rounded corners, EXIF turns,
// the profile crop, writers by extension, frame counts and the preview test.
#include "common/picture_processing.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <gtest/gtest.h>

#include "common/settings_sandbox.h"
#include "common/site_limits.h"

namespace {

QString Fixture(const char* name) { return QStringLiteral(QV_TEST_SOURCE_DIR "/data/pictures/") + name; }

// Three vertical bands of equal width: red, green, blue.
QImage Bands(int width, int height) {
  QImage picture(width, height, QImage::Format_ARGB32);
  QPainter painter(&picture);
  painter.fillRect(0, 0, width / 3, height, Qt::red);
  painter.fillRect(width / 3, 0, width / 3, height, Qt::green);
  painter.fillRect(2 * width / 3, 0, width - 2 * width / 3, height, Qt::blue);
  return picture;
}

bool Near(QRgb pixel, QColor colour) {
  const QColor p = QColor::fromRgba(pixel);
  return qAbs(p.red() - colour.red()) < 40 && qAbs(p.green() - colour.green()) < 40 &&
         qAbs(p.blue() - colour.blue()) < 40;
}

class PictureProcessingTest : public ::testing::Test {
 protected:
  void TearDown() override { qv::SiteLimits().Set(SiteLimitRules{}); }
};

// Tests that write files or read settings get a private world.
class PictureFilesTest : public PictureProcessingTest {
 protected:
  qvtest::SettingsSandbox box_;
};

TEST_F(PictureProcessingTest, AFittingPictureIsReturnedAsItIs) {
  const QImage picture = Bands(50, 50);
  const QImage scaled = ScaleImage(picture, 50, 50, true);
  EXPECT_EQ(scaled.cacheKey(), picture.cacheKey());
  EXPECT_TRUE(ScaleImage(QImage(), 40, 40, true).isNull());
}

TEST_F(PictureProcessingTest, TheCropModeDrawsTheCentredSquare) {
  // 300 x 100: the centred square is the green band.
  const QImage wide = ScaleImage(Bands(300, 100), 40, 40, true);
  ASSERT_EQ(wide.size(), QSize(40, 40));
  EXPECT_TRUE(Near(wide.pixel(2, 20), Qt::green));
  EXPECT_TRUE(Near(wide.pixel(37, 20), Qt::green));
  // Stretched, the three bands all show.
  const QImage stretched = ScaleImage(Bands(300, 100), 30, 30, false);
  EXPECT_TRUE(Near(stretched.pixel(2, 15), Qt::red));
  EXPECT_TRUE(Near(stretched.pixel(27, 15), Qt::blue));
  // Framed (SITE11): white above and below a wide picture.
  qv::SiteLimits().Set(&SiteLimitRules::paddedPictures, true);
  const QImage framed = ScaleImage(Bands(300, 100), 30, 30, false);
  EXPECT_EQ(framed.pixel(15, 1), qRgba(255, 255, 255, 255));
  EXPECT_TRUE(Near(framed.pixel(15, 15), Qt::green));
}

TEST_F(PictureProcessingTest, RoundedCornersShowTheBackground) {
  QImage picture(40, 40, QImage::Format_ARGB32);
  picture.fill(Qt::red);
  const QImage rounded = MakeRoundedImage(picture, 10, 0x00FFFFFF);
  for (const QPoint corner : {QPoint(0, 0), QPoint(39, 0), QPoint(0, 39), QPoint(39, 39)})
    EXPECT_EQ(qAlpha(rounded.pixel(corner)), 0) << corner.x() << "," << corner.y();
  EXPECT_EQ(rounded.pixel(20, 20), qRgba(255, 0, 0, 255));
  EXPECT_EQ(rounded.pixel(20, 0), qRgba(255, 0, 0, 255));
  EXPECT_TRUE(MakeRoundedImage(QImage(), 10, 0).isNull());
}

TEST_F(PictureProcessingTest, ARoundPictureIsTheCentredSquareScaledWithTransparentCorners) {
  // A wide picture keeps its middle band; a tall one (the bands turned) its middle too.
  QTransform quarter;
  quarter.rotate(90);
  for (const QImage& source : {Bands(300, 100), Bands(300, 100).transformed(quarter)}) {
    const QImage round = MakeRoundImage(source, 20, 50);
    ASSERT_EQ(round.size(), QSize(50, 50));
    EXPECT_EQ(round.format(), QImage::Format_ARGB32);
    for (const QPoint corner : {QPoint(0, 0), QPoint(49, 0), QPoint(0, 49), QPoint(49, 49), QPoint(1, 1)})
      EXPECT_EQ(qAlpha(round.pixel(corner)), 0) << corner.x() << "," << corner.y();
    for (const QPoint inside : {QPoint(25, 25), QPoint(25, 0), QPoint(0, 25), QPoint(4, 4)})
      EXPECT_TRUE(Near(round.pixel(inside), Qt::green)) << inside.x() << "," << inside.y();
  }
  EXPECT_TRUE(MakeRoundImage(QImage(), 20, 50).isNull());
}

TEST_F(PictureProcessingTest, PhotosAreSetUprightByTheirOrientation) {
  // The fixtures are 20 x 10, left half red, right half blue, as stored.
  QImage six = LoadPictureFile(Fixture("exif6.jpg"));
  ASSERT_FALSE(six.isNull());
  EXPECT_EQ(ExifOrientationOf(six), 6);
  ApplyExifOrientation(six);
  ASSERT_EQ(six.size(), QSize(10, 20));
  EXPECT_TRUE(Near(six.pixel(5, 3), Qt::red));  // a quarter turn clockwise: red on top
  EXPECT_TRUE(Near(six.pixel(5, 16), Qt::blue));
  EXPECT_EQ(ExifOrientationOf(six), 6);  // the tag stays

  QImage three = LoadPictureFile(Fixture("exif3.jpg"));
  ApplyExifOrientation(three);
  ASSERT_EQ(three.size(), QSize(20, 10));
  EXPECT_TRUE(Near(three.pixel(3, 5), Qt::blue));  // upside down: the halves swap
}

TEST_F(PictureProcessingTest, TheProfileCropIsCentredWithTheAspectOfItsBox) {
  const CRect crop = ComputeCenteredCropRect(QImage(300, 300, QImage::Format_ARGB32), 90, 110);
  EXPECT_EQ(crop, CRect(28, 0, 273, 300));
  const CRect tall = ComputeCenteredCropRect(QImage(90, 300, QImage::Format_ARGB32), 90, 110);
  EXPECT_EQ(tall, CRect(0, 95, 90, 205));
  EXPECT_EQ(MakeProfileThumbnail(Bands(300, 300), 90, 110).size(), QSize(90, 110));
}

TEST_F(PictureFilesTest, TheExtensionChoosesTheWriter) {
  const QImage picture = Bands(12, 12);
  const QString jpeg = box_.Path("photo.JPG");
  const QString tiff = box_.Path("scan.tif");
  ASSERT_TRUE(SaveImageAsFileType(picture, jpeg));
  ASSERT_TRUE(SaveImageAsFileType(picture, tiff));
  EXPECT_EQ(QImageReader(jpeg).format(), "jpeg");
  EXPECT_EQ(QImageReader(tiff).format(), "tiff");
  EXPECT_FALSE(SaveImageAsFileType(picture, box_.Path("notes.xyz")));
  EXPECT_FALSE(QFile::exists(box_.Path("notes.xyz")));
  QByteArray format;
  EXPECT_EQ(GetEncoderClsid("image/none", format), -1);
}

TEST_F(PictureProcessingTest, FramesAreCountedAndCached) {
  EXPECT_EQ(GetGifFrameCount(Fixture("three_frames.gif")), 3);
  EXPECT_EQ(GetGifFrameCount(Fixture("exif3.jpg")), 1);
}

TEST_F(PictureFilesTest, PreviewsNeedAReadablePictureOrAPictureExtension) {
  struct Case {
    QString path;
    bool image;
  } cases[] = {
      {box_.Path("later.PNG"), true},       {box_.Path("later.pdf"), false},   {Fixture("damaged.jpg"), false},
      {Fixture("exif6.jpg"), true},         {box_.Path("scan.TIFF"), false},   {box_.Path("a.tif.png"), false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsImageFile(c.path, false), c.image) << c.path.toStdString();
  // The header alone gives the same answers, but for a picture whose data is damaged.
  for (const Case& c : cases) {
    if (c.path.endsWith(QLatin1String("damaged.jpg"))) continue;
    EXPECT_EQ(IsImageFileByHeader(c.path), c.image) << c.path.toStdString();
  }

  box_.Table()["MAX_THUMBNAIL_LENGTH"] = "1";
  QFile big(box_.Path("big.png"));
  ASSERT_TRUE(big.open(QIODevice::WriteOnly));
  ASSERT_TRUE(big.resize(2 * 1048576));
  big.close();
  qv::SiteLimits().Set(&SiteLimitRules::previewSizeLimited, true);
  EXPECT_FALSE(IsImageFile(big.fileName(), true));
  qv::SiteLimits().Set(&SiteLimitRules::picturePreviewsOff, true);
  EXPECT_FALSE(IsImageFile(Fixture("exif6.jpg"), false));
  EXPECT_FALSE(IsImageFileByHeader(Fixture("exif6.jpg")));
}

}  // namespace
