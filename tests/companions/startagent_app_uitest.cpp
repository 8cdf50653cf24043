// StartAgent's own steps around the update: the single instance, the run record, the
// background service and the mlp scheme's registration.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

#include "companions/frame/companion_frame.h"
#include "companions/startagent/mlp_scheme.h"
#include "companions/startagent/startagent_app.h"
#include "support/event_pump.h"
#include "support/file_bytes.h"
#include "support/program_folders.h"

namespace {

using qvtest::ReadFileBytes;
using qvtest::WriteFileBytes;

// The permissions are set after the write because a newly created file is not executable, and a
// program started by path could not run it. The body needs no interpreter line of its own, since
// it is put in front here.
void WriteScript(const QString& path, const QByteArray& body) {
  WriteFileBytes(path, "#!/bin/sh\n" + body);
  QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// Each test gets folders of its own and a stub in place of TolvarService that only logs its
// arguments. The service is judged by that log, which fills on the stub's own time, so tests poll
// it instead of reading it once.
class StartAgentAppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // WriteRunInfo does not create this folder, so without it no test could find a run record.
    QDir().mkpath(folders_.LocalDataDir() + "/Quorvex");
    // The log is appended to, one line for each start, so a comparison with exactly "-i\n" also
    // fails when the service was started twice.
    WriteScript(Program("TolvarService"), "echo \"$@\" >> \"" + folders_.Path("service.log").toUtf8() + "\"\n");
  }
  QString Program(const QString& name) const { return folders_.ProgramDir() + name; }
  QString RunRecord() const { return folders_.LocalDataDir() + "/Quorvex/runInfo.dat"; }
  QByteArray ServiceLog() const { return ReadFileBytes(folders_.Path("service.log")); }
  // A process of this user whose program file has the name.
  void RunProcessNamed(QProcess& process, const QString& name) {
    // The copy lies outside the program folder, so a process found through it was matched by its
    // file name and not by its path.
    QDir().mkpath(folders_.Path("elsewhere"));
    const QString path = folders_.Path("elsewhere/" + name);
    QFile::copy("/bin/sleep", path);
    process.start(path, {"60"});
    ASSERT_TRUE(process.waitForStarted());
  }

  qvtest::ProgramFolders folders_;
};

TEST_F(StartAgentAppTest, ASecondInstanceEndsAtOnceYetStartsTheServiceAndWritesTheRecord) {
  // Declared before the window that is given its address, so it is destroyed after the window.
  UpdateOutcome firstOutcome;
  CLauncherWindow first(&firstOutcome);
  // Ten minutes, far longer than the test, so the first window exists without beginning an update.
  first.SetStartDelayMs(600000);
  ASSERT_TRUE(first.CreateLauncherWindow());

  CStartAgentApp second({"--one", "two"});
  EXPECT_FALSE(second.InitInstance());
  EXPECT_EQ(second.Window(), nullptr);
  second.ExitInstance();
  // The record has three parts parted by newlines: the client's name, the arguments joined by
  // spaces, and the program folder. No client is known here, so it starts with an empty line;
  // chopped(1) drops the folder's closing slash.
  EXPECT_EQ(ReadFileBytes(RunRecord()), "\n--one two\n" + folders_.ProgramDir().chopped(1).toUtf8());
  EXPECT_TRUE(qvtest::PumpUntil([&] { return ServiceLog() == "-i\n"; }, 10000)) << ServiceLog().toStdString();
}

TEST_F(StartAgentAppTest, TheRecordNamesTheClientAndIsWrittenOnlyIntoAnExistingFolder) {
  ASSERT_TRUE(WriteRunInfo("QuorvexDesk", QString()));
  EXPECT_EQ(ReadFileBytes(RunRecord()), "QuorvexDesk\n\n" + folders_.ProgramDir().chopped(1).toUtf8());
  QFile::remove(RunRecord());
  QDir(folders_.LocalDataDir() + "/Quorvex").removeRecursively();
  EXPECT_FALSE(WriteRunInfo("QuorvexDesk", QString()));
  EXPECT_FALSE(QFileInfo::exists(folders_.LocalDataDir() + "/Quorvex"));
}

TEST_F(StartAgentAppTest, TheServiceStartsOnlyWhileNoProcessOfItsNameRuns) {
  QProcess running;
  RunProcessNamed(running, "TolvarService");
  EXPECT_FALSE(companion::StartBackgroundServiceIfIdle());
  running.kill();
  // Waiting here matters: a process still ending could count as running and spoil the next check.
  running.waitForFinished();

  QProcess similar;
  // This name begins with the whole service name, so a search by prefix or substring would wrongly
  // find the service running.
  RunProcessNamed(similar, "TolvarService2");
  EXPECT_TRUE(companion::StartBackgroundServiceIfIdle()) << "another name does not count";
  EXPECT_TRUE(qvtest::PumpUntil([&] { return ServiceLog() == "-i\n"; }, 10000));
  similar.kill();
  similar.waitForFinished();
  QFile::remove(Program("TolvarService"));
  EXPECT_FALSE(companion::StartBackgroundServiceIfIdle()) << "no program, nothing started";
}

TEST_F(StartAgentAppTest, TheMlpEntryStartsLauncherWithTheLink) {
  const CString text = MlpDesktopEntryText("/opt/quorvex");
  EXPECT_TRUE(text.contains("Exec=/opt/quorvex/Launcher %u\n")) << text.toStdString();
  EXPECT_TRUE(text.contains("MimeType=x-scheme-handler/mlp;\n"));
  EXPECT_TRUE(text.contains("NoDisplay=true\n"));
}

TEST_F(StartAgentAppTest, XdgMimeMakesTheEntryTheDefaultElseMimeAppsListGetsItsLine) {
  const QByteArray path = qgetenv("PATH");
  const QString tools = folders_.Path("tools");
  QDir().mkpath(tools);
  WriteScript(tools + "/xdg-mime", "echo \"$@\" > \"" + folders_.Path("xdg-mime.log").toUtf8() + "\"\n");
  // PATH now holds the tools folder alone, so the stub is the one xdg-mime to be found. The stub
  // still works, as /bin/sh is an absolute path and echo is built into the shell.
  qputenv("PATH", tools.toUtf8());
  EXPECT_TRUE(RegisterMlpUrlProtocol(folders_.ProgramDir().chopped(1)));
  EXPECT_EQ(ReadFileBytes(folders_.Path("xdg-mime.log")), "default quorvex-mlp.desktop x-scheme-handler/mlp\n");
  EXPECT_TRUE(ReadFileBytes(folders_.LocalDataDir() + "/applications/quorvex-mlp.desktop").contains("Launcher %u"));

  // With the stub gone and PATH unchanged, no xdg-mime can be found, which forces the way through
  // mimeapps.list.
  QFile::remove(tools + "/xdg-mime");
  const QString mimeApps = folders_.Path("config") + "/mimeapps.list";
  QDir().mkpath(folders_.Path("config"));
  // The scheme already has a default between other lines: only old.desktop may change, while the
  // other section, the text/html line and the order stay.
  WriteFileBytes(mimeApps, "[Added Associations]\ntext/plain=editor.desktop\n[Default Applications]\n"
                           "x-scheme-handler/mlp=old.desktop\ntext/html=browser.desktop\n");
  EXPECT_TRUE(RegisterMlpUrlProtocol(folders_.ProgramDir().chopped(1)));
  qputenv("PATH", path);
  EXPECT_EQ(ReadFileBytes(mimeApps), "[Added Associations]\ntext/plain=editor.desktop\n[Default Applications]\n"
                                     "x-scheme-handler/mlp=quorvex-mlp.desktop\ntext/html=browser.desktop\n");
  EXPECT_EQ(WithMlpDefault(""), "[Default Applications]\nx-scheme-handler/mlp=quorvex-mlp.desktop\n");
}

}  // namespace
