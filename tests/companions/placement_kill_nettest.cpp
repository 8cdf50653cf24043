// StartAgent killed at any point of an archive's placement: the real program updates a
// program folder from the development server and is killed (SIGKILL) before one of its
// changes to the folder, at each change in turn; the next start, with no server to
// answer, leaves the whole old folder or the whole new one. A file deferred to
// willUpdate because its program runs counts as new, and that start hands it to
// StartAgentPatch.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <chrono>
#include <atomic>
#include <gtest/gtest.h>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "support/devserver_process.h"
#include "support/file_bytes.h"
#include "support/killed_at_change.h"
#include "support/temp_dir.h"
#include "support/update_list_lines.h"
#include "tests/companions/update_archives.h"

namespace {

using qvtest::ReadFileBytes;
using qvtest::WriteFileBytes;

using FolderPicture = std::map<QString, QByteArray>;

// A guard for a sanitized start on a loaded machine, not an expected time.
constexpr int kRunMs = 120000;
// The program whose file the update replaces while it runs.
const QString kInUse = QStringLiteral("InUseTool");

// The folder as the update left it, a file waiting in willUpdate counted in its place;
// the test's own files left out.
FolderPicture UpdatedPicture(const QString& folder) {
  FolderPicture picture;
  FolderPicture waiting;
  for (const auto& [path, bytes] : qvtest::FolderState(folder)) {
    if (path == "Client.ini" || path == "Launcher.xml" || path == "StartAgentPatch") continue;
    if (path == "willUpdate" || path.startsWith("willUpdate/")) {
      if (bytes != "<folder>") waiting[path.mid(QStringLiteral("willUpdate/").size())] = bytes;
      continue;
    }
    picture[path] = bytes;
  }
  for (const auto& [path, bytes] : waiting) picture[path] = bytes;
  return picture;
}

std::string Describe(const FolderPicture& picture) {
  std::string text;
  for (const auto& [path, bytes] : picture) text += path.toStdString() + "=" + bytes.left(20).toStdString() + " ";
  return text;
}

// Whether the file is there, or comes before the guard runs out (a program started
// without waiting for it writes it).
bool ExistsWithin(const QString& path, int guardMs) {
  QDeadlineTimer deadline(guardMs);
  while (!QFile::exists(path)) {
    if (deadline.hasExpired()) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

// Runs the program to its end (no filter, no kill); false when it had to be killed.
bool RunToItsEnd(const QString& program, const QProcessEnvironment& environment) {
  QProcess process;
  process.setProcessEnvironment(environment);
  process.setProcessChannelMode(QProcess::ForwardedChannels);
  process.start(program, {});
  if (!process.waitForStarted(10000)) return false;
  if (process.waitForFinished(kRunMs)) return true;
  process.kill();
  process.waitForFinished(10000);
  return false;
}

class PlacementKillTest : public ::testing::Test {
 protected:
  // Whether the placement can finish, or turns back (the file in use can go nowhere).
  enum class WayOut { kForward, kBack };

  void SetUp() override {
    qvtest::DevServerProcess::WriteSampleData(Data());
    QDir().mkpath(Data() + "/update/files");
    ASSERT_TRUE(server_.Start(Data())) << server_.Error().toStdString();
    http_ = server_.ServicePort("http");
    ASSERT_GT(http_, 0);
    const QByteArray archive = qvtest::ZipOf(temp_.File("pack.zip"), {{"a.txt", "new a"},
                                                                      {kInUse, "new tool"},
                                                                      {"sub/c.txt", "new c"},
                                                                      {"b.txt", "new b"}});
    WriteFileBytes(Data() + "/update/files/pack.zip", archive);
    WriteFileBytes(Data() + "/update/list.txt", "extract_zip:" + qvtest::UpdateFileUrl("pack.zip") + "\t.\t1.0.0\n" +
                                                    qvtest::UpdateDigestLine("pack.zip", archive));
    // A program of that name runs for the whole test: its file goes to willUpdate.
    QDir().mkpath(temp_.File("elsewhere"));
    ASSERT_TRUE(QFile::copy("/bin/sleep", temp_.File("elsewhere/") + kInUse));
    inUse_.start(temp_.File("elsewhere/") + kInUse, {"infinity"});
    ASSERT_TRUE(inUse_.waitForStarted());
  }
  void TearDown() override {
    inUse_.kill();
    inUse_.waitForFinished();
  }

  QString Data() const { return temp_.File("server"); }

  // A run's own folders: its program folder as it was before the update, and its
  // configuration, data and runtime folders.
  QString MakeRun(const QString& name, WayOut way) const {
    const QString root = temp_.File(name);
    const QString program = root + "/program/";
    for (const char* folder : {"program", "local", "config", "runtime"}) QDir().mkpath(root + "/" + folder);
    QFile::setPermissions(root + "/runtime", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    WriteFileBytes(program + "Client.ini", "[SETTING]\nUPDATE_KEY_FILE=" + (Data() + "/update_key.pub.pem").toUtf8() + "\n");
    WriteFileBytes(program + "Launcher.xml",
                   QStringLiteral("<item name=\"url\" value=\"http://127.0.0.1:%1/update/list.txt\"/>\n"
                                  "<property name=\"execute_file\" value=\"QuorvexDesk\"/>\n")
                       .arg(http_)
                       .toUtf8());
    WriteFileBytes(program + "a.txt", "old a");
    WriteFileBytes(program + "b.txt", "old b");
    WriteFileBytes(program + kInUse, "old tool");
    if (way == WayOut::kBack) WriteFileBytes(program + "willUpdate", "a file where the folder would go");
    return root;
  }
  static QString ProgramFolder(const QString& root) { return root + "/program"; }
  static QProcessEnvironment Environment(const QString& root) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QV_PROGRAM_DIR", root + "/program/");
    environment.insert("XDG_DATA_HOME", root + "/local");
    environment.insert("XDG_CONFIG_HOME", root + "/config");
    environment.insert("XDG_RUNTIME_DIR", root + "/runtime");
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    return environment;
  }
  static void AddPatchThatSaysItStarted(const QString& root) {
    const QString patch = ProgramFolder(root) + "/StartAgentPatch";
    WriteFileBytes(patch, "#!/bin/sh\necho started >> '" + (root + "/patch.log").toUtf8() + "'\n");
    QFile::setPermissions(patch, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  }
  // The next start after the kill: without a server, with the StartAgentPatch above.
  static void StartWithoutServer(const QString& root) {
    QString xml = QString::fromUtf8(ReadFileBytes(ProgramFolder(root) + "/Launcher.xml"));
    xml.replace(QRegularExpression("127\\.0\\.0\\.1:\\d+"), "127.0.0.1:1");
    WriteFileBytes(ProgramFolder(root) + "/Launcher.xml", xml.toUtf8());
    AddPatchThatSaysItStarted(root);
    EXPECT_TRUE(RunToItsEnd(StartAgent(), Environment(root)));
  }
  static QString StartAgent() { return QStringLiteral(QV_PROGRAM_BIN_DIR "/StartAgent"); }

  void KillAtEveryChange(WayOut way);

  qvtest::TempDir temp_;
  qvtest::DevServerProcess server_;
  int http_ = 0;
  QProcess inUse_;
};

// A run that is never killed counts the changes and shows the folder the update
// leaves; then each change in turn is the one a kill comes before, each run in a
// program folder of its own, side by side.
void PlacementKillTest::KillAtEveryChange(WayOut way) {
  const QString whole = MakeRun("whole", way);
  const FolderPicture before = UpdatedPicture(ProgramFolder(whole));
  const qvtest::ChangeKilledRun counted =
      qvtest::RunKilledAtChange(StartAgent(), {}, Environment(whole), ProgramFolder(whole), -1, kRunMs);
  ASSERT_TRUE(counted.started);
  ASSERT_TRUE(counted.exited);
  const FolderPicture after = UpdatedPicture(ProgramFolder(whole));
  if (way == WayOut::kForward) {
    ASSERT_EQ(after.at("a.txt"), "new a") << Describe(after);
    ASSERT_EQ(after.at(kInUse), "new tool") << "deferred, counted in its place";
    ASSERT_TRUE(QFile::exists(ProgramFolder(whole) + "/willUpdate/" + kInUse));
  } else {
    ASSERT_EQ(after, before) << Describe(after);
  }
  ASSERT_EQ(after.count("update"), 0u) << "the scratch folder goes";
  const int changes = static_cast<int>(counted.changes.size());
  ASSERT_GE(changes, 10) << counted.changes.join("\n").toStdString();

  struct Outcome {
    bool killed = false;
    FolderPicture picture;
    bool waiting = false;
    bool patchStarted = false;
  };
  std::vector<Outcome> outcomes(static_cast<std::size_t>(changes));
  std::atomic<int> next{0};
  std::vector<std::thread> workers;
  for (int w = 0; w < 8; ++w) {
    workers.emplace_back([&] {
      for (int k = next++; k < changes; k = next++) {
        const QString root = MakeRun(QStringLiteral("kill-%1").arg(k), way);
        Outcome& outcome = outcomes[static_cast<std::size_t>(k)];
        outcome.killed =
            qvtest::RunKilledAtChange(StartAgent(), {}, Environment(root), ProgramFolder(root), k, kRunMs).killed;
        StartWithoutServer(root);
        outcome.picture = UpdatedPicture(ProgramFolder(root));
        outcome.waiting = QFile::exists(ProgramFolder(root) + "/willUpdate/" + kInUse);
        outcome.patchStarted = ExistsWithin(root + "/patch.log", outcome.waiting ? 30000 : 0);
      }
    });
  }
  for (std::thread& worker : workers) worker.join();

  for (int k = 0; k < changes; ++k) {
    SCOPED_TRACE("killed before " + counted.changes[k].toStdString());
    const Outcome& outcome = outcomes[static_cast<std::size_t>(k)];
    EXPECT_TRUE(outcome.killed);
    EXPECT_TRUE(outcome.picture == before || outcome.picture == after) << Describe(outcome.picture);
    if (outcome.waiting) {
      EXPECT_TRUE(outcome.patchStarted) << "the waiting file is handed to StartAgentPatch";
    }
  }
}

TEST_F(PlacementKillTest, AKillAtAnyPointOfThePlacementLeavesTheOldOrTheNewFolderAfterTheNextStart) {
  KillAtEveryChange(WayOut::kForward);
}

// When the file in use can go nowhere (a file stands where willUpdate would be), the
// placement turns back, and a kill on the way back still ends in the old folder.
TEST_F(PlacementKillTest, AKillWhileAPlacementTurnsBackLeavesTheOldFolderAfterTheNextStart) {
  KillAtEveryChange(WayOut::kBack);
}

}  // namespace
