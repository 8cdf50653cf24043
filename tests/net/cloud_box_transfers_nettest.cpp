// Transfers started from the cloud list and tab, with their pop-up: a selection of one
// folder's files (the first one empty) and folders, a single file, and an upload; each
// shows its pop-up, feeds it, closes it, and takes its items out of the drag-out list.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <memory>
#include <optional>

#include "common/server_addresses.h"
#include "common/session_state.h"
#include "net/cloud_download.h"
#include "net/cloud_drag_downloads.h"
#include "net/cloud_messages.h"
#include "net/cloud_progress_service.h"
#include "net/cloud_upload.h"
#include "platform/window/window_api.h"
#include "support/devserver_process.h"
#include "support/event_pump.h"
#include "support/scripted_file_server.h"
#include "support/temp_dir.h"
#include "support/text_file.h"

namespace {

// Stands in for the pop-up: what a worker posts it, until it is closed.
class PopupProbe : public CWnd {
 public:
  // HWND_MESSAGE makes a message-only window: nothing is shown, yet it has a handle that workers
  // can post to.
  explicit PopupProbe(int kind) : kind(kind) { CreateEx(0, "QvCloudPopupProbe", "", 0, 0, 0, 0, 0, HWND_MESSAGE, 0); }
  ~PopupProbe() override { DestroyWindow(); }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == UM_CLOUD_UPLOAD_PROGRESS || message == UM_CLOUD_DOWNLOAD_PROGRESS) {
      // wParam is unsigned, so it goes through a signed integer of pointer size first; a posted -1
      // is then stored as -1, which the upload test relies on.
      percents.push_back(static_cast<int>(static_cast<std::intptr_t>(wParam)));
      return 0;
    }
    if (message == WM_CLOSE) {
      // The close is recorded but not passed on, so the window is not destroyed here and the probe
      // can still be examined. The destructor destroys it.
      closed = true;
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
  int kind;
  std::vector<int> percents;
  bool closed = false;
};

// Runs each transfer against a server process whose cloud folder lies in a temporary directory.
// The server addresses and the user id are process-wide, so SetUp saves them and TearDown puts
// them back.
class CloudBoxTransfersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Called when a transfer wants its pop-up. The vector owns the probes through unique_ptr, so a
    // probe stays at its address when the vector grows.
    SetCloudProgressMaker([this](int kind) {
      popups_.push_back(std::make_unique<PopupProbe>(kind));
      return popups_.back()->GetSafeHwnd();
    });
    data_ = temp_.File("data");
    qvtest::DevServerProcess::WriteSampleData(data_);
    ASSERT_TRUE(QDir().mkpath(data_ + "/cloud/USER_kim/사진/여름"));
    qvtest::WriteText(data_ + "/cloud/USER_kim/빈.txt", "");
    qvtest::WriteText(data_ + "/cloud/USER_kim/a.txt", "aaaa");
    qvtest::WriteText(data_ + "/cloud/USER_kim/사진/여름/b.png", "bbbbbb");
    // Port 0 leaves the choice of a free port to the system; the actual one is read back through
    // ServicePort below.
    ASSERT_TRUE(server_.Start(data_, {"--cloud-port", "0"})) << server_.Error().toStdString();
    saved_ = qv::GetServerAddresses();
    ServerAddresses addresses = saved_;
    addresses.cloudHost = server_.Host();
    addresses.cloudPort = server_.ServicePort("cloud");
    qv::SetServerAddresses(addresses);
    savedId_ = GetMyUserId();
    SetMyUserId("kim");
    target_ = temp_.File("down");
    QDir().mkpath(target_);
  }
  void TearDown() override {
    // The maker captures this fixture, so it must be gone before the fixture is.
    SetCloudProgressMaker(nullptr);
    qv::SetServerAddresses(saved_);
    SetMyUserId(savedId_);
  }
  // Looks only at the newest pop-up. If an earlier, closed one is still the last in the list, this
  // returns at once, so a test that starts a second transfer clears popups_ before calling it
  // again.
  bool WaitForClosedPopup() {
    return qvtest::PumpUntil([&] { return !popups_.empty() && popups_.back()->closed; });
  }
  QStringList Tree() const {
    QStringList out;
    QDirIterator it(target_, QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) out << QDir(target_).relativeFilePath(it.next());
    // QDirIterator promises no order, so the list is sorted before it is compared.
    out.sort();
    return out;
  }

  qvtest::TempDir temp_;
  QString data_;
  QString target_;
  qvtest::DevServerProcess server_;
  ServerAddresses saved_;
  CString savedId_;
  std::vector<std::unique_ptr<PopupProbe>> popups_;
};

TEST_F(CloudBoxTransfersTest, ASelectionWhoseFirstFileIsEmptyStillBringsEveryItem) {
  // Registers the items as if dragged out, so the check at the end can tell that the transfer
  // removed them.
  for (const char* item : {"빈.txt", "a.txt", "사진"}) AddCloudDragDownload(item);
  StartCloudMultiDownload("USER_kim", {"빈.txt", "a.txt"}, {"사진"}, target_);
  ASSERT_TRUE(WaitForClosedPopup());
  EXPECT_EQ(Tree(), QStringList({"a.txt", "빈.txt", "사진", "사진/여름", "사진/여름/b.png"}));
  ASSERT_EQ(popups_.size(), 1u);
  EXPECT_EQ(popups_[0]->kind, 0);
  // Posted in order: every percent came before the close.
  ASSERT_FALSE(popups_[0]->percents.empty());
  // The three files hold 0 + 4 + 6 = 10 bytes; the empty first one adds nothing, and the last
  // percent must still reach 100.
  EXPECT_EQ(popups_[0]->percents.back(), 100);
  for (const char* item : {"빈.txt", "a.txt", "사진"}) EXPECT_FALSE(IsCloudDragDownload(item)) << item;
}

// A selection dropped among the user's files keeps a file of the same name: the
// download takes the first free numbered name. A target the user chose is replaced.
TEST_F(CloudBoxTransfersTest, ASelectionThatKeepsExistingFilesTakesNumberedNames) {
  // A file that cannot be opened gives "(none)", which keeps a missing file apart from an empty
  // one.
  const auto Contents = [](const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
  };
  qvtest::WriteText(target_ + "/a.txt", "mine");
  // With a(1).txt taken as well, the first numbered candidate fails and the download must go on to
  // a(2).txt.
  qvtest::WriteText(target_ + "/a(1).txt", "mine too");
  AddCloudDragDownload("a.txt");
  StartCloudMultiDownload("USER_kim", {"a.txt"}, {}, target_, CloudExistingFiles::kKeep);
  ASSERT_TRUE(WaitForClosedPopup());
  EXPECT_EQ(Contents(target_ + "/a.txt"), "mine");
  EXPECT_EQ(Contents(target_ + "/a(1).txt"), "mine too");
  EXPECT_EQ(Contents(target_ + "/a(2).txt"), "aaaa");
  EXPECT_FALSE(IsCloudDragDownload("a.txt"));

  // Without this the closed pop-up of the first download would end the next wait immediately.
  popups_.clear();
  // Leaves out the last argument, so the default applies and a.txt is replaced.
  StartCloudMultiDownload("USER_kim", {"a.txt"}, {}, target_);
  ASSERT_TRUE(WaitForClosedPopup());
  EXPECT_EQ(Contents(target_ + "/a.txt"), "aaaa");
}

// A selection cut midway leaves the user's file of that name whole and no ".part".
TEST_F(CloudBoxTransfersTest, ASelectionCutMidwayKeepsTheExistingFileWholeAndLeavesNoPart) {
  qvtest::WriteText(target_ + "/a.txt", "mine, whole");
  // Announces 10 bytes but sends only the 5 of "12345" before the script ends; each "<read>" takes
  // in a client message first.
  qvtest::ScriptedFileServer peer({"TOTAL_LENGTH\t10\r\n", "<read>", "LENGTH\t10\r\n", "<read>", "12345"});
  ServerAddresses addresses = qv::GetServerAddresses();
  addresses.cloudHost = "127.0.0.1";
  addresses.cloudPort = peer.Port();
  // Needs no restoring here: TearDown returns to the addresses saved before SetUp changed them.
  qv::SetServerAddresses(addresses);
  StartCloudMultiDownload("USER_kim", {"a.txt"}, {}, target_);
  // The pop-up has to close after a failed transfer too, or this wait would time out.
  ASSERT_TRUE(WaitForClosedPopup());
  QFile kept(target_ + "/a.txt");
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(kept.readAll(), QByteArray("mine, whole"));
  EXPECT_EQ(Tree(), QStringList({"a.txt"}));
}

TEST_F(CloudBoxTransfersTest, AFileGoesDownAndUpWithItsPopUpFedAndClosed) {
  // A single file is registered under its full cloud path, while the selections above use bare
  // item names.
  AddCloudDragDownload("USER_kim/a.txt");
  StartCloudFileDownload("USER_kim/a.txt", target_ + "/a.txt", 0, false);
  ASSERT_TRUE(WaitForClosedPopup());
  QFile down(target_ + "/a.txt");
  ASSERT_TRUE(down.open(QIODevice::ReadOnly));
  EXPECT_EQ(down.readAll(), QByteArray("aaaa"));
  EXPECT_FALSE(IsCloudDragDownload("USER_kim/a.txt"));

  // 1ULL << 30 is 1 GiB, ample for the 8-byte file uploaded below.
  SetCloudQuota({0, 1ULL << 30});
  qvtest::WriteText(target_ + "/올림.txt", "uploaded");
  StartCloudUpload(target_ + "/올림.txt", "USER_kim/사진", 0);
  // The download's pop-up is still in the list, so the upload's is the second, at index 1. Its end
  // is recognised by the percent -1, not by a close.
  ASSERT_TRUE(qvtest::PumpUntil([&] { return popups_.size() == 2 && !popups_[1]->percents.empty() &&
                                             popups_[1]->percents.back() == -1; }));
  EXPECT_EQ(popups_[1]->kind, 1);
  // The whole 8-byte file is reported in one step of 100, and -1 follows as the end mark.
  EXPECT_EQ(popups_[1]->percents, (std::vector<int>{100, -1}));
  // Polled, because the server is a separate process and its write need not be visible when the
  // pop-up hears the end.
  ASSERT_TRUE(qvtest::PumpUntil([&] { return QFile::exists(data_ + "/cloud/USER_kim/사진/올림.txt"); }));
}

}  // namespace
