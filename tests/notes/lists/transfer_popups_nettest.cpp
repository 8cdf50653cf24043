// The note windows' transfer pop-ups against the development server's file port,
// hosted by a recording window: uploads counted file by file, the offer that finds
// its files on disk, saving all into a folder that holds a name already, a cancel in
// the middle of a key-list download, names that must not become files, and the first
// generation's parallel downloads.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTimer>
#include <mutex>

#include "common/server_addresses.h"
#include "net/file_transfer_messages.h"
#include "net/file_transfer_mgr.h"
#include "notes/lists/note_popup_messages.h"
#include "notes/lists/transfer_progress_popup.h"
#include "notes/lists/transfer_progress_popup_first.h"
#include "platform/path_util.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_test_util.h"
#include "support/devserver_process.h"
#include "support/event_pump.h"
#include "support/file_port_addresses.h"
#include "support/temp_dir.h"
#include "ui/skinned_test.h"

namespace {

CString Q(const char16_t* s) { return QString::fromUtf16(s); }

struct HostMessage {
  UINT message = 0;
  WPARAM wParam = 0;
  CString first;   // the texts the host takes over
  CString second;
};

// The note window's part: records what the pop-ups report and takes what they hand over.
class PopupHost : public wndtest::RecordingWnd {
 public:
  PopupHost() {
    onMessage = [this](UINT m, WPARAM w, LPARAM l, LRESULT*) {
      HostMessage h{m, w, {}, {}};
      if (m == UM_ATTACHMENT_SAVED) {
        const SavedAttachment saved = qv::TakePostedValue<SavedAttachment>(w);
        h.first = saved.pathAndName;
        h.second = saved.key;
      } else if (m == UM_ATTACHMENT_DOWNLOADED) {
        h.first = qv::TakePostedValue<CString>(l);
      } else if (m != UM_TRANSFER_DONE && m != UM_DOWNLOADS_COMPLETE && m != UM_POPUP_CLOSED) {
        return false;
      }
      std::lock_guard<std::mutex> hold(lock_);
      seen.push_back(h);
      return true;
    };
    CreatePopup(QStringLiteral("QvNoteHost"), 600, 400);
  }
  ~PopupHost() override { DestroyWindow(); }
  std::vector<HostMessage> Seen(UINT message) {
    std::lock_guard<std::mutex> hold(lock_);
    std::vector<HostMessage> out;
    for (const HostMessage& h : seen)
      if (h.message == message) out.push_back(h);
    return out;
  }

  std::vector<HostMessage> seen;

 private:
  std::mutex lock_;
};

// Keeps the counter as each upload starts (the pop-up deletes itself at the end).
class CountingPopup : public CMessageUpDownProgress2 {
 public:
  explicit CountingPopup(std::vector<CString>* counters) : counters_(counters) {}
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    const LRESULT result = CMessageUpDownProgress2::WindowProc(message, wParam, lParam);
    if (message == UM_UPLOAD_STARTED) counters_->push_back(CounterText());
    return result;
  }

 private:
  std::vector<CString>* counters_;
};

// Answers the open file or folder dialog with the path, as typed into its name box.
void AnswerFileDialog(const QString& path) {
  auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
  if (dialog == nullptr) return;
  if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) name->setText(path);
  else dialog->selectFile(path);
  QMetaObject::invokeMethod(dialog, "accept");
}

// Shown within the pop-up (which itself stays hidden in the tests).
bool Shown(CWnd* button) { return button != nullptr && (button->GetStyle() & WS_VISIBLE) != 0; }

QByteArray Pattern(qsizetype size, int seed) {
  QByteArray bytes(size, Qt::Uninitialized);
  for (qsizetype i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 131 + seed) % 251);
  return bytes;
}

class TransferPopupsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    data_ = temp_.File("data");
    ASSERT_TRUE(QDir().mkpath(data_));
    qvtest::DevServerProcess::WriteSampleData(data_);
    ASSERT_TRUE(server_.Start(data_, {"--file-port", "0"})) << server_.Error().toStdString();
    saved_ = qvtest::PointFileServerAt(server_);
    ASSERT_GT(qv::GetServerAddresses().proxyPort, 0);
    local_ = temp_.File("local");
    QDir().mkpath(local_);
  }
  void TearDown() override { qv::SetServerAddresses(saved_); }

  QByteArray Write(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return bytes;
  }
  QByteArray Store(const QString& key, const QString& name, const QByteArray& bytes) {
    return Write(data_ + "/files/" + key + "/" + name, bytes);
  }
  static QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
  }
  bool WaitClosed() {
    return qvtest::PumpUntil([&] { return !host_.Seen(UM_POPUP_CLOSED).empty(); });
  }

  qvtest::SkinProgramFolder folders_;
  qvtest::TempDir temp_;
  QString data_, local_;
  qvtest::DevServerProcess server_;
  ServerAddresses saved_;
  PopupHost host_;
};

TEST_F(TransferPopupsTest, AnUploadCountsOneOfThreeToThreeOfThreeThenTellsTheHostAndCloses) {
  CStringArray paths;
  std::vector<QByteArray> sent;
  for (int i = 0; i < 3; ++i) {
    const QString path = local_ + QStringLiteral("/file%1.bin").arg(i);
    sent.push_back(Write(path, Pattern(70000 * (i + 1), i)));
    paths << path;
  }
  std::vector<CString> counters;
  auto* popup = new CountingPopup(&counters);
  ASSERT_TRUE(popup->CreateWithKey(&host_, paths, "note9", TRUE, TRUE, FALSE, FALSE, FALSE));
  CRect window;
  popup->GetWindowRect(&window);
  EXPECT_EQ(window.Size(), CSize(285, 128));
  ASSERT_TRUE(WaitClosed());

  EXPECT_EQ(counters, (std::vector<CString>{"(1 / 3)", "(2 / 3)", "(3 / 3)"}));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Contents(data_ + QStringLiteral("/files/note9/file%1.bin").arg(i)), sent[i]);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return !host_.Seen(UM_TRANSFER_DONE).empty(); }));
  EXPECT_EQ(host_.Seen(UM_TRANSFER_DONE)[0].wParam, 1u);
}

TEST_F(TransferPopupsTest, AnOfferWhoseFilesAreOnDiskShowsItsFinishedStateUnlessSkipPresentIsSet) {
  const CStringArray paths{local_ + "/a.txt", local_ + "/b.txt"};
  for (const CString& path : paths) Write(path, "here");
  for (const BOOL skipPresent : {FALSE, TRUE}) {
    auto* popup = new CMessageUpDownProgress2();
    ASSERT_TRUE(popup->CreateDownload(&host_, paths, {"k1", "k2"}, FALSE, FALSE, FALSE, FALSE, skipPresent));
    const bool finished = skipPresent == FALSE;
    EXPECT_EQ(popup->Percent(), finished ? 100 : 0);
    EXPECT_EQ(popup->DoneList(), finished ? CStringArray{paths[0]} : CStringArray());
    EXPECT_TRUE(Shown(popup->Button(CMessageUpDownProgress2::kOpen)));
    EXPECT_EQ(Shown(popup->Button(CMessageUpDownProgress2::kSaveAll)), !finished);
    EXPECT_EQ(Shown(popup->Button(CMessageUpDownProgress2::kOpenFolder)), finished);
    EXPECT_EQ(popup->Button(CMessageUpDownProgress2::kCloseOrCancel)->GetText(), QStringLiteral(u"닫기"));
    popup->DestroyWindow();
  }
  EXPECT_EQ(host_.Seen(UM_POPUP_CLOSED).size(), 2u);
}

TEST_F(TransferPopupsTest, SavingAllIntoAFolderThatHoldsANameKeepsThatFileAndMovesTheOthers) {
  const QByteArray first = Store("n1", "a.bin", Pattern(5000, 1));
  const QByteArray second = Store("n2", "b.bin", Pattern(6000, 2));
  const QString chosen = temp_.File("chosen");
  const QByteArray kept = Write(chosen + "/a.bin", "the user's own a.bin");
  auto* popup = new CMessageUpDownProgress2();
  ASSERT_TRUE(popup->CreateDownload(&host_, {local_ + "/a.bin", local_ + "/b.bin"}, {"n1", "n2"}, FALSE, TRUE, FALSE,
                                    FALSE, FALSE));
  ASSERT_TRUE(qvtest::PumpUntil([&] { return popup->DoneList().size() == 2; }));
  EXPECT_EQ(popup->CounterText(), "(2 / 2)");
  EXPECT_EQ(host_.Seen(UM_ATTACHMENT_SAVED).size(), 2u);
  EXPECT_EQ(host_.Seen(UM_ATTACHMENT_SAVED)[0].first, local_ + "/a.bin<a.bin");

  // The folder picker is answered with the chosen folder.
  QTimer answer;
  QObject::connect(&answer, &QTimer::timeout, [&] {
    AnswerFileDialog(chosen);
  });
  answer.start(20);
  popup->SendMessage(WM_COMMAND, CMessageUpDownProgress2::kSaveAll, 0);
  answer.stop();

  EXPECT_EQ(Contents(chosen + "/a.bin"), kept);
  EXPECT_EQ(Contents(local_ + "/a.bin"), first) << "the file that could not move stays where it was";
  EXPECT_EQ(Contents(chosen + "/b.bin"), second);
  EXPECT_EQ(popup->DoneList(), (CStringArray{local_ + "/a.bin", chosen + "/b.bin"}));
  popup->DestroyWindow();
}

TEST_F(TransferPopupsTest, SaveAsInTheOfferFetchesTheAttachmentUnderTheChosenName) {
  const QByteArray bytes = Store("n3", Q(u"원본.txt"), "the attachment");
  auto* popup = new CMessageUpDownProgress2();
  ASSERT_TRUE(popup->CreateWithKey(&host_, {local_ + Q(u"/원본.txt")}, "n3", FALSE, FALSE, FALSE, FALSE, FALSE));
  EXPECT_TRUE(Shown(popup->Button(CMessageUpDownProgress2::kSaveAs)));
  const QString chosen = temp_.File("elsewhere/renamed.txt");
  QDir().mkpath(temp_.File("elsewhere"));
  QTimer answer;
  QObject::connect(&answer, &QTimer::timeout, [&] {
    AnswerFileDialog(chosen);
  });
  answer.start(20);
  popup->SendMessage(WM_COMMAND, CMessageUpDownProgress2::kSaveAs, 0);
  answer.stop();
  EXPECT_EQ(popup->Button(CMessageUpDownProgress2::kCloseOrCancel)->GetText(), Q(u"취소"));
  ASSERT_TRUE(qvtest::PumpUntil([&] { return !host_.Seen(UM_ATTACHMENT_SAVED).empty(); }));
  EXPECT_EQ(Contents(chosen), bytes);
  EXPECT_EQ(host_.Seen(UM_ATTACHMENT_SAVED)[0].first, chosen + Q(u"<원본.txt"))
      << host_.Seen(UM_ATTACHMENT_SAVED)[0].first.toStdString();
  EXPECT_EQ(host_.Seen(UM_ATTACHMENT_SAVED)[0].second, "n3");
  popup->DestroyWindow();
}

TEST_F(TransferPopupsTest, CancellingAKeyListDownloadStopsTheRunningItemAndLeavesNoFile) {
  Store("held", "big.bin", Pattern(200000, 5));
  Write(data_ + "/files/held/big.bin.stall", "");
  auto* popup = new CMessageUpDownProgress2();
  ASSERT_TRUE(popup->CreateDownload(&host_, {local_ + "/big.bin"}, {"held"}, FALSE, TRUE, FALSE, FALSE, FALSE));
  ASSERT_TRUE(qvtest::PumpUntil([&] { return server_.TakeErrorOutput().contains("holding big.bin"); }));
  popup->SendMessage(WM_COMMAND, CMessageUpDownProgress2::kCloseOrCancel, 0);
  ASSERT_TRUE(WaitClosed());
  QFile::remove(data_ + "/files/held/big.bin.stall");
  ASSERT_TRUE(qvtest::PumpUntil([] { return !CFileTransferMgr::GetInstance().IsDownloadRunning("held"); }));
  EXPECT_FALSE(QFile::exists(local_ + "/big.bin"));
}

TEST_F(TransferPopupsTest, ANameFromTheNoteThatIsNoPlainFileNameIsAFailedItem) {
  Store("k", "ok.bin", "fine");
  const CString outside = temp_.File("outside.bin");
  const struct {
    CString path;
  } cases[] = {{local_ + "/sub/../../outside.bin"}, {local_ + "/a:b.bin"}, {local_ + "/tab\tname.bin"}};
  for (const auto& c : cases) {
    host_.seen.clear();
    auto* popup = new CMessageUpDownProgress2();
    ASSERT_TRUE(popup->CreateDownload(&host_, {c.path, local_ + "/ok.bin"}, {"k", "k"}, FALSE, TRUE, TRUE, FALSE, FALSE));
    ASSERT_TRUE(WaitClosed()) << c.path.toStdString();
    EXPECT_EQ(host_.Seen(UM_DOWNLOADS_COMPLETE).size(), 1u);
    ASSERT_EQ(host_.Seen(UM_ATTACHMENT_SAVED).size(), 1u) << "only the plain name arrived";
    EXPECT_EQ(host_.Seen(UM_ATTACHMENT_SAVED)[0].first, local_ + "/ok.bin<ok.bin");
    QFile::remove(local_ + "/ok.bin");
  }
  EXPECT_FALSE(QFile::exists(outside));
}

TEST_F(TransferPopupsTest, TheFirstGenerationRefusesANoteKeyThatIsNoPlainNameBeforeMakingAFolder) {
  // The view names the folders after the key; the pop-up must not make them.
  for (const CString& key : {Q(u"../escape"), Q(u"a/b"), Q(u"c:d"), Q(u"tab\tkey")}) {
    host_.seen.clear();
    const CString folder = local_ + "/notes/" + key;
    auto* popup = new CMessageUpDownProgress();
    ASSERT_TRUE(popup->CreateTransfer(&host_, folder + "/default.png", {folder + "/one.bin"}, key, FALSE, FALSE));
    ASSERT_TRUE(WaitClosed()) << key.toStdString();
    ASSERT_EQ(host_.Seen(UM_ATTACHMENT_DOWNLOADED).size(), 1u) << key.toStdString();
    EXPECT_EQ(host_.Seen(UM_ATTACHMENT_DOWNLOADED)[0].wParam, 0u);
    EXPECT_FALSE(QFileInfo::exists(qv::NativePath(folder))) << key.toStdString();
  }
  EXPECT_FALSE(QFileInfo::exists(local_ + "/escape"));
}

TEST_F(TransferPopupsTest, TheFirstGenerationFetchesThePictureAndEveryFileAtOnceAndReportsEachFile) {
  Store("n5", "default.png", "picture");
  const QByteArray one = Store("n5", "one.bin", Pattern(90000, 3));
  const QByteArray two = Store("n5", "two.bin", Pattern(40000, 4));
  auto* popup = new CMessageUpDownProgress();
  const CStringArray paths{local_ + "/one.bin", local_ + "/two.bin"};
  ASSERT_TRUE(popup->CreateTransfer(&host_, local_ + "/note.png", paths, "n5", FALSE, FALSE));
  CRect window;
  popup->GetWindowRect(&window);
  EXPECT_EQ(window.Size(), CSize(380, 85));
  EXPECT_FALSE(popup->GetWindowRgn().isEmpty()) << "rounded by its region";
  ASSERT_TRUE(WaitClosed());

  CStringArray reported;
  for (const HostMessage& h : host_.Seen(UM_ATTACHMENT_DOWNLOADED)) {
    EXPECT_EQ(h.wParam, 1u);
    if (!h.first.endsWith("default.png")) reported << h.first;
  }
  reported.sort();
  EXPECT_EQ(reported, paths);
  ASSERT_EQ(host_.Seen(UM_DOWNLOADS_COMPLETE).size(), 1u);
  EXPECT_EQ(host_.Seen(UM_DOWNLOADS_COMPLETE)[0].wParam, 0u) << "the note view frees wParam as owned text";
  EXPECT_EQ(Contents(paths[0]), one);
  EXPECT_EQ(Contents(paths[1]), two);

  // A file the server does not hold: (0, 0), and the pop-up closes.
  host_.seen.clear();
  auto* failing = new CMessageUpDownProgress();
  ASSERT_TRUE(failing->CreateTransfer(&host_, CString(), {local_ + "/none.bin"}, "n5", FALSE, FALSE));
  ASSERT_TRUE(WaitClosed());
  ASSERT_EQ(host_.Seen(UM_ATTACHMENT_DOWNLOADED).size(), 1u);
  EXPECT_EQ(host_.Seen(UM_ATTACHMENT_DOWNLOADED)[0].wParam, 0u);
  EXPECT_TRUE(host_.Seen(UM_ATTACHMENT_DOWNLOADED)[0].first.isEmpty());
  EXPECT_TRUE(host_.Seen(UM_DOWNLOADS_COMPLETE).empty());
}

}  // namespace
