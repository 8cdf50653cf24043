// The cloud list's commands against the development server's cloud port, as a user
// walks through a box: the boxes, a folder, a new folder moved into another, the
// rename check, sharing and its settings, and a delete of two items. Against a
// scripted peer: a listing past its bounds, and one cut short by a reset.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <string>

#include "common/server_addresses.h"
#include "common/session_state.h"
#include "net/cloud_commands.h"
#include "net/cloud_messages.h"
#include "platform/window/window_api.h"
#include "support/devserver_process.h"
#include "support/event_pump.h"
#include "support/process_figures.h"
#include "support/scripted_file_server.h"
#include "support/temp_dir.h"
#include "support/text_file.h"

namespace {

// The cloud list's stand-in: each message as "NAME w|l", the lent texts copied.
class CloudList : public CWnd {
 public:
  CloudList() { CreateEx(0, "QvCloudCommandsProbe", "", 0, 0, 0, 0, 0, HWND_MESSAGE, 0); }
  ~CloudList() override { DestroyWindow(); }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    const char* name = Name(message);
    if (name == nullptr) return CWnd::WindowProc(message, wParam, lParam);
    const CString w = message == UM_CLOUD_FILE_ROW ? reinterpret_cast<const CStringArray*>(wParam)->join(',')
                                                   : Text(wParam);
    heard << QString("%1 %2|%3").arg(name, w, Text(static_cast<WPARAM>(lParam)));
    return 0;
  }
  // The next `count` messages, after the ones taken before.
  QStringList Next(int count) {
    EXPECT_TRUE(qvtest::PumpUntil([&] { return heard.size() >= taken_ + count; })) << heard.join('\n').toStdString();
    const QStringList out = heard.mid(taken_, count);
    taken_ += count;
    return out;
  }
  QStringList heard;

 private:
  static const char* Name(UINT message) {
    switch (message) {
      case UM_CLOUD_QUOTA: return "QUOTA";
      case UM_CLOUD_FOLDER_ROW: return "FOLDER";
      case UM_CLOUD_FILE_ROW: return "FILE";
      case UM_CLOUD_ITEM_DELETED: return "DELETED";
      case UM_CLOUD_ITEM_RENAMED: return "RENAMED";
      case UM_CLOUD_RELOAD: return "RELOAD";
      case UM_CLOUD_LINK_INFO: return "LINK";
      case UM_CLOUD_RENAME_CHECKED: return "RENAMEYN";
      case UM_CLOUD_DEPT_QUOTA: return "DEPTQUOTA";
      default: return nullptr;
    }
  }
  static CString Text(WPARAM p) { return p == 0 ? CString() : QString::fromUtf16(reinterpret_cast<const char16_t*>(p)); }
  qsizetype taken_ = 0;
};

class CloudCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    data_ = temp_.File("data");
    qvtest::DevServerProcess::WriteSampleData(data_);
    ASSERT_TRUE(QDir().mkpath(data_ + "/cloud/USER_kim/문서"));
    ASSERT_TRUE(QDir().mkpath(data_ + "/cloud/USER_lee/공유자료"));
    qvtest::WriteText(data_ + "/cloud/USER_kim/문서/보고서.txt", "hello");
    qvtest::WriteText(data_ + "/cloud/shares.json",
                      R"([{"owner": "lee", "folder": "USER_lee/공유자료", "members": ["kim"]}])");
    ASSERT_TRUE(server_.Start(data_, {"--cloud-port", "0"})) << server_.Error().toStdString();
    saved_ = qv::GetServerAddresses();
    ServerAddresses addresses = saved_;
    addresses.cloudHost = server_.Host();
    addresses.cloudPort = server_.ServicePort("cloud");
    ASSERT_GT(addresses.cloudPort, 0);
    qv::SetServerAddresses(addresses);
    savedId_ = GetMyUserId();
    SetMyUserId("kim");
  }
  void TearDown() override {
    qv::SetServerAddresses(saved_);
    SetMyUserId(savedId_);
  }
  QString Box(const QString& path) const { return data_ + "/cloud/" + path; }

  qvtest::TempDir temp_;
  QString data_;
  qvtest::DevServerProcess server_;
  ServerAddresses saved_;
  CString savedId_;
  CloudList list_;
};

TEST_F(CloudCommandsTest, AUserWalksThroughTheBoxAndEveryCommandComesBackAsTheListsMessages) {
  const HWND list = list_.GetSafeHwnd();
  StartCloudRootList("kim", list);
  EXPECT_EQ(list_.Next(4), QStringList({"QUOTA 5|104857600", "FOLDER USER_kim|내 폴더\tkim\t0",
                                        "FOLDER DEPT_D100|경영지원팀\tD100\t0\t0\t104857600",
                                        "FOLDER .link.0|이서연^공유자료\tlee\t1"}));
  StartCloudSubList("USER_kim/문서", list);
  EXPECT_EQ(list_.Next(2), QStringList({"QUOTA 5|104857600", "FILE 보고서.txt,5,kim,김민수|"}));

  StartCloudCreateFolder("USER_kim/새 폴더", list);
  EXPECT_EQ(list_.Next(2), QStringList({"FOLDER USER_kim/새 폴더|새 폴더\tkim\t0", "RELOAD |"}));
  EXPECT_TRUE(QFileInfo(Box("USER_kim/새 폴더")).isDir());
  StartCloudRename("USER_kim/새 폴더", "USER_kim/문서/새 폴더", list);
  EXPECT_EQ(list_.Next(1), QStringList({"RENAMED USER_kim/새 폴더|USER_kim/문서/새 폴더"}));
  EXPECT_TRUE(QFileInfo(Box("USER_kim/문서/새 폴더")).isDir());

  StartCloudCreateLink("USER_kim/문서", {"lee", "park"}, list);
  // Its reply is dropped: the share is seen in the server's store.
  ASSERT_TRUE(qvtest::PumpUntil([&] {
    QFile shares(Box("shares.json"));
    return shares.open(QIODevice::ReadOnly) && QString::fromUtf8(shares.readAll()).contains("USER_kim/문서");
  }));
  StartCloudLinkInfo("USER_kim/문서", list);
  EXPECT_EQ(list_.Next(1), QStringList({"LINK lee,park|이서연,박지훈"}));
  StartCloudRenameCheck("USER_kim/문서", list);
  EXPECT_EQ(list_.Next(1), QStringList({"RENAMEYN N|"}));

  StartCloudDelete({"USER_kim/문서/새 폴더", "USER_kim/문서/보고서.txt"}, list);
  EXPECT_EQ(list_.Next(2), QStringList({"DELETED USER_kim/문서/새 폴더|", "DELETED USER_kim/문서/보고서.txt|"}));
  EXPECT_FALSE(QFile::exists(Box("USER_kim/문서/보고서.txt")));
  QFile log(data_ + "/cloud.log");
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  EXPECT_EQ(log.readAll().count('\n'), 8);  // one line per command
}

// A hostile or broken server's 10 MiB listing: read no further than the listing's
// bound, nothing of it reaches the list, and memory stays flat. A listing within its
// bounds from the same kind of peer still comes through.
TEST_F(CloudCommandsTest, AListingLongerThanItsBoundIsRefusedWholeAndMemoryStaysFlat) {
  QByteArray listing = "FOLDER_SIZE\t1\t2\r\n";
  while (listing.size() < 10 * 1024 * 1024) listing += "FILE\t" + QByteArray(80, 'x') + "\t1\t20260101\tkim\r\n";
  {
    qvtest::ScriptedFileServer peer({listing});
    listing.clear();
    listing.squeeze();
    const qvtest::CloudServerPointedAt pointed("127.0.0.1", peer.Port());
    qvtest::ResetPeakResidentSize();
    const long long before = qvtest::PeakResidentBytes();
    StartCloudSubList("USER_kim", list_.GetSafeHwnd());
    peer.Finish();
    EXPECT_LT(qvtest::PeakResidentBytes() - before, 8 * 1024 * 1024) << "bytes more at the peak";
  }
  qvtest::ScriptedFileServer small({"FOLDER_SIZE\t1\t2\r\nFILE\ta\t1\t2\t3\r\nFOLDER\tf\tg\t3\t4\r\n"});
  const qvtest::CloudServerPointedAt pointed("127.0.0.1", small.Port());
  StartCloudSubList("USER_kim", list_.GetSafeHwnd());
  EXPECT_EQ(list_.Next(3), QStringList({"QUOTA 1|2", "FILE a,1,2,3|", "FOLDER f|g\t3\t4"}));
  EXPECT_EQ(list_.heard.size(), 3) << "nothing of the refused listing";
}

// A listing that a reset cuts short is a failed listing, not the whole of it: none of
// its rows reach the list. (An orderly close ends a listing whole, as above.)
TEST_F(CloudCommandsTest, AListingCutShortByAResetPostsNoRows) {
  {
    qvtest::ScriptedFileServer cut({"FOLDER_SIZE\t1\t2\r\nFILE\ta\t1\t2\t3\r\nFOLDER\tf\tg\t3\t4\r\n", "<reset>"});
    const qvtest::CloudServerPointedAt pointed("127.0.0.1", cut.Port());
    StartCloudSubList("USER_kim", list_.GetSafeHwnd());
    cut.Finish();
  }
  // A listing after it comes through alone.
  qvtest::ScriptedFileServer whole({"FOLDER_SIZE\t7\t8\r\nFILE\tb\t5\t6\t7\r\n"});
  const qvtest::CloudServerPointedAt pointed("127.0.0.1", whole.Port());
  StartCloudSubList("USER_kim", list_.GetSafeHwnd());
  EXPECT_EQ(list_.Next(2), QStringList({"QUOTA 7|8", "FILE b,5,6,7|"})) << list_.heard.join('\n').toStdString();
  EXPECT_EQ(list_.heard.size(), 2) << "nothing of the cut listing";
}

}  // namespace
