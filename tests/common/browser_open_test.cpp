// The open and shell-open workers: a file, or a program with parameters split as a
// command line would split them (never by a shell) and a working folder.
#include "common/browser_open.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>

#include "common/text_convert.h"
#include "support/temp_dir.h"

namespace {

bool WaitForFile(const QString& path) {
  QDeadlineTimer deadline(10000);
  while (!QFile::exists(path)) {
    if (deadline.hasExpired()) return false;
    QThread::msleep(10);
  }
  return true;
}

TEST(ShellOpenWorker, ParametersAreSplitLikeACommandLineNeverByAShell) {
  qvtest::TempDir folder;
  const QString dir = folder.File("work");
  QDir().mkpath(dir);
  ShellOpenThreadProc("/usr/bin/touch\t\"a b\" c;rm\t" + dir);
  ASSERT_TRUE(WaitForFile(dir + "/a b"));
  ASSERT_TRUE(WaitForFile(dir + "/c;rm"));  // the ";" is part of a name, no command
  EXPECT_FALSE(QFile::exists(dir + "/a"));
  // Two pieces (file and parameters without a folder) start nothing.
  ShellOpenThreadProc("/usr/bin/touch\t" + dir + "/two");
  QThread::msleep(300);
  EXPECT_FALSE(QFile::exists(dir + "/two"));
}

}  // namespace
