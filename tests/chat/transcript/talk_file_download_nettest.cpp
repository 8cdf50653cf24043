// A line's file fetched by key from the development server's file port with the
// transcript as the download's owner: the bar follows the progress messages, the
// bytes arrive unchanged under the line's download name, and hostile link names
// stay inside the download folder; a line's cloud link comes from the cloud port the
// same way.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "chat/transcript/line_file_names.h"
#include "chat/transcript/talk_fixture.h"
#include "common/server_addresses.h"
#include "common/user_folders.h"
#include "net/cloud_download.h"
#include "net/file_transfer_messages.h"
#include "net/file_transfer_mgr.h"
#include "platform/path_util.h"
#include "support/devserver_process.h"
#include "support/event_pump.h"
#include "support/file_port_addresses.h"

namespace {

using talktest::TalkViewTest;

// Records the line's percent after every progress step the transcript took.
class ProgressWatchingView : public CUTalkView {
 public:
  // The base class handles the message first, so the percent read here already includes that step,
  // and done turns true only once the transcript has finished its own handling.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    const LRESULT result = CUTalkView::WindowProc(message, wParam, lParam);
    if (message == UM_DOWNLOAD_PROGRESS) percents.push_back(Transfers().Percent(watched));
    if (message == UM_DOWNLOAD_DONE) done = true;
    return result;
  }
  // Set before a download starts, since the percents are read for this key. The percents are not
  // cleared between downloads, so a test that checks them runs one download.
  CString watched;
  std::vector<int> percents;
  bool done = false;
};

// Runs a development server on a data folder of the test's own and creates the transcript as the
// recording view. The server reads what Seed writes under files/, one folder for each line key.
class TalkFileDownloadNetTest : public TalkViewTest {
 protected:
  void SetUp() override {
    TalkViewTest::SetUp();
    data_ = folders_.Path("server");
    qvtest::DevServerProcess::WriteSampleData(data_);
    // Port 0 lets the system choose free ports, so the real ones can be asked for only after the
    // start.
    ASSERT_TRUE(server_.Start(data_, {"--file-port", "0", "--cloud-port", "0"})) << server_.Error().toStdString();
    saved_ = qvtest::PointFileServerAt(server_);
    // Starts from the addresses now in force, so that setting the cloud host and port keeps the
    // file server's.
    ServerAddresses addresses = qv::GetServerAddresses();
    addresses.cloudHost = server_.Host();
    addresses.cloudPort = server_.ServicePort("cloud");
    qv::SetServerAddresses(addresses);
    auto view = std::make_unique<ProgressWatchingView>();
    // view_ owns the object through its base type; this plain pointer keeps the recording members
    // in reach.
    watching_ = view.get();
    view_ = std::move(view);
    ASSERT_TRUE(view_->Create("talk", CRect(0, 0, 1000, 500), &parent_, 100, RGB(255, 255, 255),
                              "scrollbar_white.png", TRUE, FALSE, FALSE, FALSE, 16));
    view_->Room().id = room_;
    downloads_ = qv::NativePath(GetTalkDownloadFolder());
    QDir().mkpath(downloads_);
  }
  void TearDown() override {
    qv::SetServerAddresses(saved_);
    TalkViewTest::TearDown();
  }
  QByteArray Seed(const QString& key, const QString& name, qsizetype size) {
    QByteArray bytes(size, Qt::Uninitialized);
    // The bytes run 7, 138, 18 and so on, repeating only after 251, so a block of 1024 that is
    // lost or swapped shows up in the comparison.
    for (qsizetype i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 131 + 7) % 251);
    QDir().mkpath(data_ + "/files/" + key);
    QFile file(data_ + "/files/" + key + "/" + name);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return bytes;
  }
  // The link decides only the local name, while serverName picks the stored file. done is cleared
  // first because an earlier fetch leaves it true; the result is false after 20 seconds without
  // the done message.
  bool Fetch(const CString& chatId, const CString& link, const CString& serverName) {
    watching_->watched = chatId;
    watching_->done = false;
    CFileTransferMgr::GetInstance().StartFileDownload(chatId, serverName, view_->GetSafeHwnd(), downloads_,
                                                      LineDownloadName(link, chatId), 0, FALSE, FALSE);
    return qvtest::PumpUntil([this] { return watching_->done; }, 20000);
  }
  static QByteArray Contents(const QString& path) {
    QFile file(path);
    // A file that cannot be opened gives a text of its own, so it is not mistaken for an empty
    // one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
  }

  QString data_;
  QString downloads_;
  qvtest::DevServerProcess server_;
  ServerAddresses saved_;
  ProgressWatchingView* watching_ = nullptr;
};

TEST_F(TalkFileDownloadNetTest, TheLinesFileArrivesWithItsBarFollowingTheProgress) {
  const QByteArray bytes = Seed("lee_20261201090000000", "report.bin", 400000);
  const CString link = "ATTACH://400000/C:\\Users\\lee\\report.bin";
  Insert("lee", link, "20261201090000000");
  // Starting from 0 makes the -1 expected below the work of the download's end.
  view_->Transfers().SetPercent("lee_20261201090000000", 0);
  ASSERT_TRUE(Fetch("lee_20261201090000000", link, "report.bin"));
  ASSERT_FALSE(watching_->percents.empty());
  // Equal neighbours pass: several steps may fall on the same percent.
  EXPECT_TRUE(std::is_sorted(watching_->percents.begin(), watching_->percents.end()));
  EXPECT_EQ(watching_->percents.back(), 100);
  EXPECT_EQ(view_->Transfers().Percent("lee_20261201090000000"), -1);
  EXPECT_EQ(Contents(downloads_ + "/report.bin"), bytes);
}

TEST_F(TalkFileDownloadNetTest, HostileLinkNamesStayInsideTheDownloadFolder) {
  int n = 0;
  for (const char* hostile : {"ATTACH://9/../x", "ATTACH://9/..", "ATTACH://9/a/b", "ATTACH://9/C:\\..\\..\\y"}) {
    const CString chatId = QStringLiteral("lee_2026120109000%1").arg(n++);
    const QByteArray bytes = Seed(chatId, "plain.bin", 9);
    ASSERT_TRUE(Fetch(chatId, hostile, "plain.bin")) << hostile;
    // The same call as in Fetch, so this is the path the download was given; the bytes are then
    // compared there.
    const QString local = downloads_ + "/" + LineDownloadName(hostile, chatId);
    EXPECT_TRUE(qv::IsInsideFolder(downloads_, local)) << hostile;
    EXPECT_EQ(Contents(local), bytes) << hostile;
  }
  // Where the first link's name would land if joined to the folder as it stands: beside it.
  EXPECT_FALSE(QFile::exists(QDir(downloads_).absoluteFilePath("../x")));
}

// The talk view starts a cloud link's download with the line's reference after the
// marker and the transcript as its owner.
TEST_F(TalkFileDownloadNetTest, ALinesCloudFileArrivesFromTheCloudBoxWithItsBar) {
  QDir().mkpath(data_ + "/cloud/USER_kimms/문서");
  QFile stored(data_ + "/cloud/USER_kimms/문서/보고서.txt");
  ASSERT_TRUE(stored.open(QIODevice::WriteOnly));
  QByteArray bytes(200000, Qt::Uninitialized);
  for (qsizetype i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i % 253);
  stored.write(bytes);
  stored.close();
  const CString chatId = "lee_20261201090000100";
  const CString link = "ATTACH://15/[CLOUDFILE]USER_kimms/문서/보고서.txt";
  Insert("lee", link, "20261201090000100");
  view_->Transfers().SetPercent(chatId, 0);
  // This download does not go through Fetch, so the key is set here; done is still false from
  // construction.
  watching_->watched = chatId;
  // The marker is 11 characters long, so the reference begins at USER_kimms, the path stored under
  // cloud/ above.
  const CString reference = link.mid(link.indexOf("[CLOUDFILE]") + 11);
  StartCloudDownload(reference, qv::JoinPath(downloads_, LineDownloadName(link, chatId)), chatId,
                     view_->GetSafeHwnd(), false);
  ASSERT_TRUE(qvtest::PumpUntil([this] { return watching_->done; }, 20000));
  EXPECT_EQ(Contents(downloads_ + "/" + LineDownloadName(link, chatId)), bytes);
  ASSERT_FALSE(watching_->percents.empty());
  EXPECT_EQ(watching_->percents.back(), 100);
  EXPECT_EQ(view_->Transfers().Percent(chatId), -1);
}

}  // namespace
