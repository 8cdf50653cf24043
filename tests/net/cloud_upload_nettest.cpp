// Uploads to the cloud box: a file and a folder tree stored on the development server's
// cloud port (the list told to refresh after each), a folder whose files the server
// refuses, and how the server's go-ahead must look before a byte is sent.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <atomic>
#include <optional>
#include <thread>

#include "common/server_addresses.h"
#include "common/session_state.h"
#include "net/cloud_messages.h"
#include "net/cloud_upload.h"
#include "platform/window/window_api.h"
#include "support/devserver_process.h"
#include "support/event_pump.h"
#include "support/scripted_file_server.h"
#include "support/temp_dir.h"
#include "support/text_file.h"

namespace {

class RefreshedList : public CWnd {
 public:
  RefreshedList() { CreateEx(0, "QvCloudUploadList", "", 0, 0, 0, 0, 0, HWND_MESSAGE, 0); }
  ~RefreshedList() override { DestroyWindow(); }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message != UM_CLOUD_REFRESH) return CWnd::WindowProc(message, wParam, lParam);
    ++refreshes;
    return 0;
  }
  bool WaitForRefresh() {
    const int before = seen_;
    const bool came = qvtest::PumpUntil([&] { return refreshes > before; });
    seen_ = refreshes;
    return came;
  }
  int refreshes = 0;

 private:
  int seen_ = 0;
};

using qvtest::CloudServerPointedAt;

QByteArray Contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

QStringList Tree(const QString& root) {
  QStringList out;
  QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) out << QDir(root).relativeFilePath(it.next());
  out.sort();
  return out;
}

class CloudUploadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    data_ = temp_.File("data");
    qvtest::DevServerProcess::WriteSampleData(data_);
    ASSERT_TRUE(QDir().mkpath(data_ + "/cloud/USER_kim"));
    ASSERT_TRUE(server_.Start(data_, {"--cloud-port", "0"})) << server_.Error().toStdString();
    pointed_.emplace(server_.Host(), server_.ServicePort("cloud"));
    savedId_ = GetMyUserId();
    SetMyUserId("kim");
    SetCloudQuota({0, 1ULL << 30});
    local_ = temp_.File("local");
    ASSERT_TRUE(QDir().mkpath(local_ + "/사진/여름"));
    QByteArray bytes(10000, 'p');
    QFile file(local_ + "/사진/여름/a.png");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    qvtest::WriteText(local_ + "/사진/빈.txt", "");
    qvtest::WriteText(local_ + "/보고서.txt", "보고서 본문");
  }
  void TearDown() override { SetMyUserId(savedId_); }

  qvtest::TempDir temp_;
  QString data_;
  QString local_;
  qvtest::DevServerProcess server_;
  std::optional<CloudServerPointedAt> pointed_;
  CString savedId_;
  RefreshedList list_;
};

TEST_F(CloudUploadTest, AFileAndAFolderTreeAreStoredWholeAndTheListRefreshesAfterEach) {
  // A name no request line can carry starts nothing; the caller shows the refusal.
  qvtest::WriteText(local_ + "/a\tb.txt", "x");
  EXPECT_FALSE(StartCloudUpload(local_ + "/a\tb.txt", "USER_kim", list_.GetSafeHwnd()));
  EXPECT_TRUE(StartCloudUpload(local_ + "/보고서.txt", "USER_kim", list_.GetSafeHwnd()));
  ASSERT_TRUE(list_.WaitForRefresh());
  ASSERT_TRUE(qvtest::PumpUntil([&] { return QFile::exists(data_ + "/cloud/USER_kim/보고서.txt"); }));
  EXPECT_EQ(Contents(data_ + "/cloud/USER_kim/보고서.txt"), QByteArray("보고서 본문"));

  StartCloudFolderUpload(local_ + "/사진", "USER_kim", list_.GetSafeHwnd());
  ASSERT_TRUE(list_.WaitForRefresh());
  EXPECT_EQ(Tree(data_ + "/cloud/USER_kim"),
            QStringList({"보고서.txt", "사진", "사진/빈.txt", "사진/여름", "사진/여름/a.png"}));
  EXPECT_EQ(Contents(data_ + "/cloud/USER_kim/사진/여름/a.png"), QByteArray(10000, 'p'));
}

TEST_F(CloudUploadTest, AFolderWhoseFilesTheServerRefusesStillGetsItsFoldersAndItsFinish) {
  qvtest::WriteText(data_ + "/settings.json", R"({"cloud_refuse_names": ["a.png", "빈.txt"]})");
  StartCloudFolderUpload(local_ + "/사진", "USER_kim", list_.GetSafeHwnd());
  ASSERT_TRUE(list_.WaitForRefresh());
  EXPECT_EQ(Tree(data_ + "/cloud/USER_kim"), QStringList({"사진", "사진/여름"}));
  ASSERT_TRUE(qvtest::PumpUntil([&] { return Contents(data_ + "/cloud.log").endsWith("FINISH\n"); }));
}

TEST(CloudUploadAnswerTest, OnlyTheBareGoAheadLetsTheBytesGoEvenWhenItComesInPieces) {
  qvtest::TempDir temp;
  qvtest::WriteText(temp.File("a.txt"), "abc");
  struct Case {
    const char* name;
    std::vector<QByteArray> script;
    bool sent;
  };
  const Case cases[] = {
      {"READY", {"READY", "<read>"}, true},
      {"READY in two pieces", {"RE", "ADY", "<read>"}, true},
      {"READY with a line end", {"READY\r\n", "<read>"}, false},
      {"something else", {"NOT AVAILABLE", "<read>"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    qvtest::ScriptedFileServer peer(c.script);
    ServerAddresses addresses;
    addresses.cloudHost = "127.0.0.1";
    addresses.cloudPort = peer.Port();
    RunCloudUpload(temp.File("a.txt"), "USER_kim", {"kim", "김민수 과장"}, addresses);
    peer.Finish();
    const QByteArray line = "UPLOAD\tUSER_kim/a.txt\tkim\t김민수 과장\t3\r\n";
    EXPECT_EQ(peer.Received(), c.sent ? line + "abc" : line);
  }
}

// The list is told to refresh only once the server has stored the file, which it shows by
// ending the connection; before, the refresh could list the folder without the new file.
TEST(CloudUploadAnswerTest, AFileUploadEndsOnlyOnceTheServerHasEndedTheConnection) {
  qvtest::TempDir temp;
  qvtest::WriteText(temp.File("a.txt"), "abc");
  qvtest::ScriptedFileServer peer({"READY", "<read>", "<gate>"});
  ServerAddresses addresses;
  addresses.cloudHost = "127.0.0.1";
  addresses.cloudPort = peer.Port();
  std::atomic<bool> returned{false};
  std::atomic<bool> succeeded{false};
  std::thread upload([&] {
    succeeded = RunCloudUpload(temp.File("a.txt"), "USER_kim", {"kim", "김민수 과장"}, addresses);
    returned = true;
  });
  ASSERT_TRUE(qvtest::PumpUntil([&] { return peer.Received().endsWith("abc"); }));
  EXPECT_FALSE(returned) << "the upload ended while the server still held the connection";
  peer.OpenGate();
  upload.join();
  peer.Finish();
  EXPECT_TRUE(succeeded);
}

// A reset instead of the server's orderly close does not say the file was kept.
TEST(CloudUploadAnswerTest, AResetInsteadOfTheServersCloseFailsTheUpload) {
  qvtest::TempDir temp;
  qvtest::WriteText(temp.File("a.txt"), "abc");
  qvtest::ScriptedFileServer peer({"READY", "<read>", "<reset>"});
  ServerAddresses addresses;
  addresses.cloudHost = "127.0.0.1";
  addresses.cloudPort = peer.Port();
  EXPECT_FALSE(RunCloudUpload(temp.File("a.txt"), "USER_kim", {"kim", "김민수 과장"}, addresses));
  peer.Finish();
}

}  // namespace
