// The client as real processes: the program itself started in a sandboxed program
// folder with its own data, configuration and runtime folders.
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>
#include <csignal>
#include <memory>

#include "app/quorvexdesk_app.h"
#include "app/restart.h"
#include "common/session_state.h"
#include "net/signin_values.h"
#include "platform/profile_file.h"
#include "platform/window/copy_data.h"
#include "support/process_lookup.h"
#include "support/temp_dir.h"

namespace {

// A guard for a sanitized start on a loaded machine, not an expected time.
constexpr int kStartMs = 60000;

// One installation: a program folder with the program, the installed files and the
// skin, and (shared by every installation of the test) the user's folders.
class Installation {
 public:
  Installation(const QString& root, const QString& name) : dir_(root + "/" + name + "/") {
    QDir().mkpath(dir_);
    for (const char* file : {"QuorvexDesk", "Setting.ini"}) {
      QFile::link(QStringLiteral(QV_PROGRAM_BIN_DIR "/") + file, dir_ + file);
    }
    QFile::copy(QStringLiteral(QV_PROGRAM_BIN_DIR "/Client.ini"), dir_ + "Client.ini");
    QFile::setPermissions(dir_ + "Client.ini", QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QFile::link(QStringLiteral(QV_PROGRAM_BIN_DIR "/Skins"), dir_ + "Skins");
    QFile::link(QStringLiteral(QV_PROGRAM_BIN_DIR "/emoticon"), dir_ + "emoticon");
    Set("CLIENT", "NETWORK_LOG", "Y");
  }
  void Set(const QString& section, const QString& key, const QString& value) const {
    WritePrivateProfileString(section, key, value, dir_ + "Client.ini");
  }
  QString Dir() const { return dir_; }
  // The start chain beside the client: Launcher and StartAgent, and a Launcher.xml
  // naming the client and an update server that is not there (the update fails, the
  // client still starts).
  void AddStartChain() const {
    for (const char* file : {"Launcher", "StartAgent"}) {
      QFile::link(QStringLiteral(QV_PROGRAM_BIN_DIR "/") + file, dir_ + file);
    }
    QFile xml(dir_ + "Launcher.xml");
    if (xml.open(QIODevice::WriteOnly)) {
      xml.write("<item name=\"url\" value=\"http://127.0.0.1:1/update/list.txt\"/>\n"
                "<property name=\"execute_file\" value=\"QuorvexDesk\"/>\n");
    }
  }

 private:
  QString dir_;
};

class ClientProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    runtime_ = temp_.File("runtime");
    QDir().mkpath(runtime_);
    QFile::setPermissions(runtime_, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    savedRuntime_ = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime_));
    main_ = std::make_unique<Installation>(temp_.Path(), "program");
  }
  void TearDown() override {
    for (QProcess* p : processes_) {
      if (p->state() != QProcess::NotRunning) {
        p->kill();
        p->waitForFinished(5000);
      }
      delete p;
    }
    qputenv("XDG_RUNTIME_DIR", savedRuntime_);
  }

  QProcessEnvironment Environment(const Installation& installation) const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QV_PROGRAM_DIR", installation.Dir());
    env.insert("XDG_DATA_HOME", temp_.File("data"));
    env.insert("XDG_CONFIG_HOME", temp_.File("config"));
    env.insert("XDG_RUNTIME_DIR", runtime_);
    env.insert("QT_QPA_PLATFORM", "offscreen");
    return env;
  }

  QProcess* Start(const Installation& installation, const QStringList& arguments = {}) {
    auto* process = new QProcess();
    process->setProcessEnvironment(Environment(installation));
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->start(installation.Dir() + "QuorvexDesk", arguments);
    processes_.push_back(process);
    EXPECT_TRUE(process->waitForStarted(5000));
    return process;
  }

  static bool WaitUntil(const std::function<bool()>& condition, int ms) {
    QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired()) {
      if (condition()) return true;
      QThread::msleep(50);
    }
    return condition();
  }

  void RestartAndExpectTheSuccessorSignedIn();

  bool WaitForMainWindow() const {
    return WaitUntil([] { return qv::IsCopyDataListenerAlive("Quorvex7_MainWnd"); }, kStartMs);
  }

  static bool Ends(QProcess* process, int ms = kStartMs) {
    return process->waitForFinished(ms) && process->exitStatus() == QProcess::NormalExit;
  }

  // Every debug log of the run, in order of their names.
  QString DebugLogs() const {
    QString all;
    QDirIterator it(temp_.File("data") + "/Quorvex/Log", {"*_Debug.txt"}, QDir::Files);
    QStringList files;
    while (it.hasNext()) files << it.next();
    files.sort();
    for (const QString& name : files) {
      QFile file(name);
      if (file.open(QIODevice::ReadOnly)) all += QString::fromUtf8(file.readAll());
    }
    return all;
  }

  void Terminate(QProcess* process) {
    ::kill(static_cast<pid_t>(process->processId()), SIGTERM);
    EXPECT_TRUE(Ends(process));
    EXPECT_EQ(process->exitCode(), 0);
  }

  qvtest::TempDir temp_;
  QString runtime_;
  QByteArray savedRuntime_;
  std::unique_ptr<Installation> main_;
  std::vector<QProcess*> processes_;
};

TEST_F(ClientProcessTest, ASecondStartHandsATalkRequestOverAndEnds) {
  QProcess* first = Start(*main_);
  ASSERT_TRUE(WaitForMainWindow());

  const QString request = QStringLiteral(u"TALK:/home/kim/문서/보고서 1.txt");
  QProcess* second = Start(*main_, {request});
  ASSERT_TRUE(Ends(second));
  EXPECT_EQ(second->exitCode(), 0);
  // The launch marker in front is dropped; anything else only raises the first.
  QProcess* marked = Start(*main_, {"QVDESK-LAUNCH:MESSAGE:/tmp/a b"});
  ASSERT_TRUE(Ends(marked));
  QProcess* plain = Start(*main_, {"hello"});
  ASSERT_TRUE(Ends(plain));
  EXPECT_TRUE(WaitUntil([&] { return DebugLogs().contains("MESSAGE:/tmp/a b"); }, 5000));
  const QString logs = DebugLogs();
  EXPECT_TRUE(logs.contains("request from another program: " + request + "\n")) << logs.toStdString();
  EXPECT_FALSE(logs.contains("QVDESK-LAUNCH"));
  EXPECT_FALSE(logs.contains("program: hello"));
  // A new store has no data migration to run, and the log says so.
  EXPECT_TRUE(logs.contains("no data migration is pending")) << logs.toStdString();
  EXPECT_FALSE(logs.contains("no owner"));
  EXPECT_TRUE(logs.contains("is a stand-in (")) << "the start-up's stand-ins reach the log it turns on";
  EXPECT_EQ(first->state(), QProcess::Running);

  // SIGTERM takes the exit command's way out.
  Terminate(first);
  EXPECT_TRUE(DebugLogs().contains("the exit command runs"));
}

TEST_F(ClientProcessTest, TwoDatabaseNamesRunSideBySideAndOneNameExcludesASecond) {
  Installation other(temp_.Path(), "other");
  other.Set("SETTING", "DB_FILENAME", "OtherChat.db");
  other.Set("SETTING", "CLASS_MAIN_WND", "Quorvex7_OtherWnd");
  QProcess* first = Start(*main_);
  ASSERT_TRUE(WaitForMainWindow());
  QProcess* beside = Start(other);
  EXPECT_TRUE(WaitUntil([] { return qv::IsCopyDataListenerAlive("Quorvex7_OtherWnd"); }, kStartMs));
  EXPECT_EQ(beside->state(), QProcess::Running);
  QProcess* again = Start(*main_);
  EXPECT_TRUE(Ends(again));
  EXPECT_EQ(first->state(), QProcess::Running);
  Terminate(beside);
  Terminate(first);
}

TEST_F(ClientProcessTest, WithoutTheStartChainTheGateEndsTheClientSilently) {
  main_->Set("CLIENT", "USE_UPDATE_PASS", "N");
  QProcess* direct = Start(*main_);
  ASSERT_TRUE(Ends(direct));
  EXPECT_EQ(direct->exitCode(), 0);
  EXPECT_FALSE(qv::IsCopyDataListenerAlive("Quorvex7_MainWnd"));

  // The start chain's run record lets one start through and is used up by it.
  const QString runInfo = temp_.File("data") + "/Quorvex/runInfo.dat";
  QDir().mkpath(temp_.File("data") + "/Quorvex");
  QFile record(runInfo);
  ASSERT_TRUE(record.open(QIODevice::WriteOnly));
  record.close();
  QProcess* chained = Start(*main_);
  ASSERT_TRUE(WaitForMainWindow());
  EXPECT_FALSE(QFile::exists(runInfo));
  Terminate(chained);
  QProcess* secondDirect = Start(*main_);
  ASSERT_TRUE(Ends(secondDirect));
  EXPECT_FALSE(qv::IsCopyDataListenerAlive("Quorvex7_MainWnd"));
}

// A display that takes no connections (not started yet, or gone): the start ends with
// status 1 and says why, where Qt alone would abort and leave a core dump.
TEST_F(ClientProcessTest, AStartWithoutADisplayEndsWithAMessageNotAnAbort) {
  auto* process = new QProcess();
  processes_.push_back(process);
  QProcessEnvironment env = Environment(*main_);
  env.insert("QT_QPA_PLATFORM", "xcb");
  env.insert("DISPLAY", ":59999");
  env.remove("WAYLAND_DISPLAY");
  process->setProcessEnvironment(env);
  process->start(main_->Dir() + "QuorvexDesk");
  ASSERT_TRUE(process->waitForStarted(5000));
  ASSERT_TRUE(process->waitForFinished(kStartMs));
  EXPECT_EQ(process->exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(process->exitCode(), 1);
  const QString errors = QString::fromLocal8Bit(process->readAllStandardError());
  EXPECT_TRUE(errors.contains("could not connect to display :59999")) << errors.toStdString();
  EXPECT_TRUE(errors.contains("the window system could not be opened")) << errors.toStdString();
  EXPECT_FALSE(QFile::exists(temp_.File("data") + "/Quorvex/QuorvexChat.db"));
}

using qvtest::CommandLineOf;
using qvtest::FindProcessStartedFrom;

// The restart as the user asks for it, with the start chain installed or not: the
// successor comes up signed in as before, the password never on a command line.
void ClientProcessTest::RestartAndExpectTheSuccessorSignedIn() {
  qputenv("QV_PROGRAM_DIR", QFile::encodeName(main_->Dir()));
  qputenv("XDG_DATA_HOME", QFile::encodeName(temp_.File("data")));
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(temp_.File("config")));
  SetMyUserId("kim");
  SetLoginPassword("secret-pw");
  SetSignedInFlag(true);
  {
    CQuorvexDeskApp app;
    app.SetRestartFlag(1);
    app.StartRequestedRestarts();
  }
  SetSignedInFlag(false);
  const QString program = main_->Dir() + "QuorvexDesk";
  qint64 pid = 0;
  ASSERT_TRUE(WaitUntil([&] { return (pid = FindProcessStartedFrom(program)) != 0; }, 20000));
  const QList<QByteArray> arguments = CommandLineOf(pid);
  ASSERT_GE(arguments.size(), 2);
  EXPECT_EQ(arguments[1], "PASSPORT_AUTOLOGIN:kim:");
  for (const QByteArray& argument : arguments) EXPECT_FALSE(argument.contains("secret-pw"));

  EXPECT_TRUE(WaitForMainWindow());
  EXPECT_TRUE(WaitUntil([] { return !QFile::exists(PasswordHandoffPath("Quorvex7_001")); }, kStartMs));
  EXPECT_TRUE(WaitUntil([&] { return DebugLogs().contains("the restart's password was handed over"); }, 5000));
  EXPECT_FALSE(DebugLogs().contains("secret-pw"));
  ::kill(static_cast<pid_t>(pid), SIGTERM);
  EXPECT_TRUE(WaitUntil([&] { return FindProcessStartedFrom(program) == 0; }, kStartMs));
}

TEST_F(ClientProcessTest, ARestartHandsIdAndPasswordToTheSuccessorBesideItsCommandLine) {
  RestartAndExpectTheSuccessorSignedIn();
}

TEST_F(ClientProcessTest, ARestartGoesThroughLauncherWhenTheStartChainIsInstalled) {
  main_->AddStartChain();
  RestartAndExpectTheSuccessorSignedIn();
}

}  // namespace
