// StartAgent's update against the development server, in a temporary program folder:
// what a finished update leaves, what every kind of failure leaves untouched, the
// next run after a failure, and the files that a running program defers.
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

#include "tests/companions/update_archives.h"
#include "tests/companions/update_server_fixture.h"

namespace {

using qvtest::ReadFileBytes;
using qvtest::WriteFileBytes;

// The window's closing texts: kDone after a run that carried out steps, kCurrent after a run that
// found every step already recorded.
const CString kDone = QStringLiteral(u"업데이트가 완료되었습니다.");
const CString kCurrent = QStringLiteral(u"최신 버전 입니다.");

using qvtest::FolderState;
using qvtest::StoredZipOf;
using qvtest::ZipOf;

// The tests share a pattern: Offer puts a file on the server and returns its digest line,
// WriteList publishes the list, and RunUpdate carries it out. DigestLine gives the line alone, for
// cases where the server's file must differ from the list or the digest is handled apart.
class UpdateProcedureTest : public qvtest::UpdateServerFixture {};

TEST_F(UpdateProcedureTest, ADownloadANestedArchiveAndAnIniStepLeaveExactFilesThenNothingIsNew) {
  const QByteArray notes = "release notes\n";
  const QByteArray archive = ZipOf(data_.File("pack.zip"), {{"a.txt", "first item"}, {"deep/er/b.txt", "second item"}});
  // The list mixes both line endings and begins with a comment line, so the reader has to accept
  // each. Fields are parted by tabs: the source, the target folder, then the version; the ini step
  // has section, key and value before its version.
  const QByteArray list = "# updates\r\n"
                          "download:" + FileUrl("notes.txt") + "\t.\t1.0.0\r\n" +
                          Offer("notes.txt", notes) +
                          "extract_zip:" + FileUrl("pack.zip") + "\tsub/dir\t1.2.0\n" +
                          Offer("pack.zip", archive) +
                          "update_ini:conf/Custom.ini\tSECTION\tKEY\tvalue 1\t2.0.0\n";
  WriteList(list);

  const qvtest::UpdateRunResult first = RunUpdate();
  EXPECT_EQ(first.error, "");
  EXPECT_EQ(first.status, kDone);
  EXPECT_FALSE(first.deferred);
  EXPECT_EQ(first.clientProgram, "QuorvexDesk");
  EXPECT_EQ(ReadFileBytes(Program("notes.txt")), notes);
  EXPECT_EQ(ReadFileBytes(Program("sub/dir/a.txt")), "first item");
  EXPECT_EQ(ReadFileBytes(Program("sub/dir/deep/er/b.txt")), "second item");
  // The step names conf/Custom.ini, yet the file is written directly in the program folder; the
  // conf part lives on only in the record below.
  EXPECT_TRUE(ReadFileBytes(Program("Custom.ini")).contains("KEY=value 1"));
  // Each step leaves one line, a key with backslashes, a tab and the version. The archive's key
  // joins its folder and file name: sub/dir with pack.zip at 1.2.0 becomes
  // .\extract_zip\sub\dir\pack.zip. The ini key ends in a backslash after the key's name.
  EXPECT_EQ(ReadFileBytes(Program("FileVersionInfo.txt")),
            ".\\notes.txt\t1.0.0\r\n"
            ".\\extract_zip\\sub\\dir\\pack.zip\t1.2.0\r\n"
            "conf\\Custom.ini\\SECTION\\KEY\\\t2.0.0\r\n");
  EXPECT_FALSE(QFileInfo::exists(Program("update"))) << "the archive's download folder goes";
  EXPECT_TRUE(QDir(folders_.ProgramDir()).entryList({"*.download-*"}).isEmpty());

  // The list is unchanged, so every step is found in FileVersionInfo.txt with its version and none
  // runs again.
  const qvtest::UpdateRunResult second = RunUpdate();
  EXPECT_EQ(second.error, "");
  EXPECT_EQ(second.status, kCurrent);
}

// Archive items keep below their folder whatever their stored names say.
TEST_F(UpdateProcedureTest, ArchiveItemsStayBelowTheirFolder) {
  // The three names try a climb, an absolute path and a drive letter; each is cut down to what
  // lies below box. Taken literally, box/../../escaped.txt would land one level above the program
  // folder, which is where the last check looks.
  const QByteArray archive =
      ZipOf(data_.File("escape.zip"), {{"../../escaped.txt", "up"}, {"/absolute.txt", "abs"}, {"C:\\drive.txt", "drive"}});
  WriteList("extract_zip:" + FileUrl("escape.zip") + "\tbox\t1.0.0\n" + Offer("escape.zip", archive));
  EXPECT_EQ(RunUpdate().error, "");
  EXPECT_EQ(ReadFileBytes(Program("box/escaped.txt")), "up");
  EXPECT_EQ(ReadFileBytes(Program("box/absolute.txt")), "abs");
  EXPECT_EQ(ReadFileBytes(Program("box/drive.txt")), "drive");
  EXPECT_FALSE(QFileInfo::exists(folders_.ProgramDir() + "../escaped.txt"));
}

TEST_F(UpdateProcedureTest, AReplyWithoutLengthRunsToTheClose) {
  const QByteArray bytes(200000, 'x');
  WriteList("download:" + FileUrl("big.bin") + "\t.\t1.0.0\n" + Offer("big.bin", bytes));
  // Without a length the client cannot tell how much is still to come, so the end of the
  // connection ends the file. A body taken as finished too early would fail its digest.
  SetUpdateMode("no_length");
  const qvtest::UpdateRunResult result = RunUpdate();
  EXPECT_EQ(result.error, "");
  EXPECT_EQ(ReadFileBytes(Program("big.bin")), bytes);
}

// Each failure leaves the installed file and FileVersionInfo.txt as they were.
TEST_F(UpdateProcedureTest, EveryFailureLeavesTheTargetAndTheRecord) {
  struct Case {
    const char* what;
    const char* mode;
    bool changedFile;   // the server's file differs from its listed digest
    bool noDigest;
    bool wrongKey;
    const char* folder;
    const char16_t* error;
  };
  // Each row spoils one thing in an otherwise good update, so the message shows which check
  // stopped it. The three transfer failures share one text, and so do the two folders that lead
  // out of the program folder.
  const Case cases[] = {
      {"not found", "404", false, false, false, ".", u"다운로드를 완료하지 못했습니다."},
      {"cut short", "short", false, false, false, ".", u"다운로드를 완료하지 못했습니다."},
      {"stalled", "hold", false, false, false, ".", u"다운로드를 완료하지 못했습니다."},
      {"changed file", "", true, false, false, ".", u"파일이 손상되었습니다."},
      {"no digest", "", false, true, false, ".", u"업데이트 파일 정보가 올바르지 않습니다."},
      {"another key", "", false, false, true, ".", u"업데이트 목록을 확인할 수 없습니다."},
      {"parent folder", "", false, false, false, "../out", u"업데이트 경로가 올바르지 않습니다."},
      {"absolute folder", "", false, false, false, "/tmp", u"업데이트 경로가 올바르지 않습니다."},
  };
  const QByteArray installed = "installed copy";
  const QByteArray offered(100000, 'n');
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The target and the record are reset for each case, so damage from one cannot hide in the
    // next, and a step recorded by mistake cannot make the next run skip its download.
    WriteFileBytes(Program("target.bin"), installed);
    QFile::remove(Program("FileVersionInfo.txt"));
    // For the changed file the listed digest is that of other bytes, while the server gets the
    // offered ones; the list itself stays correctly signed, so the failure comes from the file's
    // check.
    QByteArray digest = DigestLine("target.bin", c.changedFile ? QByteArray("other bytes") : offered);
    Offer("target.bin", offered);
    WriteList("download:" + FileUrl("target.bin") + "\t" + c.folder + "\t1.0.0\n" + (c.noDigest ? "" : digest));
    SetUpdateMode(c.mode);
    // The key is set anew each time. Otherwise the wrong key would stay for the folder cases after
    // it, and they would fail at the list before their paths were looked at.
    folders_.Installed("Client.ini", "SETTING", "UPDATE_KEY_FILE",
                       c.wrongKey ? QString(QV_TEST_SOURCE_DIR) + "/data/update_other_key.pub.pem"
                                  : DataDir() + "/update_key.pub.pem");
    const qvtest::UpdateRunResult result = RunUpdate(1000);
    EXPECT_EQ(result.error, QString::fromUtf16(c.error));
    EXPECT_EQ(ReadFileBytes(Program("target.bin")), installed);
    EXPECT_FALSE(QFileInfo::exists(Program("FileVersionInfo.txt")));
    EXPECT_TRUE(QDir(folders_.ProgramDir()).entryList({"*.download-*"}).isEmpty());
  }
}

TEST_F(UpdateProcedureTest, AfterAFailedSecondStepTheNextRunBeginsThere) {
  const QByteArray one = "step one";
  const QByteArray two = "step two";
  // The second digest is that of the right bytes while the server holds spoiled ones, so step one
  // succeeds and step two fails in the same run.
  const QByteArray list = "download:" + FileUrl("one.txt") + "\t.\t1.0.0\n" + Offer("one.txt", one) +
                          "download:" + FileUrl("two.txt") + "\t.\t1.0.0\n" + DigestLine("two.txt", two);
  Offer("two.txt", "spoiled");
  WriteList(list);
  EXPECT_EQ(RunUpdate().error, QStringLiteral(u"파일이 손상되었습니다."));
  // Step one is recorded although the run failed: the record grows with each finished step, not at
  // the end of the run.
  EXPECT_EQ(ReadFileBytes(Program("FileVersionInfo.txt")), ".\\one.txt\t1.0.0\r\n");

  // The first step is not fetched again: its file is gone from the server.
  QFile::remove(DataDir() + "/update/files/one.txt");
  // Only the server's file is put right. The list already carries its digest, so it need not be
  // written again.
  Offer("two.txt", two);
  const qvtest::UpdateRunResult again = RunUpdate();
  EXPECT_EQ(again.error, "");
  EXPECT_EQ(ReadFileBytes(Program("two.txt")), two);
  EXPECT_EQ(ReadFileBytes(Program("FileVersionInfo.txt")), ".\\one.txt\t1.0.0\r\n.\\two.txt\t1.0.0\r\n");
}

TEST_F(UpdateProcedureTest, ClosingTheWindowDuringAStepStopsItAndLeavesTheTarget) {
  WriteFileBytes(Program("held.bin"), "installed");
  const QByteArray offered(300000, 'h');
  WriteList("download:" + FileUrl("held.bin") + "\t.\t1.0.0\n" + Offer("held.bin", offered));
  SetUpdateMode("hold");
  UpdateOutcome outcome;
  CLauncherWindow window(&outcome);
  window.SetStartDelayMs(0);
  ASSERT_TRUE(window.CreateLauncherWindow());
  // The close must come while bytes are arriving. Sent before any progress, it could end a run
  // that had not begun its download, and the target would be untouched for the wrong reason.
  ASSERT_TRUE(qvtest::PumpUntil([&] { return window.Progress() > 0; }, 30000)) << "half the file arrives";
  window.SendMessage(WM_CLOSE);
  // The checks follow without pumping events, so they pass only if the partial file is already
  // gone when StopUpdate returns.
  window.StopUpdate();
  EXPECT_EQ(ReadFileBytes(Program("held.bin")), "installed");
  EXPECT_TRUE(QDir(folders_.ProgramDir()).entryList({"*.download-*"}).isEmpty());
  EXPECT_FALSE(QFileInfo::exists(Program("FileVersionInfo.txt")));
}

TEST_F(UpdateProcedureTest, ARunningProgramDefersItsNewCopiesUntilStartAgentPatchPlacesThem) {
  // A program of the folder that runs while the update comes.
  ASSERT_TRUE(QFile::copy("/bin/sleep", Program("Helper")));
  QProcess helper;
  helper.start(Program("Helper"), {"60"});
  ASSERT_TRUE(helper.waitForStarted());
  // The archive carries the running program's name into another folder, next to a file that
  // nothing uses.
  const QByteArray archive = ZipOf(data_.File("helper.zip"), {{"Helper", "archived helper"}, {"free.txt", "free"}});
  WriteList("download:" + FileUrl("Helper") + "\t.\t1.0.0\n" + Offer("Helper", "new helper") +
            "extract_zip:" + FileUrl("helper.zip") + "\tsub\t1.0.0\n" + Offer("helper.zip", archive));

  const qvtest::UpdateRunResult result = RunUpdate();
  EXPECT_EQ(result.error, "");
  EXPECT_TRUE(result.deferred);
  // willUpdate mirrors the program folder's layout. Nothing runs from sub, yet sub/Helper is
  // deferred too, so a file counts as in use by its name and not by its full path; free.txt from
  // the same archive goes in place at once.
  EXPECT_EQ(ReadFileBytes(Program("willUpdate/Helper")), "new helper");
  EXPECT_EQ(ReadFileBytes(Program("willUpdate/sub/Helper")), "archived helper");
  EXPECT_EQ(ReadFileBytes(Program("sub/free.txt")), "free");

  helper.kill();
  helper.waitForFinished();
  // StartAgentPatch waits while a StartAgent window lives, then places the files.
  auto startAgent = std::make_unique<CLauncherWindow>(nullptr);
  // The long delay keeps this window from starting an update; it is only there to be waited for.
  startAgent->SetStartDelayMs(600000);
  ASSERT_TRUE(startAgent->CreateLauncherWindow());
  QProcess patch;
  patch.start(QString(QV_PROGRAM_BIN_DIR) + "/StartAgentPatch", {"--ignored"});
  ASSERT_TRUE(patch.waitForStarted());
  // The window goes only after the patch program has started. Destroyed earlier, it would leave
  // nothing to wait for, and the wait would go untested.
  startAgent.reset();
  ASSERT_TRUE(qvtest::PumpUntil([&] { return patch.state() == QProcess::NotRunning; }, 15000));
  EXPECT_EQ(ReadFileBytes(Program("Helper")), "new helper");
  EXPECT_EQ(ReadFileBytes(Program("sub/Helper")), "archived helper");
  EXPECT_FALSE(QFileInfo::exists(Program("willUpdate")));
}

// A signed archive whose second item fails its check changes nothing in the program
// folder: the first item, whole, does not replace its file either.
TEST_F(UpdateProcedureTest, AnArchiveWithABadSecondItemChangesNothing) {
  ASSERT_TRUE(QDir().mkpath(Program("sub")));
  WriteFileBytes(Program("sub/a.txt"), "installed a");
  WriteFileBytes(Program("sub/b.txt"), "installed b");
  // Only the second item's CRC is wrong. The digest is taken over the finished archive and
  // matches, so the download passes and the fault shows up on unpacking. A good item stands on
  // each side: the first must not replace a.txt, and the third must not leave a folder c.
  const QByteArray archive = StoredZipOf(
      data_.File("bad.zip"), {{"a.txt", "new a", true}, {"b.txt", "new b", false}, {"c/d.txt", "new d", true}});
  WriteList("extract_zip:" + FileUrl("bad.zip") + "\tsub\t1.0.0\n" + Offer("bad.zip", archive));
  // The picture covers every file and folder, so the comparison also catches a leftover scratch
  // folder, a willUpdate or a new version record.
  const std::map<QString, QByteArray> before = FolderState(folders_.ProgramDir());
  const qvtest::UpdateRunResult result = RunUpdate();
  EXPECT_EQ(result.error, QStringLiteral(u"압축 해제중 오류가 발생하였습니다."));
  EXPECT_EQ(FolderState(folders_.ProgramDir()), before);
}

// When a file in use can go neither in place nor to willUpdate, the files this archive
// already replaced are put back, and the window says so.
TEST_F(UpdateProcedureTest, AnArchiveThatCannotPlaceAFileInUsePutsTheReplacedFilesBack) {
  ASSERT_TRUE(QDir().mkpath(Program("sub")));
  WriteFileBytes(Program("sub/a.txt"), "installed a");
  ASSERT_TRUE(QFile::copy("/bin/sleep", Program("sub/Helper")));
  const QByteArray helperBytes = ReadFileBytes(Program("sub/Helper"));
  QProcess helper;
  helper.start(Program("sub/Helper"), {"60"});
  ASSERT_TRUE(helper.waitForStarted());
  // A plain file of this name makes it impossible to create the folder, so the running Helper has
  // nowhere to wait.
  WriteFileBytes(Program("willUpdate"), "a file where the folder would go");
  // The items before Helper need different ways back: a.txt replaced a file, whose old bytes must
  // return, while new.txt had no forerunner and must be removed.
  const QByteArray archive =
      ZipOf(data_.File("held.zip"), {{"a.txt", "new a"}, {"new.txt", "new file"}, {"Helper", "archived helper"}});
  WriteList("extract_zip:" + FileUrl("held.zip") + "\tsub\t1.0.0\n" + Offer("held.zip", archive));
  const qvtest::UpdateRunResult result = RunUpdate();
  helper.kill();
  helper.waitForFinished();
  EXPECT_EQ(result.error, QStringLiteral(u"파일을 열 수 없습니다. 바뀐 파일을 이전 파일로 되돌렸습니다."));
  EXPECT_FALSE(result.deferred);
  EXPECT_EQ(ReadFileBytes(Program("sub/a.txt")), "installed a");
  EXPECT_FALSE(QFileInfo::exists(Program("sub/new.txt")));
  EXPECT_EQ(ReadFileBytes(Program("sub/Helper")), helperBytes);
  EXPECT_FALSE(QFileInfo::exists(Program("update")));
}

}  // namespace
