// A participant's photo comes from the development server's file port, as the real file
// server serves it, and is kept round in the participant list.
#include <QDir>
#include <QImage>

#include "chat/transcript/talk_joiner_list.h"
#include "common/server_addresses.h"
#include "net/photo_download_queue.h"
#include "support/devserver_process.h"
#include "support/file_port_addresses.h"
#include "talk_view_fixture.h"

namespace talkviewtest {
namespace {

// Saves a plain green 60 by 80 JPEG as lee's photo, starts a server on that data folder and points
// the photo addresses at it. The folder has to be written before the server starts. The test then
// follows one photo from the joiner list's draw through the download queue into the list's cache.
// It starts the download by hand, which lets it look at the queued request first.
class ParticipantPhotoNetTest : public TalkViewTest {
 protected:
  void SetUp() override {
    TalkViewTest::SetUp();
    data_ = folders_.Path("server");
    qvtest::DevServerProcess::WriteSampleData(data_);
    QDir().mkpath(data_ + "/photos");
    QImage photo(60, 80, QImage::Format_RGB32);
    photo.fill(qRgb(0, 160, 0));
    ASSERT_TRUE(photo.save(data_ + "/photos/lee.jpg", "JPG"));
    ASSERT_TRUE(server_.Start(data_, {"--file-port", "0"})) << server_.Error().toStdString();
    saved_ = qvtest::PointFileServerAt(server_);
    ClearPhotoRequests();
  }
  void TearDown() override {
    // The test body creates the list, so after an early failure there may be none. A list that
    // exists goes before its parent window.
    if (list_.GetSafeHwnd() != 0) list_.DestroyWindow();
    parent_.DestroyWindow();
    ClearPhotoRequests();
    qv::SetServerAddresses(saved_);
    TalkViewTest::TearDown();
  }

  QString data_;
  qvtest::DevServerProcess server_;
  ServerAddresses saved_;
  CWnd parent_;
  CUTalkJoinerList list_;
};

TEST_F(ParticipantPhotoNetTest, ThePhotoArrivesFromTheFilePortAndIsDrawnRound) {
  ASSERT_TRUE(parent_.CreateEx(0, QStringLiteral("QvPhotoParent"), QStringLiteral("parent"), WS_POPUP | WS_VISIBLE,
                               CRect(0, 0, 220, 300), nullptr, 0));
  ASSERT_TRUE(list_.CreateList(CRect(0, 0, 200, 300), &parent_, 1000, 0xF9F9F9, "scrollbar_alpha_userlist.png",
                               FALSE));
  list_.OnInitialUpdate();
  list_.AddJoiner("lee", "lee");
  list_.redraw();
  const auto requests = PendingPhotoRequests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests.front().url,
            QStringLiteral("http://%1:%2/lee.jpg").arg(server_.Host()).arg(server_.ServicePort("file")));
  StartNextPhotoDownload();
  // JPEG doesn't keep colours exactly, so the pixel is held to ranges around green 160 and red 0.
  ASSERT_TRUE(qvtest::PumpUntil(
      [&] {
        const QImage* photo = list_.CachedPhoto("lee");
        return photo != nullptr && qGreen(photo->pixel(20, 20)) > 120 && qRed(photo->pixel(20, 20)) < 60;
      },
      15000));
  const QImage* photo = list_.CachedPhoto("lee");
  // 60 x 80 comes out as 40 x 40, with white where the corner lies outside the circle.
  EXPECT_EQ(photo->size(), QSize(40, 40));
  EXPECT_EQ(QColor(photo->pixel(0, 0)), QColor(Qt::white));
}

}  // namespace
}  // namespace talkviewtest
