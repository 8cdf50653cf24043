// Cloud items linked in chats and notes, fetched for an owner window: a file and a
// folder tree from the development server's cloud port, and from scripted peers the
// answers that must leave no file behind (short or long content, paths that climb out).
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <optional>

#include "common/server_addresses.h"
#include "common/text_convert.h"
#include "net/cloud_download.h"
#include "net/file_transfer_messages.h"
#include "platform/window/owned_post.h"
#include "platform/window/window_api.h"
#include "support/devserver_process.h"
#include "support/event_pump.h"
#include "support/scripted_file_server.h"
#include "support/temp_dir.h"
#include "support/text_file.h"

namespace {

// Downloads linked cloud items for an owner window and compares the messages that window hears
// with the files left on disk. CloudOwner starts a download and pumps messages until the done
// message, storing each transfer message as a Heard; an empty path in the last one means failure.
// The first test uses a development server process, the others scripted peers that send short,
// excessive or misplaced content. Pattern, Contents and Tree supply the bytes and the directory
// listings for the comparisons.
struct Heard {
  UINT message;
  WPARAM percent;
  CString path;  // the done message's result
  CString key;
};

class CloudOwner : public CWnd {
 public:
  CloudOwner() { CreateEx(0, "QvCloudDownloadOwner", "", 0, 0, 0, 0, 0, HWND_MESSAGE, 0); }
  ~CloudOwner() override { DestroyWindow(); }
  // The payload sits in different places: the done message carries its result and key together in
  // wParam, while the created and progress messages carry only the key, in lParam. Other messages
  // go to the base class.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message != UM_DOWNLOAD_CREATED && message != UM_DOWNLOAD_PROGRESS && message != UM_DOWNLOAD_DONE)
      return CWnd::WindowProc(message, wParam, lParam);
    // wParam is a percent only in a progress message, so the others record 0.
    Heard h{message, message == UM_DOWNLOAD_PROGRESS ? wParam : 0, {}, {}};
    if (message == UM_DOWNLOAD_DONE) {
      const TransferEnd end = qv::TakePostedValue<TransferEnd>(wParam);
      h.path = end.result;
      h.key = end.key;
    } else {
      h.key = qv::TakePostedValue<CString>(lParam);
    }
    heard.push_back(h);
    return 0;
  }
  // The done message of the next download.
  Heard Download(const CString& reference, const CString& target, bool folder) {
    // Drops the earlier messages; otherwise the done message of a previous download would satisfy
    // the wait below.
    heard.clear();
    StartCloudDownload(reference, target, "line7", GetSafeHwnd(), folder);
    EXPECT_TRUE(qvtest::PumpUntil([&] { return !heard.empty() && heard.back().message == UM_DOWNLOAD_DONE; }));
    // The EXPECT above does not stop the test, so after a timeout this returns an empty Heard or
    // the last message that did arrive.
    return heard.empty() ? Heard{} : heard.back();
  }
  std::vector<Heard> heard;
};

using qvtest::CloudServerPointedAt;

QByteArray Pattern(qsizetype size) {
  QByteArray bytes(size, Qt::Uninitialized);
  // Gives 3, 32, 61 and so on, and repeats only after 241 bytes, since 241 is prime. No power of
  // two is a multiple of 241, so a block of such a size that is lost or shifted changes the
  // content.
  for (qsizetype i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 29 + 3) % 241);
  return bytes;
}

QByteArray Contents(const QString& path) {
  QFile file(path);
  // The marker text tells a file that cannot be opened from an empty one, which would give no
  // bytes.
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Every file and folder under root, relative, sorted.
QStringList Tree(const QString& root) {
  QStringList out;
  // Hidden entries are included, so a leftover whose name starts with a dot would show up too.
  QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) out << QDir(root).relativeFilePath(it.next());
  out.sort();
  return out;
}

TEST(CloudDownloadTest, ALinkedFileAndALinkedFolderArriveWholeFromTheCloudPort) {
  qvtest::TempDir temp;
  const QString data = temp.File("data");
  qvtest::DevServerProcess::WriteSampleData(data);
  const QByteArray report = Pattern(300000);
  ASSERT_TRUE(QDir().mkpath(data + "/cloud/USER_kim/사진/여름"));
  qvtest::WriteText(data + "/cloud/USER_kim/보고서.txt", "");
  QFile file(data + "/cloud/USER_kim/보고서.txt");
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(report);
  file.close();
  qvtest::WriteText(data + "/cloud/USER_kim/사진/여름/a.png", "png!");
  qvtest::WriteText(data + "/cloud/USER_kim/사진/빈 파일.txt", "");
  qvtest::DevServerProcess server;
  ASSERT_TRUE(server.Start(data, {"--cloud-port", "0"})) << server.Error().toStdString();
  const CloudServerPointedAt pointed(server.Host(), server.ServicePort("cloud"));
  CloudOwner owner;
  const QString down = temp.File("down");
  QDir().mkpath(down);

  // For a file the target is the full path to write, and the done message gives that same path
  // back.
  const Heard done = owner.Download("[CLOUDFILE]USER_kim/보고서.txt", down + "/보고서.txt", false);
  EXPECT_EQ(done.path, down + "/보고서.txt");
  EXPECT_EQ(done.key, "line7");
  EXPECT_EQ(Contents(down + "/보고서.txt"), report);
  // Created, progress 0, progress 100 and done make at least four. The assertion also keeps the
  // indexes used below in range.
  ASSERT_GE(owner.heard.size(), 4u);
  EXPECT_EQ(owner.heard[0].message, UM_DOWNLOAD_CREATED);
  EXPECT_EQ(owner.heard[1].message, UM_DOWNLOAD_PROGRESS);
  EXPECT_EQ(owner.heard[1].percent, 0u);
  // The done message is last, so the entry before it is the final progress.
  EXPECT_EQ(owner.heard[owner.heard.size() - 2].percent, 100u);

  // For a folder the target is the directory that receives it: the folder's own name is appended,
  // and the result names the new folder.
  const Heard folder = owner.Download("[CLOUDFOLDER]USER_kim/사진", down, true);
  EXPECT_EQ(folder.path, down + "/사진");
  // The empty file must arrive as well, although it has no content to send.
  EXPECT_EQ(Tree(down), QStringList({"보고서.txt", "사진", "사진/빈 파일.txt", "사진/여름", "사진/여름/a.png"}));
  EXPECT_EQ(Contents(down + "/사진/여름/a.png"), "png!");
}

TEST(CloudDownloadTest, AnAnswerThatDoesNotFitLeavesNoFileAndTheOwnerIsToldItFailed) {
  struct Case {
    const char* name;
    bool folder;
    std::vector<QByteArray> script;
  };
  // The first case announces 10 bytes and sends 5, the second announces 3 and sends 5. In
  // "a/../../x" the first ".." only undoes "a" and the second leaves the target, so looking at the
  // start of the path would not reveal it.
  const Case cases[] = {
      {"short of LENGTH", false, {"LENGTH\t10\r\n", "<read>", "12345"}},
      {"past LENGTH", false, {"LENGTH\t3\r\n", "<read>", "12345"}},
      {"no LENGTH", false, {"NO\r\n"}},
      {"a folder that climbs out", true, {"LENGTH\t1\r\n", "<read>", "CREATEFOLDER\t../x\r\n", "<read>"}},
      {"an absolute file path", true, {"LENGTH\t1\r\n", "<read>", "FILEINFO\t/tmp/x\t1\r\n", "<read>", "z"}},
      {"a path that climbs out midway", true, {"LENGTH\t1\r\n", "<read>", "FILEINFO\ta/../../x\t1\r\n", "<read>", "z"}},
      {"a folder cut by a reset", true, {"LENGTH\t1\r\n", "<read>", "<reset>"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    qvtest::TempDir temp;
    // The target is one level below "room", so a path such as "../x" would land in "room", where
    // the Tree check below can see it.
    const QString target = temp.File("room/down");
    QDir().mkpath(target);
    qvtest::ScriptedFileServer peer(c.script);
    const CloudServerPointedAt pointed("127.0.0.1", peer.Port());
    CloudOwner owner;
    const Heard done = c.folder ? owner.Download("USER_kim/f", target, true)
                                : owner.Download("USER_kim/f.bin", target + "/f.bin", false);
    // An empty result is how the owner learns of the failure; the done message itself still has to
    // come.
    EXPECT_TRUE(done.path.isEmpty());
    // Only the directory made above may remain, with nothing inside or beside it.
    EXPECT_EQ(Tree(temp.File("room")), QStringList({"down"}));
  }
}

// A folder cut midway: the file that came whole replaced the user's copy, the cut one
// left the user's copy as it was, and nothing else (no ".part") is left behind.
TEST(CloudDownloadTest, AFolderCutMidwayReplacesOnlyWithWholeFilesAndLeavesNoPart) {
  qvtest::TempDir temp;
  const QString target = temp.File("down");
  QDir().mkpath(target + "/f");
  qvtest::WriteText(target + "/f/a.txt", "mine, whole");
  qvtest::WriteText(target + "/f/b.txt", "old");
  // The announced 15 bytes are 5 for b.txt and 10 for a.txt. b.txt comes whole, then a.txt stops
  // after 5 of its 10 bytes, so one download covers both a finished and a cut file.
  qvtest::ScriptedFileServer peer({"LENGTH\t15\r\n", "<read>", "FILEINFO\tf/b.txt\t5\r\n", "<read>", "new!!", "<read>",
                                   "FILEINFO\tf/a.txt\t10\r\n", "<read>", "12345"});
  const CloudServerPointedAt pointed("127.0.0.1", peer.Port());
  CloudOwner owner;
  const Heard done = owner.Download("USER_kim/f", target, true);
  // The folder as a whole counts as failed, even though b.txt was already replaced.
  EXPECT_TRUE(done.path.isEmpty());
  EXPECT_EQ(Contents(target + "/f/a.txt"), "mine, whole");
  EXPECT_EQ(Contents(target + "/f/b.txt"), "new!!");
  EXPECT_EQ(Tree(target), QStringList({"f", "f/a.txt", "f/b.txt"}));
}

}  // namespace
