// A room's pictures open in the album against the development server: lee's two
// pictures lie on the file server where their upload put them and as received lines
// in kim's store; kim's click on the first opens the room's album, which fetches the
// full-size picture over the file port (the same bytes) and shows it; a click on the
// second raises the same album at its cell; a picture whose original the server no
// longer has shows the expired view and leaves no file.
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QWidget>

#include "chat/transcript/talk_action_messages.h"
#include "chat/window/talk_view_fixture.h"
#include "common/open_window_list.h"
#include "common/secondary_windows.h"
#include "common/user_folders.h"
#include "files/album/album_window.h"
#include "platform/path_util.h"
#include "platform/window/owned_post.h"
#include "support/devserver_process.h"
#include "support/event_pump.h"
#include "support/file_port_addresses.h"

namespace talkviewtest {
namespace {

class TalkViewAlbumNetTest : public TalkViewTest {
 protected:
  void SetUp() override {
    TalkViewTest::SetUp();
    data_ = folders_.Path("server");
    qvtest::DevServerProcess::WriteSampleData(data_);
    ASSERT_TRUE(server_.Start(data_, {"--file-port", "0"})) << server_.Error().toStdString();
    saved_ = qvtest::PointFileServerAt(server_);
    InstallAlbumWindowCreator();
    Room("kim_lee", "kim,lee", QStringLiteral(u"김민수,이서연"));
  }
  void TearDown() override {
    for (IOpenFrame* frame : OpenFrameWindows())
      if (frame->GetWindowKind() == WINDOW_KIND_ALBUM) ::DestroyWindow(frame->GetFrameHwnd());
    qvtest::PumpFor(20);
    SetSecondaryWindowCreator(SecondaryWindow::Album, {});
    qv::SetServerAddresses(saved_);
    TalkViewTest::TearDown();
  }
  // A picture lee sent: its original on the file server (unless gone), its line in
  // kim's store as received (naming lee's file) and its preview where the transcript
  // fetched it. Returns the file name the line gives (what a click on it posts).
  CString ReceivedPicture(const CString& chatId, const CString& date, QRgb colour, bool onServer) {
    QImage picture(320, 240, QImage::Format_RGB32);
    picture.fill(colour);
    if (onServer) {
      QDir().mkpath(data_ + "/files/" + chatId);
      EXPECT_TRUE(picture.save(data_ + "/files/" + chatId + "/" + chatId, "PNG"));
    }
    const CString thumbnail = qv::JoinPath(GetTalkTempFolder(), "[THUMBNAIL]" + chatId + ".png");
    QDir().mkpath(QFileInfo(qv::NativePath(thumbnail)).absolutePath());
    EXPECT_TRUE(picture.scaled(40, 30).save(qv::NativePath(thumbnail), "PNG"));
    const CString name = QStringLiteral(u"회의실_") + chatId.mid(4) + ".PNG";
    store_->QueueInsertChat(chatId, "kim_lee", "lee", QStringLiteral(u"이서연"), CString(), date,
                            QStringLiteral("ATTACH://320:240/") + name, false, false, true);
    return name;
  }
  static CString PreviewOf(const CString& chatId) {
    return qv::JoinPath(GetTalkTempFolder(), "[THUMBNAIL]" + chatId + ".png");
  }
  static QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  CAlbumWindow* RoomAlbum() { return dynamic_cast<CAlbumWindow*>(CWnd::FromHandle(FindAlbumWindow("kim_lee") != nullptr ? FindAlbumWindow("kim_lee")->GetFrameHwnd() : 0)); }

  QString data_;
  qvtest::DevServerProcess server_;
  ServerAddresses saved_;
};

TEST_F(TalkViewAlbumNetTest, AClickedPictureOpensTheRoomsAlbumWithItsOriginalFromTheFileServer) {
  const CString first = ReceivedPicture("lee_20261228100000001", "20261228100000", qRgb(200, 0, 0), true);
  const CString second = ReceivedPicture("lee_20261228100100001", "20261228100100", qRgb(0, 0, 200), true);
  CTalkView& view = Open("kim_lee", "kim,lee", QStringLiteral(u"김민수,이서연"));
  qv::PostOwned(view.GetSafeHwnd(), UM_OPEN_LINE_PICTURE, std::make_unique<LinePictureClick>(LinePictureClick{CString(), first}));
  ASSERT_TRUE(qvtest::PumpUntil([&] { return RoomAlbum() != nullptr; }));
  CAlbumWindow* album = RoomAlbum();
  CAlbumView& albumView = album->View();
  EXPECT_EQ(albumView.Strip().GetItemCount(), 2);
  EXPECT_EQ(albumView.Strip().Items(),
            (CStringArray{PreviewOf("lee_20261228100000001"), PreviewOf("lee_20261228100100001")}));  // oldest first
  ASSERT_TRUE(qvtest::PumpUntil([&] { return albumView.Picture().GetState() == CAlbumImageViewer::kShown; }));
  const QString original = qv::NativePath(qv::JoinPath(GetTalkDownloadFolder(), "lee_20261228100000001.png"));
  EXPECT_EQ(Bytes(original), Bytes(data_ + "/files/lee_20261228100000001/lee_20261228100000001"));
  EXPECT_EQ(QFileInfo(albumView.Picture().GetPicturePath()).fileName(), QFileInfo(original).fileName());
  EXPECT_EQ(albumView.Picture().Canvas().Picture().pixel(10, 10), qRgb(200, 0, 0));
  EXPECT_EQ(albumView.Counter().GetText(), QStringLiteral("1 / 2"));
  EXPECT_EQ(albumView.TitleText(), QStringLiteral(u"이서연님의 사진"));

  qv::PostOwned(view.GetSafeHwnd(), UM_OPEN_LINE_PICTURE, std::make_unique<LinePictureClick>(LinePictureClick{"lee_20261228100100001", CString()}));
  ASSERT_TRUE(qvtest::PumpUntil([&] { return albumView.Strip().GetSelectedIndex() == 1; }));
  ASSERT_TRUE(qvtest::PumpUntil([&] {
    return albumView.Picture().GetState() == CAlbumImageViewer::kShown &&
           albumView.Picture().GetPicturePath().contains(QLatin1String("lee_20261228100100001"));
  }));
  EXPECT_EQ(RoomAlbum(), album);
  int albums = 0;
  for (IOpenFrame* frame : OpenFrameWindows()) albums += frame->GetWindowKind() == WINDOW_KIND_ALBUM ? 1 : 0;
  EXPECT_EQ(albums, 1);
  EXPECT_EQ(albumView.Counter().GetText(), QStringLiteral("2 / 2"));
}

TEST_F(TalkViewAlbumNetTest, APictureTheServerNoLongerHasShowsTheExpiredViewAndLeavesNoFile) {
  ReceivedPicture("lee_20261228110000001", "20261228110000", qRgb(0, 200, 0), true);
  const CString gone = ReceivedPicture("lee_20261228110100001", "20261228110100", qRgb(0, 200, 0), false);
  CTalkView& view = Open("kim_lee", "kim,lee", QStringLiteral(u"김민수,이서연"));
  qv::PostOwned(view.GetSafeHwnd(), UM_OPEN_LINE_PICTURE, std::make_unique<LinePictureClick>(LinePictureClick{CString(), gone}));
  ASSERT_TRUE(qvtest::PumpUntil([&] { return RoomAlbum() != nullptr; }));
  CAlbumView& albumView = RoomAlbum()->View();
  ASSERT_TRUE(qvtest::PumpUntil([&] { return albumView.Picture().GetState() == CAlbumImageViewer::kExpired; }));
  EXPECT_FALSE(QFile::exists(qv::NativePath(qv::JoinPath(GetTalkDownloadFolder(), "lee_20261228110100001.png"))));
}

// The album closed by the window system (its title bar's close, Alt+F4): the next
// click on a picture of the room opens a new album.
TEST_F(TalkViewAlbumNetTest, AClickAfterTheWindowSystemClosedTheAlbumOpensItAgain) {
  const CString first = ReceivedPicture("lee_20261228130000001", "20261228130000", qRgb(200, 0, 0), true);
  CTalkView& view = Open("kim_lee", "kim,lee", QStringLiteral(u"김민수,이서연"));
  qv::PostOwned(view.GetSafeHwnd(), UM_OPEN_LINE_PICTURE, std::make_unique<LinePictureClick>(LinePictureClick{CString(), first}));
  ASSERT_TRUE(qvtest::PumpUntil([&] { return RoomAlbum() != nullptr; }));
  CAlbumWindow* closed = RoomAlbum();
  const HWND closedHwnd = closed->GetSafeHwnd();
  QCloseEvent close;
  QApplication::sendEvent(closed->GetWidget()->window(), &close);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return !::IsWindow(closedHwnd); }));
  qv::PostOwned(view.GetSafeHwnd(), UM_OPEN_LINE_PICTURE, std::make_unique<LinePictureClick>(LinePictureClick{CString(), first}));
  ASSERT_TRUE(qvtest::PumpUntil([&] { return RoomAlbum() != nullptr; }));
  EXPECT_TRUE(RoomAlbum()->IsWindowVisible());
}

// The room menu's album opens at the newest picture.
TEST_F(TalkViewAlbumNetTest, TheRoomMenusAlbumOpensAtTheLastPicture) {
  ReceivedPicture("lee_20261228120000001", "20261228120000", qRgb(0, 200, 0), true);
  const CString last = ReceivedPicture("lee_20261228120100001", "20261228120100", qRgb(0, 0, 200), true);
  store_->QueueInsertChat("lee_20261228120200001", "kim_lee", "lee", QStringLiteral(u"이서연"), CString(),
                          "20261228120200", "ATTACH://10/report.txt", false, false, true);
  CTalkView& view = Open("kim_lee", "kim,lee", QStringLiteral(u"김민수,이서연"));
  view.RunRoomMenuCommand(32778);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return RoomAlbum() != nullptr; }));
  CAlbumView& albumView = RoomAlbum()->View();
  EXPECT_EQ(albumView.Strip().GetItemCount(), 2);  // the text file is no picture
  ASSERT_TRUE(qvtest::PumpUntil([&] { return albumView.Strip().GetSelectedIndex() == 1; }));
  EXPECT_EQ(albumView.Strip().Items().back(), PreviewOf("lee_20261228120100001"));
  EXPECT_FALSE(last.isEmpty());
}

}  // namespace
}  // namespace talkviewtest
