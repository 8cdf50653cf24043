// The album's picture area and its canvas: fitting (only ever smaller), zoom steps,
// rotation, panning inside its clamps, the pixels of each state, and saving in the
// source's own format and in another one.
#include <QImageReader>

#include "album_fixture.h"
#include "chat/extras/picture_viewer.h"
#include "files/album/album_image_viewer.h"
#include "files/album/album_messages.h"
#include "platform/window/owned_post.h"

namespace albumtest {
namespace {

LPARAM Point(int x, int y) { return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)); }

class PictureAreaTest : public AlbumTest {
 protected:
  void SetUp() override {
    AlbumTest::SetUp();
    ASSERT_TRUE(area_.CreateArea(&host_));
    area_.MoveWindow(0, 0, 1000, 800);
    area_.OnInitialUpdate();
  }
  void TearDown() override {
    area_.DestroyWindow();
    AlbumTest::TearDown();
  }
  // Shows the picture and lets the posted centring run.
  void Show(int width, int height) {
    area_.ShowPicture(WritePicture(Temp(QStringLiteral("p%1x%2.png").arg(width).arg(height)), width, height,
                                   qRgb(200, 0, 0), qRgb(0, 0, 200), "PNG"));
    qvtest::PumpFor(20);
  }
  CRect Canvas() {
    qvtest::PumpFor(20);
    return area_.CanvasRect();
  }
  QImage Shot() { return area_.GetWidget()->grab().toImage(); }

  HostWindow host_{1000, 800};
  CAlbumImageViewer area_;
};

TEST_F(PictureAreaTest, FittingMakesPicturesSmallerNeverLargerAndCentresThem) {
  struct Case {
    int w, h;
    CRect fitted;
  };
  const Case cases[] = {
      {2000, 1000, CRect(0, 150, 1000, 650)},  // wider than the area
      {500, 1600, CRect(375, 0, 625, 800)},    // taller
      {300, 200, CRect(350, 300, 650, 500)},   // smaller: its own size
  };
  for (const Case& c : cases) {
    Show(c.w, c.h);
    EXPECT_EQ(area_.GetState(), CAlbumImageViewer::kShown);
    EXPECT_EQ(Canvas(), c.fitted) << c.w << "x" << c.h;
  }
}

TEST_F(PictureAreaTest, ZoomStepsAreThirtyPixelsOfWidthAndStopAtThirty) {
  Show(300, 200);
  area_.ZoomStep(TRUE);
  EXPECT_EQ(Canvas(), CRect(335, 290, 665, 510));  // 330 x 220, centred again
  area_.ZoomStep(FALSE);
  area_.ZoomStep(FALSE);
  EXPECT_EQ(Canvas().Size(), CSize(270, 180));

  Show(30, 20);
  const CRect small = Canvas();
  area_.ZoomStep(FALSE);
  EXPECT_EQ(Canvas(), small);
}

// Before the mend a zoom without a picture divided by the canvas's zero width.
TEST_F(PictureAreaTest, ZoomAndFitWithoutAPictureDoNothing) {
  area_.ZoomStep(TRUE);
  area_.ZoomStep(FALSE);
  area_.FitToWindow();
  EXPECT_EQ(Canvas().Size(), CSize(0, 0));
  EXPECT_EQ(area_.GetState(), CAlbumImageViewer::kEmpty);
}

TEST_F(PictureAreaTest, RotationTurnsThePictureAndFitsItAgain) {
  Show(2000, 1000);
  area_.Rotate(1);  // 90 degrees: 1000 x 2000, fitted to the height
  EXPECT_EQ(Canvas(), CRect(300, 0, 700, 800));
  // The left half (red) is now on top.
  const QImage turned = area_.Canvas().Picture();
  EXPECT_EQ(turned.pixel(500, 100), qRgb(200, 0, 0));
  EXPECT_EQ(turned.pixel(500, 1900), qRgb(0, 0, 200));
  area_.Rotate(2);  // 180 more
  EXPECT_EQ(area_.Canvas().Picture().pixel(500, 100), qRgb(0, 0, 200));
  area_.Rotate(3);
  EXPECT_EQ(area_.Canvas().PictureWidth(), 2000);
  EXPECT_EQ(Canvas(), CRect(0, 150, 1000, 650));
  area_.Rotate(7);  // only repaints
  EXPECT_EQ(area_.Canvas().PictureWidth(), 2000);
}

TEST_F(PictureAreaTest, PanningStaysInsideTheClampsAndOnlyStartsWhenThePictureIsLarger) {
  Show(2000, 1000);
  area_.SendMessage(WM_LBUTTONDOWN, 0, Point(500, 400));
  EXPECT_FALSE(area_.IsDragging());  // fitted: nothing to pan
  area_.ActualSize();
  EXPECT_EQ(Canvas(), CRect(0, 0, 2000, 1000));
  area_.SendMessage(WM_LBUTTONDOWN, 0, Point(500, 400));
  ASSERT_TRUE(area_.IsDragging());
  area_.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, Point(400, 300));
  EXPECT_EQ(area_.CanvasRect().TopLeft(), CPoint(-100, -100));
  area_.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, Point(0, 0));  // down to the bottom edge, not past it
  EXPECT_EQ(area_.CanvasRect().TopLeft(), CPoint(-500, -200));
  area_.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, Point(900, 700));  // back to the top-left corner
  EXPECT_EQ(area_.CanvasRect().TopLeft(), CPoint(0, 0));
  area_.SendMessage(WM_LBUTTONUP, 0, Point(900, 700));
  EXPECT_FALSE(area_.IsDragging());
  area_.SendMessage(WM_MOUSEMOVE, 0, Point(100, 100));
  EXPECT_EQ(area_.CanvasRect().TopLeft(), CPoint(0, 0));
}

TEST_F(PictureAreaTest, EachStatePaintsItsOwnPixels) {
  const QRgb back = qRgb(0x23, 0x23, 0x23);
  QImage shot = Shot();
  EXPECT_EQ(shot.pixel(500, 400), back);  // nothing yet

  area_.SetDownloadProgress(42);
  shot = Shot();
  EXPECT_EQ(area_.GetState(), CAlbumImageViewer::kDownloading);
  int lit = 0;
  for (int x = 0; x < 1000; ++x)
    for (int y = 380; y < 420; ++y) lit += qRed(shot.pixel(x, y)) > 0x80 ? 1 : 0;
  EXPECT_GT(lit, 50);                     // "Downloading... 42 %" in the middle band
  EXPECT_EQ(shot.pixel(500, 100), back);  // and nothing else

  area_.ShowExpired();
  shot = Shot();
  const QImage mark(QStringLiteral(QV_PROGRAM_BIN_DIR "/Skins/album_img_noImg_center.png"));
  ASSERT_FALSE(mark.isNull());
  const int markTop = (800 - mark.height()) / 2;
  int marked = 0;
  for (int x = 0; x < 1000; ++x)
    for (int y = markTop; y < markTop + mark.height(); ++y) marked += shot.pixel(x, y) != back ? 1 : 0;
  EXPECT_GT(marked, 0);
  int texted = 0;
  const int textTop = markTop + mark.height() + 20;
  for (int x = 0; x < 1000; ++x)
    for (int y = textTop; y < textTop + 20; ++y) texted += qRed(shot.pixel(x, y)) > 0x80 ? 1 : 0;
  EXPECT_GT(texted, 50);

  Show(300, 200);
  shot = Shot();
  EXPECT_EQ(shot.pixel(360, 400), qRgb(200, 0, 0));  // the picture on its canvas
  EXPECT_EQ(shot.pixel(640, 400), qRgb(0, 0, 200));
  EXPECT_EQ(shot.pixel(100, 100), back);
}

TEST_F(PictureAreaTest, TheShowPictureMessageShowsThePathAndFreesItsPayload) {
  const QString path = WritePicture(Temp("m.png"), 40, 40, qRgb(0, 200, 0), qRgb(0, 200, 0), "PNG");
  qv::PostOwned(area_.GetSafeHwnd(), UM_ALBUM_SHOW_PICTURE,
                std::make_unique<AlbumShowPicture>(AlbumShowPicture{path, QStringLiteral("title")}));
  ASSERT_TRUE(qvtest::PumpUntil([&] { return area_.GetState() == CAlbumImageViewer::kShown; }));
  EXPECT_EQ(area_.GetPicturePath(), path);
}

TEST_F(PictureAreaTest, SavingKeepsTheSourceBytesInItsFormatAndEncodesAnother) {
  const QString source = WritePicture(Temp("photo.jpg"), 64, 48, qRgb(10, 120, 30), qRgb(10, 120, 30), "JPG");
  area_.ShowPicture(source);
  ASSERT_TRUE(area_.SaveAs(Temp("same.jpeg")));
  EXPECT_EQ(Bytes(Temp("same.jpeg")), Bytes(source));
  ASSERT_TRUE(area_.SaveAs(Temp("other.png")));
  QImageReader reader(Temp("other.png"));
  reader.setDecideFormatFromContent(true);
  EXPECT_EQ(reader.format(), QByteArray("png"));
  EXPECT_EQ(reader.size(), QSize(64, 48));
}

// Before the mend a save that failed said nothing; now it is reported and leaves no
// partial file.
TEST_F(PictureAreaTest, AFailedSaveLeavesNoFileAndIsReported) {
  const QString source = WritePicture(Temp("photo.png"), 64, 48, qRgb(10, 120, 30), qRgb(10, 120, 30), "PNG");
  area_.ShowPicture(source);
  EXPECT_FALSE(area_.SaveAs(Temp("no/such/folder/x.png")));
  EXPECT_EQ(alerts_, CStringArray{QStringLiteral(u"파일을 저장하지 못했습니다.")});
  EXPECT_FALSE(area_.SaveAs(Temp("unknown.nosuchformat")));
  EXPECT_FALSE(QFile::exists(Temp("unknown.nosuchformat")));
  EXPECT_TRUE(QDir(temp_.File("")).entryList({"*.nosuchformat*"}, QDir::Files | QDir::Hidden).isEmpty());
  QFile::remove(source);
  EXPECT_FALSE(area_.SaveAs(Temp("gone.png")));
  EXPECT_FALSE(QFile::exists(Temp("gone.png")));
}

}  // namespace
}  // namespace albumtest
