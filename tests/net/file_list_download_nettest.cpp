// The list download against the development server's file port (and a scripted peer
// for the answers it never gives): which files land where, what the owner hears, and
// the exit sweep ending jobs that are held or mid-file at once.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <optional>

#include "common/server_addresses.h"
#include "net/file_list_download.h"
#include "net/file_transfer_messages.h"
#include "net/file_transfer_mgr.h"
#include "platform/window/window_api.h"
#include "support/devserver_process.h"
#include "support/event_pump.h"
#include "support/file_port_addresses.h"
#include "support/scripted_file_server.h"
#include "support/temp_dir.h"
#include "support/text_file.h"

namespace {

// The raw `lParam` is kept only to compare it as a number. Whatever it pointed at may be gone once
// the message has been handled, so `text` holds the one string a test needs later.
struct Heard {
  UINT message = 0;
  WPARAM value = 0;
  LPARAM lParam = 0;
  CString text;  // the progress's server name
};

// The owner of the list downloads: records what it hears (nothing it is sent is its
// to free).
class ListOwner : public CWnd {
 public:
  // A message-only window: it has no place on the screen and exists so that the jobs have a handle
  // to send to.
  ListOwner() { CreateEx(0, "QvListDownloadOwner", "", 0, 0, 0, 0, 0, HWND_MESSAGE, 0); }
  ~ListOwner() override { DestroyWindow(); }

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message != UM_DOWNLOAD_PROGRESS && message != UM_DOWNLOAD_DONE && message != UM_DOWNLOAD_WAIT &&
        message != UM_DOWNLOAD_CREATED)
      return CWnd::WindowProc(message, wParam, lParam);
    Heard h{message, wParam, lParam, {}};
    // The string is copied here, while the message is being handled, because the record outlives
    // the call.
    if (message == UM_DOWNLOAD_PROGRESS) h.text = QString::fromUtf16(reinterpret_cast<const char16_t*>(lParam));
    heard.push_back(h);
    return 0;
  }
  // Returns copies, so a result stays valid when `heard` grows or is cleared for the next case.
  std::vector<Heard> Of(UINT message) const {
    std::vector<Heard> out;
    for (const Heard& h : heard)
      if (h.message == message) out.push_back(h);
    return out;
  }

  std::vector<Heard> heard;
};

// Bytes that repeat only after 251 positions, a length no power-of-two block lines up with, so a
// lost, doubled or shifted block changes the contents. With seed 1 they begin 1, 132, 12 (263 %
// 251). Another seed gives another file.
QByteArray Pattern(qsizetype size, int seed) {
  QByteArray bytes(size, Qt::Uninitialized);
  for (qsizetype i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 131 + seed) % 251);
  return bytes;
}

// A file that can't be opened reads as "<missing>", which keeps it apart from an empty one; one
// case expects a file of no bytes.
QByteArray Contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

class FileListDownloadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    data_ = temp_.File("data");
    ASSERT_TRUE(QDir().mkpath(data_));
    qvtest::DevServerProcess::WriteSampleData(data_);
    ASSERT_TRUE(server_.Start(data_, {"--file-port", "0"})) << server_.Error().toStdString();
    saved_ = qvtest::PointFileServerAt(server_);
    ASSERT_GT(qv::GetServerAddresses().proxyPort, 0);
    // Two levels below the temporary directory, so a local name that climbs out with "../" would
    // still land inside it, where a test can look. The folder itself is not made here.
    folder_ = temp_.File("room/down");
  }
  void TearDown() override { qv::SetServerAddresses(saved_); }

  // Puts a file where the server looks for it, under files/<key>/<name>, and hands the bytes back
  // so that a test can compare the download with them.
  QByteArray Store(const QString& key, const QString& name, const QByteArray& bytes) {
    QDir().mkpath(data_ + "/files/" + key);
    QFile file(data_ + "/files/" + key + "/" + name);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return bytes;
  }
  // The files that ended up in the folder, sorted.
  QStringList Downloaded() const { return QDir(folder_).entryList(QDir::Files, QDir::Name); }
  // Waits for both signs. The end message goes out while the job is still registered, so waiting
  // for it alone could let the next case start under a key that is still in use.
  bool WaitForEnd(const CString& key) {
    return qvtest::PumpUntil([&] {
      return !owner_.Of(UM_DOWNLOAD_DONE).empty() && !CFileTransferMgr::GetInstance().IsListDownloadRunning(key);
    });
  }

  qvtest::TempDir temp_;
  QString data_;
  QString folder_;
  qvtest::DevServerProcess server_;
  ServerAddresses saved_;
  // Declared last and so destroyed first: the window goes before the server process and the
  // temporary directory.
  ListOwner owner_;
};

TEST_F(FileListDownloadTest, EachCaseLandsItsFilesAndEndsAsTheListWent) {
  const QByteArray a = Store("job", "a.bin", Pattern(200000, 1));
  const QByteArray c = Store("job", "c.bin", Pattern(5000, 3));
  struct Case {
    const char* name;
    std::vector<QByteArray> script;  // a scripted peer instead of the server, when given
    QStringList keys;                // the server keys; the server names and local names follow
    QStringList names;
    QStringList localNames;
    QStringList already;  // local files there before
    // 1 where the list ran to its last name and at least one file arrived, even if another was
    // missing; 0 in the other cases.
    WPARAM end;
    bool noFileText;  // the end carries the program's "no file" text
    // Must be listed in name order, because the names are compared with a sorted listing:
    // "c(1).bin" comes before "c.bin" since "(" sorts before ".".
    std::vector<std::pair<QString, QByteArray>> files;  // what the folder holds after
  };
  // In the last case "../x" lands as x, "a/b" as b and ".." nowhere, yet the list ends with 1. In
  // the cut-short case 600 of the 1000 announced bytes arrive.
  const Case cases[] = {
      {"the second not held: the first and third arrive",
       {}, {"job", "job", "job"}, {"a.bin", "b.bin", "c.bin"}, {"a.bin", "b.bin", "c.bin"}, {}, 1, false,
       {{"a.bin", a}, {"c.bin", c}}},
      {"a queued request's wait line is no size",
       {"wait\t2\f", "ready\tw.bin\t5\f", "<read>", "hello"}, {"q"}, {"w.bin"}, {"w.bin"}, {}, 1, false,
       {{"w.bin", "hello"}}},
      {"a file cut short ends the list and leaves neither it nor its part",
       {"ready\tcut.bin\t1000\f", "<read>", QByteArray(600, 'x')}, {"cut"}, {"cut.bin"}, {"cut.bin"}, {}, 0, false,
       {}},
      {"a size of 0 ends the list",
       {"ready\tz.bin\t0\f"}, {"z"}, {"z.bin"}, {"z.bin"}, {}, 0, false, {}},
      {"a reply without a form feed ends the list",
       {"ready\tz.bin\t5"}, {"z"}, {"z.bin"}, {"z.bin"}, {}, 0, false, {}},
      {"nothing held: the server said nothing",
       {}, {"job"}, {"none.bin"}, {"none.bin"}, {}, 0, true, {}},
      {"a file already there: the first free numbered name",
       {}, {"job"}, {"c.bin"}, {"c.bin"}, {"c.bin"}, 1, false, {{"c(1).bin", c}, {"c.bin", ""}}},
      {"received local names stay inside the folder",
       {}, {"job", "job", "job"}, {"c.bin", "c.bin", "c.bin"}, {"../x", "a/b", ".."}, {}, 1, false,
       {{"b", c}, {"x", c}}},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    // Without this, `WaitForEnd` would take the previous case's end message for this one's.
    owner_.heard.clear();
    QDir(folder_).removeRecursively();
    QDir().mkpath(folder_);
    // Written empty, so finding it still empty afterwards proves that the download did not
    // overwrite it.
    for (const QString& name : t.already) qvtest::WriteText(folder_ + "/" + name, "");
    // Both live for one round only, since later cases need the development server again. `pointed`
    // is declared second and so goes before the peer it points at.
    std::optional<qvtest::ScriptedFileServer> peer;
    std::optional<qvtest::FileServerPointedAt> pointed;
    if (!t.script.empty()) {
      peer.emplace(t.script);
      pointed.emplace(peer->Port());
    }
    CFileTransferMgr::GetInstance().StartMultiFileDownload(t.keys, t.names, t.localNames, folder_,
                                                           owner_.GetSafeHwnd(), "list", FALSE, nullptr);
    ASSERT_TRUE(WaitForEnd("list"));
    const std::vector<Heard> done = owner_.Of(UM_DOWNLOAD_DONE);
    ASSERT_EQ(done.size(), 1u);
    EXPECT_EQ(done[0].value, t.end);
    // Compares the pointer, not the characters, so `NoFileOnServerText` has to return the same
    // address on each call.
    EXPECT_EQ(done[0].lParam, t.noFileText ? reinterpret_cast<LPARAM>(NoFileOnServerText()) : 0);
    QStringList names;
    for (const auto& [name, bytes] : t.files) {
      names << name;
      EXPECT_EQ(Contents(folder_ + "/" + name), bytes) << name.toStdString();
    }
    // The whole listing is compared, so a leftover part file or an extra copy fails the case too.
    EXPECT_EQ(Downloaded(), names);
    // Where "../x" would end up, seen from room/down, if its path were kept.
    EXPECT_FALSE(QFile::exists(temp_.File("room/x")));
  }
}

TEST_F(FileListDownloadTest, TheWholeListsPercentRisesTo100OnlyWithSizesGiven) {
  Store("pc", "one.bin", Pattern(300000, 1));
  Store("pc", "two.bin", Pattern(200000, 2));
  const CStringArray names = {"one.bin", "two.bin"};
  const CStringArray realSizes = {"300000", "200000"};
  // Together 2000 bytes announced for 500000 received, so the percentage has to stop at 100.
  const CStringArray shortSizes = {"1000", "1000"};  // a caller's figures may be short
  struct Case {
    const char* name;
    const CStringArray* sizes;
  };
  for (const Case& t : {Case{"real sizes", &realSizes}, Case{"short sizes", &shortSizes}, Case{"none", nullptr}}) {
    SCOPED_TRACE(t.name);
    owner_.heard.clear();
    // The folder is not made again here, so the download has to create it.
    QDir(folder_).removeRecursively();
    CFileTransferMgr::GetInstance().StartMultiFileDownload({"pc", "pc"}, names, names, folder_, owner_.GetSafeHwnd(),
                                                           "pc", FALSE, t.sizes);
    ASSERT_TRUE(WaitForEnd("pc"));
    EXPECT_EQ(owner_.Of(UM_DOWNLOAD_DONE)[0].value, 1u);
    const std::vector<Heard> progress = owner_.Of(UM_DOWNLOAD_PROGRESS);
    if (t.sizes == nullptr) {
      EXPECT_TRUE(progress.empty());
      continue;
    }
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back().value, 100u);
    // Strictly rising, so a percentage is never sent twice, not even 100.
    for (size_t i = 1; i < progress.size(); ++i) EXPECT_GT(progress[i].value, progress[i - 1].value);
    EXPECT_EQ(progress.front().text, "one.bin");
    // With the short sizes 100 can be reached while one.bin is still arriving, and nothing may
    // follow it, so the last name is checked for the real sizes only.
    if (t.sizes == &realSizes) {
      EXPECT_EQ(progress.back().text, "two.bin");
    }
  }
}

TEST_F(FileListDownloadTest, ACancelledListEndsAsAFailureAndADetachedOneWithoutAWord) {
  Store("held", "a.bin", Pattern(4000, 5));
  // While this marker lies beside the file the server holds its answer back; removing it lets the
  // request go on.
  const QString marker = data_ + "/files/held/a.bin.stall";
  for (const bool detach : {false, true}) {
    SCOPED_TRACE(detach ? "detached" : "cancelled");
    owner_.heard.clear();
    qvtest::WriteText(marker, "");
    CFileTransferMgr& manager = CFileTransferMgr::GetInstance();
    manager.StartMultiFileDownload({"held"}, {"a.bin"}, {"a.bin"}, folder_, owner_.GetSafeHwnd(), "held", FALSE,
                                   nullptr);
    ASSERT_TRUE(qvtest::PumpUntil([&] { return manager.IsListDownloadRunning("held"); }));
    manager.CancelFileTransfer("held", detach ? TRUE : FALSE);
    // Removed only after the cancel. The other way round, the 4000 bytes could arrive before the
    // cancel took effect.
    QFile::remove(marker);
    // Waits on the register rather than on an end message, which a detached job does not send.
    ASSERT_TRUE(qvtest::PumpUntil([&] { return !manager.IsListDownloadRunning("held"); }));
    EXPECT_EQ(owner_.Of(UM_DOWNLOAD_DONE).size(), detach ? 0u : 1u);
    if (!detach) {
      EXPECT_EQ(owner_.Of(UM_DOWNLOAD_DONE)[0].value, 0u);
    }
    EXPECT_TRUE(Downloaded().isEmpty());
  }
}

// At the program's end a download held by the server and one in the middle of its file
// end at once: the sweep shuts their sockets, so nobody waits for a read's time-out.
TEST_F(FileListDownloadTest, TheExitSweepEndsAHeldAndAMidFileDownloadWithoutAnotherMessage) {
  Store("held", "h.bin", Pattern(4000, 5));
  qvtest::WriteText(data_ + "/files/held/h.bin.stall", "");
  Store("slow", "s.bin", Pattern(2000000, 6));
  // At 100000 bytes a second the 2000000-byte file takes about 20 seconds, so it is still under
  // way when the sweep comes.
  qvtest::WriteText(data_ + "/settings.json", R"({"file_send_bytes_per_second": 100000})");
  CFileTransferMgr& manager = CFileTransferMgr::GetInstance();
  // With the Y flag and no user data the held download says nothing before its file.
  manager.StartFileDownload("held", "h.bin", owner_.GetSafeHwnd(), folder_, "", 0, TRUE, TRUE);
  // The sizes are needed for the list to report progress, which the wait below depends on.
  const CStringArray sizes = {"2000000"};
  manager.StartMultiFileDownload({"slow"}, {"s.bin"}, {"s.bin"}, folder_, owner_.GetSafeHwnd(), "slow", FALSE, &sizes);
  ASSERT_TRUE(qvtest::PumpUntil([&] { return !owner_.Of(UM_DOWNLOAD_PROGRESS).empty(); }));
  ASSERT_TRUE(manager.IsDownloadRunning("held"));

  EXPECT_TRUE(manager.CancelAllFileTransfers());
  // Messages heard up to this point are allowed, so the later check is against this count and not
  // against zero. No events are pumped in between: both jobs must have left the register by the
  // time the sweep returns.
  const size_t heardAtTheSweep = owner_.heard.size();
  EXPECT_FALSE(manager.IsDownloadRunning("held"));
  EXPECT_FALSE(manager.IsListDownloadRunning("slow"));
  // Owner messages are sends: a worker that has left the register sent its last one.
  EXPECT_EQ(owner_.heard.size(), heardAtTheSweep);
  EXPECT_TRUE(owner_.Of(UM_DOWNLOAD_DONE).empty());
}

}  // namespace
