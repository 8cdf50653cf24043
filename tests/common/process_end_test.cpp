// Ending an outside program by its name, on real child processes: copies of a
// program under names only this test uses, so no other process can match.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

#include <algorithm>

#include "common/process_end.h"
#include "platform/process.h"
#include "support/temp_dir.h"

namespace {

class ProcessEndTest : public ::testing::Test {
 protected:
  // A sleeping child running from a file of that name.
  qint64 StartChild(const QString& fileName) {
    const QString path = temp_.File(fileName);
    if (!QFile::exists(path)) {
      EXPECT_TRUE(QFile::copy("/bin/sleep", path));
      QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    qint64 pid = 0;
    EXPECT_TRUE(qv::StartProgram(path, {"30"}, {}, &pid));
    started_.push_back(pid);
    return pid;
  }
  void TearDown() override {
    for (const qint64 pid : started_) qv::EndProcessNow(pid);
  }
  static bool Running(qint64 pid) {
    for (const qv::RunningProcess& process : qv::UserProcesses())
      if (process.pid == pid) return true;
    return false;
  }
  static bool Ends(qint64 pid) {
    QDeadlineTimer deadline(5000);
    while (Running(pid)) {
      if (deadline.hasExpired()) return false;
      QThread::msleep(10);
    }
    return true;
  }
  QString Unique(const char* stem) const { return QStringLiteral("QvEnd%1%2").arg(QCoreApplication::applicationPid()).arg(stem); }

  qvtest::TempDir temp_;
  std::vector<qint64> started_;
};

TEST_F(ProcessEndTest, ALowerCasePartOfTheNameEndsTheFirstMatchingProcessOnly) {
  const QString name = Unique("MixedCase.Agent.exe");
  const qint64 a = StartChild(name);
  const qint64 b = StartChild(name);
  ASSERT_TRUE(Running(a) && Running(b));
  // Processes are listed by id, and ids wrap around on a busy machine, so the first
  // match is the lower id whichever child started first.
  const qint64 first = std::min(a, b);
  const qint64 second = std::max(a, b);

  EXPECT_EQ(qv::OpenProcessByName(name.toLower().mid(3, 16)), first);
  EXPECT_TRUE(qv::KillProcessByName(name.toLower().mid(3, 16)));
  EXPECT_TRUE(Ends(first));
  EXPECT_TRUE(Running(second));
  EXPECT_TRUE(qv::KillProcessByName(QStringLiteral("mixedcase.AGENT")));
  EXPECT_TRUE(Ends(second));
}

TEST_F(ProcessEndTest, AnEmptyNameOrNoMatchEndsNothing) {
  const qint64 child = StartChild(Unique("Bystander.exe"));
  EXPECT_FALSE(qv::KillProcessByName(QString()));
  EXPECT_FALSE(qv::KillProcessByName(Unique("NoSuchProgram")));
  EXPECT_EQ(qv::OpenProcessByName(Unique("NoSuchProgram")), 0);
  EXPECT_TRUE(Running(child));
}

}  // namespace
