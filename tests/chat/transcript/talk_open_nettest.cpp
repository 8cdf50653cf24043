// The transcript against the development server: "OpenTalk" at the first update only
// in the mirror's JSON mode, the third-generation conference pager's requests, and a
// picture line whose file is not there fetching the server's preview from the file
// port into the chat temp folder under its local name.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include "chat/transcript/talk_fixture.h"
#include "common/server_addresses.h"
#include "common/startup_switches.h"
#include "common/user_folders.h"
#include "common/window_factory.h"
#include "common/settings_reader.h"
#include "storage/database_interface.h"
#include "net/chat_store_services.h"
#include "net/connection_services.h"
#include "net/processor.h"
#include "net/session_window.h"
#include "net/ssl_socket.h"
#include "platform/path_util.h"
#include "chat/chat_sign_in.h"
#include "support/devserver_process.h"
#include "support/file_port_addresses.h"
#include "support/temp_dir.h"

namespace {

using talktest::TalkViewTest;

class TalkOpenNetTest : public TalkViewTest {
 protected:
  void SetUp() override {
    TalkViewTest::SetUp();
    CProcessor::GetInstance().ResetToStart();
    data_ = temp_.File("data");
    qvtest::DevServerProcess::WriteSampleData(data_);
    ASSERT_TRUE(server_.Start(data_, {"--file-port", "0"})) << server_.Error().toStdString();
    savedAddresses_ = qvtest::PointFileServerAt(server_);
    ASSERT_GT(qv::GetServerAddresses().proxyPort, 0);
  }
  void TearDown() override {
    LetPreviewsEnd();
    view_.reset();
    // Joins the receive thread: nothing reaches the store once the test ends.
    socket_.Shutdown();
    CProcessor::GetInstance().ResetToStart();
    Switches().useServerDatabase.store(0);
    GETSINGLE(CUWindowFactory).SetVariant(WindowKind::ConferencePage, 0);
    qv::SetServerAddresses(savedAddresses_);
    TalkViewTest::TearDown();
  }
  // The sign-in takes the server's skin settings, whose images the generated skin
  // lacks; these tests look at commands, not at pictures.
  void SignIn() {
    ExpectSkinMisses();
    ASSERT_NO_FATAL_FAILURE(chattest::SignInKim(server_, folders_, store_, mainWindow_, loginView_, socket_));
  }
  // A transcript of the room made as the chat view makes it, after its first update.
  void Open(const CString& roomId, bool conference) {
    view_ = std::make_unique<CUTalkView>();
    ASSERT_TRUE(view_->CreateTranscript(&parent_, CRect(0, 0, 600, 800), 100, RGB(255, 255, 255), roomId,
                                        "kim,lee", "room", CString(), conference, 0));
    view_->OnInitialUpdate();
  }
  QImage PaintRow(int row) {
    CImageDC canvas(600, 300, RGB(255, 255, 255));
    Gdiplus::Graphics graphics(&canvas);
    view_->BeginRedraw();
    view_->DrawRow(&graphics, &canvas, row, 0, 0, 600, view_->GetRowHeight(&canvas, row), FALSE, FALSE, TRUE);
    view_->EndRedraw();
    return canvas.Image().copy();
  }
  size_t Received(const std::string& prefix) const { return server_.CountReceived(prefix); }

  qvtest::TempDir temp_;
  QString data_;
  qvtest::DevServerProcess server_;
  ServerAddresses savedAddresses_;
  CSessionWindow mainWindow_;
  CSessionWindow loginView_;
  CSSLSocket socket_;
};

TEST_F(TalkOpenNetTest, OpenTalkGoesOutOnlyInTheMirrorsJsonMode) {
  ASSERT_NO_FATAL_FAILURE(SignIn());
  Switches().useServerDatabase.store(0x1);
  Open("plain_room", false);
  Switches().useServerDatabase.store(0x21);
  Open("json_room", false);
  ASSERT_TRUE(server_.WaitForReceived("OpenTalk\tkim\tjson_room", 10000));
  EXPECT_EQ(Received("OpenTalk\t"), 1u);
}

TEST_F(TalkOpenNetTest, AThirdGenerationConferenceAsksTheServerForItsLines) {
  ASSERT_NO_FATAL_FAILURE(SignIn());
  GETSINGLE(CUWindowFactory).SetVariant(WindowKind::ConferencePage, 3);
  // An empty room asks from "-1".
  Open("conf_empty", true);
  ASSERT_TRUE(server_.WaitForReceived("CFRCCONTENTJOIN\tkim\tconf_empty\t-1", 10000));
  // A room whose stored lines have the indexes 40 and 45..50: the join names 50; the
  // pager asks for the missing run 41..44.
  for (int index : {40, 45, 46, 47, 48, 49, 50}) {
    const CString key = QStringLiteral("202612010900%1000").arg(index, 2, 10, QChar('0'));
    ASSERT_TRUE(store_->InsertConferenceContent("lee_" + key, "conf_gap", "lee", "lee_name", key, "line"));
    ASSERT_TRUE(store_->Database().Execute("UPDATE tblConferenceContent SET sServerIdx=? WHERE sChatId=?",
                                           {QString::number(index), "lee_" + key}));
  }
  Open("conf_gap", true);
  ASSERT_TRUE(server_.WaitForReceived("CFRCCONTENTJOIN\tkim\tconf_gap\t50", 10000));
  view_->PageConferenceLines();
  ASSERT_TRUE(server_.WaitForReceived("CFRCCONTENT\tkim\tconf_gap\t44|41", 10000));
  EXPECT_EQ(view_->GetRowCount(), 0);  // a page with a gap is not shown
}

TEST_F(TalkOpenNetTest, TheConferencePagerShowsAWholePageAndThenAsksBelowTheHighestIndex) {
  ASSERT_NO_FATAL_FAILURE(SignIn());
  GETSINGLE(CUWindowFactory).SetVariant(WindowKind::ConferencePage, 3);
  for (int index = 21; index <= 50; ++index) {
    const CString key = QStringLiteral("202612010900%1000").arg(index, 2, 10, QChar('0'));
    ASSERT_TRUE(store_->InsertConferenceContent("lee_" + key, "conf_full", "lee", "lee_name", key, "line"));
    ASSERT_TRUE(store_->Database().Execute("UPDATE tblConferenceContent SET sServerIdx=? WHERE sChatId=?",
                                           {QString::number(index), "lee_" + key}));
  }
  Open("conf_full", true);
  ASSERT_TRUE(server_.WaitForReceived("CFRCCONTENTJOIN\tkim\tconf_full\t50", 10000));
  view_->PageConferenceLines();
  EXPECT_EQ(view_->GetRowCount(), 30 + 1);  // and its date row
  view_->PageConferenceLines();  // nothing stored below: the server's range from f - 1
  ASSERT_TRUE(server_.WaitForReceived("CFRCCONTENT\tkim\tconf_full\t49|19", 10000));
}

TEST_F(TalkOpenNetTest, AMissingPictureFetchesThePreviewIntoTheTempFolder) {
  const CString chatId = "lee_20261201090000000";
  ASSERT_TRUE(QDir().mkpath(data_ + "/files/" + chatId));
  QImage preview(40, 30, QImage::Format_ARGB32);
  preview.fill(Qt::blue);
  ASSERT_TRUE(preview.save(data_ + "/files/" + chatId + "/small_" + chatId, "PNG"));
  MakeView(600, 800);
  // Another user's path, not in the download folder: never read, the placeholder shows.
  Insert("lee", "ATTACH://40:30/" + folders_.Path("elsewhere/photo.png"), "20261201090000000", chatId);
  view_->RequestRedraw(TRUE);
  EXPECT_EQ(view_->GetItemText(0, kTalkContent), "ATTACH://40:30/");
  const QString fetched = qv::NativePath(GetTalkTempFolder()) + "/[THUMBNAIL]" + chatId + ".png";
  EXPECT_TRUE(view_->Previews().IsFetching(chatId));
  EXPECT_TRUE(listtest::PumpUntil([&] { return !view_->Previews().IsFetching(chatId); }, 10000));
  EXPECT_TRUE(QFileInfo(fetched).size() > 0) << fetched.toStdString();
  EXPECT_TRUE(QImage(fetched).pixelColor(5, 5) == QColor(Qt::blue));
  // The fetched preview now stands where the placeholder was.
  const int row = view_->FindLineRow(chatId);
  ASSERT_GE(row, 0);
  const QImage shown = PaintRow(row);
  bool blue = false;
  for (int y = 0; y < shown.height() && !blue; ++y)
    for (int x = 0; x < shown.width() && !blue; ++x) blue = shown.pixelColor(x, y) == QColor(Qt::blue);
  EXPECT_TRUE(blue) << "the preview replaces the placeholder";
  EXPECT_EQ(view_->GetItemText(row, kTalkContent), "ATTACH://40:30/") << "the line still names the server's file";
}

// Scrolling past many missing pictures starts a few previews at a time; the rest
// wait, and every one of them arrives in the end.
TEST_F(TalkOpenNetTest, MissingPicturesFetchTheirPreviewsAFewAtATime) {
  const int pictures = TalkPreviewQueue::kAtOnce * 2 + 1;
  CStringArray ids;
  for (int i = 0; i < pictures; ++i) {
    const CString chatId = QStringLiteral("lee_202612010900%1000").arg(i, 2, 10, QChar('0'));
    ids << chatId;
    ASSERT_TRUE(QDir().mkpath(data_ + "/files/" + chatId));
    QImage preview(40, 30, QImage::Format_ARGB32);
    preview.fill(Qt::green);
    ASSERT_TRUE(preview.save(data_ + "/files/" + chatId + "/small_" + chatId, "PNG"));
  }
  MakeView(600, 800);
  for (int i = 0; i < pictures; ++i)
    Insert("lee", "ATTACH://40:30/" + folders_.Path("elsewhere/p.png"), ids[i].mid(4), ids[i]);
  view_->RequestRedraw(TRUE);
  EXPECT_LE(view_->Previews().Running(), TalkPreviewQueue::kAtOnce);
  for (const CString& id : ids) EXPECT_TRUE(view_->Previews().IsFetching(id)) << id.toStdString();
  EXPECT_TRUE(listtest::PumpUntil([&] { return !view_->Previews().IsFetchingAny(); }, 20000));
  EXPECT_EQ(view_->Previews().Running(), 0);
  for (const CString& id : ids) {
    const QString fetched = qv::NativePath(GetTalkTempFolder()) + "/[THUMBNAIL]" + id + ".png";
    EXPECT_TRUE(QFileInfo(fetched).size() > 0) << fetched.toStdString();
  }
}

}  // namespace
