// The single upload against the development server's file port: the thumbnail and the
// file stored byte for byte in both protocol forms, what the owner hears with and
// without user data, a refused upload, a name the server will not take, and the
// uploads' turns on the one upload lock. Against a scripted server: an answer that
// never ends.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <atomic>
#include <thread>

#include "common/server_addresses.h"
#include "common/text_convert.h"
#include "net/file_transfer_messages.h"
#include "net/file_transfer_mgr.h"
#include "net/file_upload.h"
#include "net/transfer_done_message.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"
#include "storage/db_emulator.h"
#include "storage/local_database_startup.h"
#include "support/devserver_process.h"
#include "support/event_pump.h"
#include "support/loopback_listener.h"
#include "support/process_figures.h"
#include "support/scripted_file_server.h"
#include "support/temp_dir.h"

namespace {

struct Heard {
  UINT message = 0;
  WPARAM value = 0;
  CString text;   // the key (or the user data as a number)
  CString first;  // UM_TRANSFER_DONE: the local path
};

class UploadOwner : public CWnd {
 public:
  UploadOwner() { CreateEx(0, "QvUploadOwner", "", 0, 0, 0, 0, 0, HWND_MESSAGE, 0); }
  ~UploadOwner() override { DestroyWindow(); }

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    Heard h{message, wParam, {}, {}};
    switch (message) {
      case UM_UPLOAD_STARTED:
      case UM_UPLOAD_PROGRESS:
        h.text = qv::TakePostedValue<CString>(lParam);
        break;
      case UM_TRANSFER_DONE: {
        const TransferEnd end = qv::TakePostedValue<TransferEnd>(wParam);
        h.first = end.result;
        h.value = end.result.isEmpty() ? 0 : 1;
        h.text = end.key;
        break;
      }
      case UM_UPLOAD_RESULT:
        h.text = QString::number(static_cast<qulonglong>(lParam));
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

class FileUploadTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    CString error;
    ASSERT_TRUE(OpenLocalDatabase(&error)) << error.toStdString();
  }
  void SetUp() override {
    data_ = temp_.File("data");
    ASSERT_TRUE(QDir().mkpath(data_));
    qvtest::DevServerProcess::WriteSampleData(data_);
    ASSERT_TRUE(server_.Start(data_, {"--file-port", "0"})) << server_.Error().toStdString();
    saved_ = qv::GetServerAddresses();
    ServerAddresses addresses = saved_;
    addresses.proxyHost = server_.Host();
    addresses.proxyPort = server_.ServicePort("file");
    qv::SetServerAddresses(addresses);
    SetProtocol("");
  }
  void TearDown() override {
    qv::SetServerAddresses(saved_);
    SetProtocol("");
  }
  static void SetProtocol(const char* value) { CDBEmulator::GetInstance().SetConfigValue("FILE_PROTOCOL_TYPE", value); }

  QString WriteLocal(const QString& name, const QByteArray& bytes) {
    QDir().mkpath(temp_.File("local"));
    const QString path = temp_.File("local/" + name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
  }
  void WriteSettings(const QByteArray& json) {
    QFile file(data_ + "/settings.json");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(json);
  }
  static QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
  }
  bool WaitFor(UINT message, size_t count = 1) {
    return qvtest::PumpUntil([&] { return owner_.Of(message).size() >= count; });
  }

  qvtest::TempDir temp_;
  QString data_;
  qvtest::DevServerProcess server_;
  ServerAddresses saved_;
  UploadOwner owner_;
};

TEST_F(FileUploadTest, TheThumbnailGoesFirstAndBothAreStoredInEitherProtocolForm) {
  struct Case {
    const char* protocol;
    QString remote;  // Korean: the thumbnail's line is UTF-8, the file's ANSI
  };
  const Case cases[] = {{"", "사진.png"}, {"LENGTH", "photo two.png"}};
  int round = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.protocol);
    SetProtocol(c.protocol);
    owner_.heard.clear();
    const QByteArray main = Pattern(300000, round);
    const QByteArray thumb = Pattern(131072 + 5, round + 1);
    // The file holds the end marker's text: only the length form's count or the real
    // end marker may end it.
    const QString path = WriteLocal(QStringLiteral("main%1.bin").arg(round), "finish\f" + main);
    const QString thumbPath = WriteLocal(QStringLiteral("thumb%1.png").arg(round), thumb);
    const CString key = QStringLiteral("kimms_2026122710000000%1").arg(round);
    CFileTransferMgr::GetInstance().StartFileUpload(key, path, owner_.GetSafeHwnd(), c.remote, thumbPath, 0);
    ASSERT_TRUE(WaitFor(UM_TRANSFER_DONE));

    EXPECT_EQ(Contents(data_ + "/files/" + key + "/" + c.remote), "finish\f" + main);
    EXPECT_EQ(Contents(data_ + "/files/" + key + "/small_" + c.remote), thumb);
    const std::vector<Heard> done = owner_.Of(UM_TRANSFER_DONE);
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(done[0].value, 1u);
    EXPECT_EQ(done[0].first, path);
    EXPECT_EQ(done[0].text, key);
    ASSERT_EQ(owner_.Of(UM_UPLOAD_STARTED).size(), 1u);
    EXPECT_EQ(owner_.heard.front().message, UM_UPLOAD_STARTED) << "heard before the upload waits for its turn";
    EXPECT_EQ(owner_.Of(UM_UPLOAD_STARTED)[0].text, key);
    const std::vector<Heard> progress = owner_.Of(UM_UPLOAD_PROGRESS);
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back().value, 100u);
    for (size_t i = 1; i < progress.size(); ++i) EXPECT_GT(progress[i].value, progress[i - 1].value);
    EXPECT_EQ(CFileTransferMgr::GetInstance().FindUploadJob(key), nullptr);
    ++round;
  }
}

TEST_F(FileUploadTest, WithUserDataTheOwnerHearsOnlyTheResultAndTheNameDefaultsToTheFilesOwn) {
  const QString path = WriteLocal("report.txt", "hello");
  CFileTransferMgr::GetInstance().StartFileUpload("k1", path, owner_.GetSafeHwnd(), "", "", 4242);
  ASSERT_TRUE(WaitFor(UM_UPLOAD_RESULT));
  ASSERT_EQ(owner_.heard.size(), 1u);
  EXPECT_EQ(owner_.heard[0].value, 1u);
  EXPECT_EQ(owner_.heard[0].text, "4242");
  EXPECT_EQ(Contents(data_ + "/files/k1/report.txt"), "hello");
}

TEST_F(FileUploadTest, ARefusedOrUnacceptedUploadIsAFailureWithNothingKept) {
  const QString path = WriteLocal("a.bin", Pattern(1000, 3));
  struct Case {
    const char* what;
    CString remote;
    bool refuse;
  };
  const Case cases[] = {{"refused by the server", "a.bin", true},
                        {"a parent step", "../x", false},
                        {"a separator", "a/b", false},
                        {"a dot", ".", false}};
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteSettings(c.refuse ? R"({"upload_refuse": true})" : "{}");
    owner_.heard.clear();
    const CString key = QStringLiteral("bad%1").arg(n++);
    CFileTransferMgr::GetInstance().StartFileUpload(key, path, owner_.GetSafeHwnd(), c.remote, "", 0);
    ASSERT_TRUE(WaitFor(UM_TRANSFER_DONE));
    EXPECT_EQ(owner_.Of(UM_TRANSFER_DONE)[0].value, 0u);
    EXPECT_TRUE(QDir(data_ + "/files/" + key).isEmpty()) << "nothing kept under the key";
    EXPECT_FALSE(QFile::exists(data_ + "/files/x"));
  }
}

TEST_F(FileUploadTest, AMissingFileOrAGoneOwnerFails) {
  CFileTransferMgr::GetInstance().StartFileUpload("gone", temp_.File("nothing.bin"), owner_.GetSafeHwnd(), "", "", 7);
  ASSERT_TRUE(WaitFor(UM_UPLOAD_RESULT));
  EXPECT_EQ(owner_.Of(UM_UPLOAD_RESULT)[0].value, 0u);

  const QString path = WriteLocal("b.bin", "bytes");
  auto gone = std::make_unique<UploadOwner>();
  const HWND handle = gone->GetSafeHwnd();
  gone.reset();
  CFileTransferMgr::GetInstance().StartFileUpload("nobody", path, handle, "", "", 0);
  // A later upload of a living owner runs after it on the one lock.
  CFileTransferMgr::GetInstance().StartFileUpload("after", path, owner_.GetSafeHwnd(), "", "", 0);
  ASSERT_TRUE(WaitFor(UM_TRANSFER_DONE));
  EXPECT_FALSE(QFile::exists(data_ + "/files/nobody/b.bin"));
  EXPECT_EQ(Contents(data_ + "/files/after/b.bin"), "bytes");
}

// A file server that takes the upload and then answers with bytes that never come to
// a form feed, as fast as the client reads them, until the client ends the connection
// (or, so that a client that never lets go fails its test instead of hanging it, 90 s).
class CEndlessAnswerServer {
 public:
  CEndlessAnswerServer() { thread_ = std::thread([this] { Serve(); }); }
  ~CEndlessAnswerServer() {
    shutdown(listener_.fd, SHUT_RDWR);
    if (thread_.joinable()) thread_.join();
    close(listener_.fd);
  }
  int Port() const { return listener_.port; }
  // Once the client ended the connection: the answer's bytes sent until then.
  long long SentWhenTheClientEnded() {
    if (thread_.joinable()) thread_.join();
    return endedByClient_ ? sent_.load() : -1;
  }

 private:
  void Serve() {
    const int client = accept(listener_.fd, nullptr, nullptr);
    if (client < 0) return;
    char line[4096];
    recv(client, line, sizeof(line), 0);
    send(client, "ready\f", 6, MSG_NOSIGNAL);
    std::thread drain([client] {  // the file, and whatever else the client sends
      char bytes[65536];
      while (recv(client, bytes, sizeof(bytes), 0) > 0) {
      }
    });
    const std::string answer(64 * 1024, 'x');
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(90);
    while (std::chrono::steady_clock::now() < until) {
      const ssize_t n = send(client, answer.data(), answer.size(), MSG_NOSIGNAL);
      if (n <= 0) {
        endedByClient_ = true;
        break;
      }
      sent_ += n;
    }
    shutdown(client, SHUT_RDWR);
    drain.join();
    close(client);
  }

  qvtest::LoopbackListener listener_ = qvtest::ListenOnLoopback(1);
  std::thread thread_;
  std::atomic<long long> sent_{0};
  bool endedByClient_ = false;
};

// The answer that confirms an upload is a few bytes: one that runs on without its form
// feed fails the upload once past its bound, and is not kept growing in memory.
TEST_F(FileUploadTest, AnAnswerThatNeverEndsFailsTheUploadWithinItsBound) {
  const QString path = WriteLocal("c.bin", Pattern(5000, 9));
  CEndlessAnswerServer server;
  const qvtest::FileServerPointedAt pointed(server.Port());
  qvtest::ResetPeakResidentSize();
  const long long before = qvtest::PeakResidentBytes();
  CFileTransferMgr::GetInstance().StartFileUpload("endless", path, owner_.GetSafeHwnd(), "", "", 0);
  ASSERT_TRUE(WaitFor(UM_TRANSFER_DONE, 1));
  EXPECT_EQ(owner_.Of(UM_TRANSFER_DONE)[0].value, 0u);
  // What the client read stayed near the bound: the rest of what was sent is what the
  // two ends' socket buffers hold.
  const long long sent = server.SentWhenTheClientEnded();
  EXPECT_GT(sent, 0) << "the client ended the connection";
  EXPECT_LT(sent, 32 * 1024 * 1024);
  EXPECT_LT(qvtest::PeakResidentBytes() - before, 8 * 1024 * 1024) << "bytes more at the peak";
}

TEST(FileUploadLine, TheAnnouncementCarriesTheSizeOnlyInTheLengthForm) {
  EXPECT_EQ(BuildSingleUploadLine("k", "a.png", -1, false), QByteArray("PUTA\tk\ta.png\tM"));
  EXPECT_EQ(BuildSingleUploadLine("k", "a.png", 12, false), QByteArray("PUTA\tk\ta.png\t12\tM"));
  EXPECT_EQ(BuildSingleUploadLine("k", "사진.png", 3, true), QString("PUTA\tk\tsmall_사진.png\t3\tM").toUtf8());
}

}  // namespace
