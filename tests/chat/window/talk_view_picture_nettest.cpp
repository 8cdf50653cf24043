// A room opened against the development server asks its file port for the partner's
// picture, as the real file server serves it, and shows it in the header.
#include <QDir>
#include <QFile>
#include <QImage>

#include "common/server_addresses.h"
#include "net/photo_download_queue.h"
#include "platform/draw/graphics.h"
#include "platform/draw/memory_dc.h"
#include "support/devserver_process.h"
#include "support/file_port_addresses.h"
#include "talk_view_fixture.h"

namespace talkviewtest {
namespace {

// Runs the picture's whole way from request to painted header against a server process of its own.
// SetUp writes sample data and a plain green JPEG named after the partner, starts the server and
// only then points the file server addresses at it, so a room opened in a test asks this server.
// The test starts the queued download by hand and paints the view into a memory image until the
// picture's centre turns green. TearDown empties the request queue and puts the addresses back.
class TalkViewPictureNetTest : public TalkViewTest {
 protected:
  void SetUp() override {
    TalkViewTest::SetUp();
    data_ = folders_.Path("server");
    qvtest::DevServerProcess::WriteSampleData(data_);
    QDir().mkpath(data_ + "/photos");
    QImage photo(60, 60, QImage::Format_RGB32);
    photo.fill(qRgb(0, 160, 0));
    ASSERT_TRUE(photo.save(data_ + "/photos/lee.jpg", "JPG"));
    // The port is asked for as 0 and read back later through ServicePort("file"), so no fixed
    // number is assumed.
    ASSERT_TRUE(server_.Start(data_, {"--file-port", "0"})) << server_.Error().toStdString();
    saved_ = qvtest::PointFileServerAt(server_);
    ClearPhotoRequests();
  }
  void TearDown() override {
    ClearPhotoRequests();
    qv::SetServerAddresses(saved_);
    TalkViewTest::TearDown();
  }
  static QRgb PictureCentre(CTalkView& view) {
    CImageDC dc(400, 700);
    Gdiplus::Graphics graphics(&dc);
    view.DrawContent(&dc, &graphics);
    return dc.Image().pixel(35, 35);
  }

  QString data_;
  qvtest::DevServerProcess server_;
  ServerAddresses saved_;
};

TEST_F(TalkViewPictureNetTest, TheRoomShowsThePartnersPictureFromTheFilePort) {
  Room("kim_lee", "kim,lee", QStringLiteral(u"김민수,이서연"));
  CTalkView& view = Open("kim_lee", "kim,lee", QStringLiteral(u"김민수,이서연"));
  const auto requests = PendingPhotoRequests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests.front().url, QStringLiteral("http://%1:%2/lee.jpg").arg(server_.Host()).arg(server_.ServicePort("file")));
  StartNextPhotoDownload();
  // JPEG is lossy, so the centre is held to a range around the filled (0, 160, 0) rather than to
  // that exact value.
  ASSERT_TRUE(qvtest::PumpUntil([&] { return qGreen(PictureCentre(view)) > 120 && qRed(PictureCentre(view)) < 60; },
                                15000));
  QFile log(data_ + "/http.log");
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  EXPECT_EQ(log.readAll().count("\"target\":\"/lee.jpg\""), 1);
}

}  // namespace
}  // namespace talkviewtest
