// The list upload against the development server's file port: files stored byte for
// byte under the key, what the owner hears, and a cancel that reaches every job of a
// key at once.
#include <gtest/gtest.h>
#include <sys/socket.h>

#include <QDir>
#include <QFile>

#include "common/server_addresses.h"
#include "common/text_convert.h"
#include "net/file_server_connection.h"
#include "net/file_server_download.h"
#include "net/file_transfer_messages.h"
#include "net/file_transfer_mgr.h"
#include "net/tcp_connect.h"
#include "net/transfer_done_message.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"
#include "support/devserver_process.h"
#include "support/event_pump.h"
#include "support/file_port_addresses.h"
#include "support/scripted_file_server.h"
#include "support/temp_dir.h"

namespace {

struct Heard {
  UINT message = 0;
  WPARAM value = 0;
  CString text;
};

// The owner of the jobs: records what it is told and takes the owned payloads.
class TransferOwner : public CWnd {
 public:
  TransferOwner() { CreateEx(0, "QvListUploadOwner", "", 0, 0, 0, 0, 0, HWND_MESSAGE, 0); }
  ~TransferOwner() override { DestroyWindow(); }

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    Heard h{message, wParam, {}};
    switch (message) {
      case UM_UPLOAD_STARTED:
        h.text = QString::fromUtf16(reinterpret_cast<const char16_t*>(lParam));  // lent, not freed
        break;
      case UM_UPLOAD_PROGRESS:
      case UM_TRANSFER_DONE:
      case UM_DOWNLOAD_PROGRESS:
        h.text = qv::TakePostedValue<CString>(lParam);
        break;
      case UM_DOWNLOAD_DONE:
        h.text = qv::TakePostedValue<TransferEnd>(wParam).result;
        h.value = h.text.isEmpty() ? 0 : 1;
        break;
      case UM_DOWNLOAD_WAIT:
        break;
      default:
        return CWnd::WindowProc(message, wParam, lParam);
    }
    heard.push_back(h);
    return 0;
  }
  std::vector<Heard> Of(UINT message) const {
    std::vector<Heard> out;
    for (const Heard& h : heard)
      if (h.message == message) out.push_back(h);
    return out;
  }

  std::vector<Heard> heard;
};

QByteArray Pattern(qsizetype size, int seed) {
  QByteArray bytes(size, Qt::Uninitialized);
  for (qsizetype i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 131 + seed) % 251);
  return bytes;
}

class FileListUploadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    data_ = temp_.File("data");
    ASSERT_TRUE(QDir().mkpath(data_));
    qvtest::DevServerProcess::WriteSampleData(data_);
    ASSERT_TRUE(server_.Start(data_, {"--file-port", "0", "--file-slots", "1"})) << server_.Error().toStdString();
    saved_ = qvtest::PointFileServerAt(server_);
    ASSERT_GT(qv::GetServerAddresses().proxyPort, 0);
  }
  void TearDown() override { qv::SetServerAddresses(saved_); }

  QString WriteLocal(const QString& name, const QByteArray& bytes) {
    const QString path = temp_.File("local/" + name);
    QDir().mkpath(temp_.File("local"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
  }
  static QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
  }

  qvtest::TempDir temp_;
  QString data_;
  qvtest::DevServerProcess server_;
  ServerAddresses saved_;
  TransferOwner owner_;
};

TEST_F(FileListUploadTest, EveryFileIsStoredByteForByteUnderTheKeyAndTheOwnerHearsEachStartAndOneEnd) {
  // Sizes around the 128 KiB piece; one holds the end marker's text (not at its end,
  // where no server could tell it from the marker).
  const std::vector<std::pair<QString, QByteArray>> files = {
      {"a.bin", Pattern(300000, 1)},
      {"b.txt", QByteArray("finish\f in the middle")},
      {"빈 파일.dat", Pattern(131072, 7)}};
  CStringArray paths;
  for (const auto& [name, bytes] : files) paths << WriteLocal(name, bytes);

  CFileTransferMgr::GetInstance().StartFileListUpload(paths, owner_.GetSafeHwnd(), "note77");
  ASSERT_TRUE(qvtest::PumpUntil([&] { return !owner_.Of(UM_TRANSFER_DONE).empty(); }));

  for (const auto& [name, bytes] : files) EXPECT_EQ(Contents(data_ + "/files/note77/" + name), bytes) << name.toStdString();
  const std::vector<Heard> starts = owner_.Of(UM_UPLOAD_STARTED);
  ASSERT_EQ(starts.size(), 3u);
  for (size_t i = 0; i < starts.size(); ++i) EXPECT_EQ(starts[i].text, paths[static_cast<qsizetype>(i)]);
  const std::vector<Heard> progress = owner_.Of(UM_UPLOAD_PROGRESS);
  ASSERT_FALSE(progress.empty());
  EXPECT_EQ(progress.back().value, 100u);
  for (size_t i = 1; i < progress.size(); ++i) EXPECT_GT(progress[i].value, progress[i - 1].value);
  EXPECT_EQ(progress.back().text, "note77");
  const std::vector<Heard> done = owner_.Of(UM_TRANSFER_DONE);
  ASSERT_EQ(done.size(), 1u);
  EXPECT_EQ(done[0].value, 1u);
  EXPECT_EQ(done[0].text, "note77");
}

// A note must not go out without one of its documents: the files that open still go,
// and the end says the list failed.
TEST_F(FileListUploadTest, AListedFileThatDoesNotOpenEndsTheListAsAFailureAfterTheOthersWent) {
  const QByteArray bytes = Pattern(5000, 2);
  const CStringArray paths = {temp_.File("local/missing.bin"), WriteLocal("kept.bin", bytes)};
  CFileTransferMgr::GetInstance().StartFileListUpload(paths, owner_.GetSafeHwnd(), "note78");
  ASSERT_TRUE(qvtest::PumpUntil([&] { return !owner_.Of(UM_TRANSFER_DONE).empty(); }));

  EXPECT_EQ(owner_.Of(UM_TRANSFER_DONE)[0].value, 0u);
  EXPECT_EQ(Contents(data_ + "/files/note78/kept.bin"), bytes);
  EXPECT_FALSE(QFile::exists(data_ + "/files/note78/missing.bin"));
}

TEST_F(FileListUploadTest, AListOfNoFileThatOpensEndsAsAFailure) {
  CFileTransferMgr::GetInstance().StartFileListUpload({temp_.File("nothing.bin")}, owner_.GetSafeHwnd(), "k");
  ASSERT_TRUE(qvtest::PumpUntil([&] { return !owner_.Of(UM_TRANSFER_DONE).empty(); }));
  EXPECT_EQ(owner_.Of(UM_TRANSFER_DONE)[0].value, 0u);
  EXPECT_TRUE(owner_.Of(UM_UPLOAD_STARTED).empty());
}

TEST_F(FileListUploadTest, ACancelReachesEveryJobOfTheKey) {
  QDir().mkpath(data_ + "/files/same");
  for (const char* name : {"one.bin", "two.bin"}) {
    QFile file(data_ + "/files/same/" + name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(Pattern(4000, 3));
  }
  // The server's one slot is held, so both downloads of the key wait in its queue.
  const QByteArray request = BuildGetaLine("same", "one.bin", false);
  in_addr address{};
  int error = 0;
  ASSERT_TRUE(qv::net::ResolveLastIPv4(server_.Host().toStdString(), &address, &error));
  const int holder = qv::net::ConnectTcp(address, server_.ServicePort("file"), nullptr, &error);
  ASSERT_GE(holder, 0);
  ASSERT_TRUE(qv::net::SendAll(holder, request.constData(), static_cast<size_t>(request.size())));
  char reply[64] = {};
  ASSERT_GT(recv(holder, reply, sizeof(reply), 0), 0);

  const QString folder = temp_.File("down");
  CFileTransferMgr& manager = CFileTransferMgr::GetInstance();
  manager.StartFileDownload("same", "one.bin", owner_.GetSafeHwnd(), folder, "", 0, FALSE, FALSE);
  manager.StartFileDownload("same", "two.bin", owner_.GetSafeHwnd(), folder, "", 0, FALSE, FALSE);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return owner_.Of(UM_DOWNLOAD_WAIT).size() >= 2; }));
  manager.CancelFileTransfer("same", TRUE);
  qv::net::CloseSocket(holder);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return !manager.IsDownloadRunning("same"); }));
  EXPECT_FALSE(QFile::exists(folder + "/one.bin"));
  EXPECT_FALSE(QFile::exists(folder + "/two.bin"));
  EXPECT_TRUE(owner_.Of(UM_DOWNLOAD_DONE).empty()) << "detached jobs say nothing more";
}

// The server's "ok" is read up to its form feed whichever way it comes: one byte at a
// time, joined to the reply before it, behind what is left of a split first reply.
// An "ok" for another count, or none within the time-out, ends the list as a failure.
TEST(FileListUploadAnswerTest, TheOkIsReadWholeHoweverItArrivesAndTheWaitEnds) {
  SetFileServerReadTimeout(std::chrono::milliseconds(2000));
  qvtest::TempDir temp;
  const QString path = temp.File("hello.txt");
  {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("hello");
  }
  const struct {
    const char* name;
    std::vector<QByteArray> script;
    WPARAM done;
  } cases[] = {
      {"one byte at a time", {"ready\f", "<read>", "o", "k", "\t", "5", "\f", "<hold>"}, 1},
      {"joined to the reply before", {"ready\fok\t5\f", "<hold>"}, 1},
      {"after a split first reply", {"rea", "dy\fok", "<read>", "\t5", "\f", "<hold>"}, 1},
      {"another count", {"ready\f", "<read>", "ok\t4\f", "<hold>"}, 0},
      {"no answer", {"ready\f", "<read>", "<hold>"}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    qvtest::ScriptedFileServer server(c.script);
    const qvtest::FileServerPointedAt pointed(server.Port());
    TransferOwner owner;
    CFileTransferMgr::GetInstance().StartFileListUpload({path}, owner.GetSafeHwnd(), "note90");
    ASSERT_TRUE(qvtest::PumpUntil([&] { return !owner.Of(UM_TRANSFER_DONE).empty(); }, 10000));
    EXPECT_EQ(owner.Of(UM_TRANSFER_DONE)[0].value, c.done);
  }
  SetFileServerReadTimeout(std::chrono::milliseconds(60000));
}

}  // namespace
